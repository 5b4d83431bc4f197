#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "TextFiles.h"

// How the fake writes the arguments of a call into its log. Tests build the
// lines they expect with the same functions.
namespace fake_task_scheduler {

// UTF-8 of a wide string.
using testing_files::Utf8;

// "text" in double quotes, UTF-8, nothing escaped but characters below 32,
// which are written as \xNN; null for a null string.
std::string Quoted(const wchar_t* text);
std::string Quoted(const std::wstring& text);

// VARIANT_FALSE, VARIANT_TRUE, or the number.
std::string BoolText(VARIANT_BOOL value);

// VT_EMPTY, VT_NULL, VT_BSTR("text"), VT_I4(5), or VT(<type number>).
std::string VariantText(const VARIANT& value);

// {0F87369F-A4E5-4CFC-BD3E-73E6154572DD}
std::string GuidText(REFGUID guid);

// 0x8007000E
std::string HresultText(HRESULT result);

}  // namespace fake_task_scheduler

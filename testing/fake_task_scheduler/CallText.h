#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

// How the fake writes the arguments of a call into its log. Tests build the
// lines they expect with the same functions.
namespace fake_task_scheduler {

// UTF-8 of a wide string.
std::string Utf8(const wchar_t* text);
std::string Utf8(const std::wstring& text);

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

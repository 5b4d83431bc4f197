#pragma once
#include <stdarg.h>
#include <stddef.h>

// Formats into buffer (count characters, the terminator included) with the
// Windows conventions, where "%s" takes a wide string. Never writes past the
// buffer: text that does not fit is cut to count - 1 characters and
// terminated. Returns the length written, or -1 when the text was cut.
int FormatCounted(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int FormatCountedV(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);

#include "FormatCounted.h"

#include <stdio.h>
#include <wchar.h>

int FormatCountedV(wchar_t* buffer, size_t count, const wchar_t* format, va_list args)
{
    if (buffer == nullptr || count == 0)
        return -1;
    // msvcrt's formatter: "%s" is wide, and a text that fills the whole
    // count comes back unterminated with -1 (or with exactly count).
    int written = _vsnwprintf(buffer, count, format, args);
    if (written < 0 || static_cast<size_t>(written) >= count) {
        buffer[count - 1] = L'\0';
        return -1;
    }
    return written;
}

int FormatCounted(wchar_t* buffer, size_t count, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int written = FormatCountedV(buffer, count, format, args);
    va_end(args);
    return written;
}

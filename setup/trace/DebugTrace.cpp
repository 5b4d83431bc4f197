/*
 * Builds one trace line in a fixed 256-character buffer: the prefix, terminator included, is
 * copied first, and the formatted message is written after it.
 */
#include "DebugTrace.h"

#include <windows.h>

#include "FormatCounted.h"

namespace {
constexpr wchar_t kPrefix[] = L"<Quillon><Pakwell> ";
constexpr size_t kPrefixLength = sizeof(kPrefix) / sizeof(kPrefix[0]) - 1;
constexpr size_t kLineSize = 256;  // characters, the terminator included
}  // namespace

void DebugTrace(const wchar_t* format, ...)
{
    wchar_t line[kLineSize];
    CopyMemory(line, kPrefix, sizeof(kPrefix));
    va_list args;
    va_start(args, format);
    // The message gets the room left after the prefix, 256 - 19 = 237 characters, terminator
    // included.
    FormatCountedV(line + kPrefixLength, kLineSize - kPrefixLength, format, args);
    va_end(args);
    OutputDebugStringW(line);
}

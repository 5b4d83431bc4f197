/*
 * Finds where the program name ends, tracking double quotes, and returns a pointer into the same
 * text.
 */
#include "CommandLineTail.h"

namespace {
bool IsBlankOrControl(wchar_t c) { return c >= 1 && c <= 32; }
}  // namespace

const wchar_t* CommandLineTail(const wchar_t* commandLine)
{
    if (commandLine == nullptr)
        return L"";
    const wchar_t* p = commandLine;
    bool inQuotes = false;
    // A quote toggles the state and stays part of the name; only an unquoted blank or control ends
    // it.
    for (; *p != L'\0'; ++p) {
        if (*p == L'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && IsBlankOrControl(*p))
            break;
    }
    // The terminator stops this loop too, since code 0 lies outside 1 to 32.
    while (IsBlankOrControl(*p))
        ++p;
    return p;
}

/*
 * Converts wide text to the ANSI code page in two passes, measuring the bytes needed and then
 * converting into a string of that size; empty input returns empty.
 */
#include "TestNames.h"

#include <windows.h>

namespace testing_support {

std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, &narrow[0], size, nullptr, nullptr);
    return narrow;
}

}  // namespace testing_support

#include "ProgramFolder.h"

#include <windows.h>

namespace testing_files {

std::wstring ProgramFolder()
{
    // Build folders can lie deep; a long-path buffer keeps the name whole.
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path.substr(0, path.find_last_of(L'\\') == std::wstring::npos ? 0 : path.find_last_of(L'\\'));
}

}  // namespace testing_files

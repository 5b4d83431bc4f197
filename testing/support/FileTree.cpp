#include "FileTree.h"

#include <windows.h>

#include <vector>

namespace testing_files {

std::wstring LongPath(const std::wstring& path)
{
    // Short paths stay as they are, so that "/" and ".." keep their meaning.
    if (path.size() < MAX_PATH - 12 || path.compare(0, 4, L"\\\\?\\") == 0 || path[1] != L':')
        return path;
    return L"\\\\?\\" + path;
}

void DeleteTree(const std::wstring& path)
{
    const std::wstring longPath = LongPath(path);
    DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // Clearing read-only lets the delete succeed; the directory bit is kept.
    SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
    // A directory that is a reparse point is removed itself without listing it, so its target's
    // contents are left alone.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((longPath + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name != L"." && name != L"..")
                    names.push_back(name);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        // Children are deleted only after the search handle is closed, and each gets its own
        // LongPath decision.
        for (const auto& name : names)
            DeleteTree(path + L"\\" + name);
        RemoveDirectoryW(longPath.c_str());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(longPath.c_str());
    } else {
        DeleteFileW(longPath.c_str());
    }
}

}  // namespace testing_files

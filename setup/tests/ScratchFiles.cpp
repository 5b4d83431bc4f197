#include "ScratchFiles.h"

#include <vector>

namespace scratch {

std::wstring Long(const std::wstring& path)
{
    // Short paths stay as they are, so that "/" and ".." keep their meaning.
    if (path.size() < MAX_PATH - 12 || path.compare(0, 4, L"\\\\?\\") == 0 || path[1] != L':')
        return path;
    return L"\\\\?\\" + path;
}

bool Exists(const std::wstring& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(Long(path).c_str()); }

void MakeFolder(const std::wstring& path)
{
    if (Exists(path))
        return;
    size_t separator = path.find_last_of(L'\\');
    // Stops at the root: for "C:\a\b" it recurses into "C:\a", whose separator sits at index 2, so
    // "C:\" itself is never created.
    if (separator != std::wstring::npos && separator > 2)
        MakeFolder(path.substr(0, separator));
    CreateDirectoryW(Long(path).c_str(), nullptr);
}

void MakeFile(const std::wstring& path, const std::string& text, DWORD attributes)
{
    size_t separator = path.find_last_of(L'\\');
    if (separator != std::wstring::npos)
        MakeFolder(path.substr(0, separator));
    HANDLE file =
        CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // Attributes are applied only after the write and close, so a read-only file can still be
    // filled first; 0 leaves FILE_ATTRIBUTE_NORMAL.
    if (attributes != 0)
        SetFileAttributesW(Long(path).c_str(), attributes);
}

void Erase(const std::wstring& path)
{
    const std::wstring longPath = Long(path);
    DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // Clearing read-only and similar bits first lets DeleteFileW and RemoveDirectoryW succeed; the
    // directory bit is kept, since it cannot be cleared.
    SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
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
        // Children are erased only after the search handle is closed, and with the caller's short
        // path, so each recursion applies Long again.
        for (const auto& name : names)
            Erase(path + L"\\" + name);
        RemoveDirectoryW(longPath.c_str());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(longPath.c_str());
    } else {
        DeleteFileW(longPath.c_str());
    }
}

Folder::Folder(const std::wstring& name)
    : path_(L"C:\\" + name + L"-" + std::to_wstring(GetCurrentProcessId()))
{
    // Clears any leftover folder of the same name before making a fresh, empty one.
    Erase(path_);
    MakeFolder(path_);
}

Folder::~Folder() { Erase(path_); }

CurrentDirectory::CurrentDirectory(const std::wstring& path)
{
    wchar_t buffer[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    previous_ = buffer;
    SetCurrentDirectoryW(path.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

}  // namespace scratch

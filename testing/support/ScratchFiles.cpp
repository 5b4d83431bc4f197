/*
 * Creates and removes scratch files and folders for tests, passing every path through LongPath.
 * MakeFolder recurses upward to create missing parents before the leaf. MakeFile creates the
 * parent folders, writes the content through WriteTextFile, and only then sets attributes. Folder
 * clears any leftover tree of its name, creates it, and deletes it on destruction;
 * CurrentDirectory saves and restores the current directory.
 */
#include "ScratchFiles.h"

#include "TextFiles.h"

namespace scratch {

bool Exists(const std::wstring& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(LongPath(path).c_str()); }

void MakeFolder(const std::wstring& path)
{
    if (Exists(path))
        return;
    size_t separator = path.find_last_of(L'\\');
    // The separator > 2 test stops at the drive: for "C:\\a\\b" the separator is 4, so the
    // recursion gets "C:\\a", whose separator at 2 ends it.
    if (separator != std::wstring::npos && separator > 2)
        MakeFolder(path.substr(0, separator));
    CreateDirectoryW(LongPath(path).c_str(), nullptr);
}

void MakeFile(const std::wstring& path, const std::string& text, DWORD attributes)
{
    size_t separator = path.find_last_of(L'\\');
    if (separator != std::wstring::npos)
        MakeFolder(path.substr(0, separator));
    if (!testing_files::WriteTextFile(LongPath(path), text))
        return;
    // Zero keeps the attributes the write left.
    if (attributes != 0)
        SetFileAttributesW(LongPath(path).c_str(), attributes);
}

std::vector<BYTE> SecurityOf(const std::wstring& path)
{
    const SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD needed = 0;
    // This first call only learns the size; a needed size of zero, as for a missing path, gives an
    // empty result.
    GetFileSecurityW(LongPath(path).c_str(), what, nullptr, 0, &needed);
    std::vector<BYTE> descriptor(needed);
    if (needed == 0 || !GetFileSecurityW(LongPath(path).c_str(), what, descriptor.data(), needed, &needed))
        descriptor.clear();
    return descriptor;
}

// The process id keeps test programs that run at once, using the same name, apart.
Folder::Folder(const std::wstring& name)
    : path_(L"C:\\" + name + L"-" + std::to_wstring(GetCurrentProcessId()))
{
    // Clears what an earlier run with the same name and process id may have left.
    DeleteTree(path_);
    MakeFolder(path_);
}

Folder::~Folder() { DeleteTree(path_); }

CurrentDirectory::CurrentDirectory(const std::wstring& path)
{
    wchar_t buffer[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    previous_ = buffer;
    SetCurrentDirectoryW(path.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

}  // namespace scratch

#include "ProtectedFolders.h"

#include <shlobj.h>

#include "UniqueResource.h"

namespace {

constexpr DWORD kPathLength = 1024;  // characters, the terminator included

using PathBuffer = wchar_t[kPathLength];

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool IsUncPrefix(const wchar_t* text)
{
    return (text[0] == L'U' || text[0] == L'u') && (text[1] == L'N' || text[1] == L'n') &&
           (text[2] == L'C' || text[2] == L'c') && IsSeparator(text[3]);
}

// Both texts are in upper case already, so characters compare as they are.
bool SameCharacters(const wchar_t* a, const wchar_t* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool Copy(PathBuffer& target, const wchar_t* prefix, const wchar_t* text)
{
    int prefixLength = lstrlenW(prefix);
    int textLength = lstrlenW(text);
    if (prefixLength + textLength >= static_cast<int>(kPathLength))
        return false;
    CopyMemory(target, prefix, prefixLength * sizeof(wchar_t));
    CopyMemory(target + prefixLength, text, (textLength + 1) * sizeof(wchar_t));
    return true;
}

// Drops the \\?\ or \\.\ prefix of a drive or UNC path. Such a prefix before
// anything else (a volume name, a device) leaves a path whose place among
// the folders cannot be told: false.
bool WithoutDevicePrefix(const wchar_t* path, PathBuffer& plain)
{
    if (!(IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3])))
        return Copy(plain, L"", path);
    const wchar_t* rest = path + 4;
    if (IsUncPrefix(rest))
        return Copy(plain, L"\\\\", rest + 4);
    if (IsDriveLetter(rest[0]) && rest[1] == L':') {
        // "\\?\C:" names the drive itself, so its root.
        if (rest[2] == L'\0')
            return Copy(plain, rest, L"\\");
        if (IsSeparator(rest[2]))
            return Copy(plain, L"", rest);
    }
    return false;
}

// The form in which paths compare: absolute, long names, upper case, no
// trailing separator; a drive root becomes "C:" and a share root
// "\\SERVER\SHARE".
bool Normalize(const wchar_t* path, PathBuffer& normal)
{
    PathBuffer plain;
    PathBuffer full;
    if (path == nullptr || path[0] == L'\0' || !WithoutDevicePrefix(path, plain))
        return false;
    DWORD length = GetFullPathNameW(plain, kPathLength, full, nullptr);
    if (length == 0 || length >= kPathLength)
        return false;
    // A short (8.3) name would hide a match; a path that does not exist
    // keeps the names it was given.
    length = GetLongPathNameW(full, normal, kPathLength);
    if (length == 0 || length >= kPathLength) {
        if (!Copy(normal, L"", full))
            return false;
        length = lstrlenW(normal);
    }
    while (length > 0 && normal[length - 1] == L'\\')
        normal[--length] = L'\0';
    CharUpperBuffW(normal, length);
    return length > 0;
}

bool IsRoot(const wchar_t* normal)
{
    if (IsDriveLetter(normal[0]) && normal[1] == L':' && normal[2] == L'\0')
        return true;
    if (normal[0] == L'\\' && normal[1] == L'\\') {
        int separators = 0;  // "\\SERVER\SHARE" has one after the server
        for (const wchar_t* p = normal + 2; *p; ++p)
            if (*p == L'\\')
                ++separators;
        return separators <= 1;
    }
    return false;
}

// TRUE when the normalised candidate is systemFolder or one of the folders
// above it, compared by whole components.
bool IsOrContains(const wchar_t* candidate, const wchar_t* systemFolder)
{
    PathBuffer normal;
    if (!Normalize(systemFolder, normal))
        return false;
    int length = lstrlenW(candidate);
    if (lstrlenW(normal) < length || !SameCharacters(normal, candidate, length))
        return false;
    return normal[length] == L'\0' || normal[length] == L'\\';
}

bool IsOrContainsShellFolder(const wchar_t* candidate, int csidl)
{
    PathBuffer folder;
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
           IsOrContains(candidate, folder);
}

bool IsOrContainsVariableFolder(const wchar_t* candidate, const wchar_t* variable)
{
    PathBuffer folder;
    DWORD length = GetEnvironmentVariableW(variable, folder, kPathLength);
    return length > 0 && length < kPathLength && IsOrContains(candidate, folder);
}

// The folder in which Windows creates the user profiles.
bool IsOrContainsProfilesFolder(const wchar_t* candidate)
{
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", 0,
                      KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    PathBuffer stored;
    ZeroMemory(stored, sizeof(stored));
    DWORD type = 0;
    DWORD cbStored = sizeof(stored) - sizeof(wchar_t);  // keeps a terminator
    if (RegQueryValueExW(key.get(), L"ProfilesDirectory", nullptr, &type, reinterpret_cast<BYTE*>(stored),
                         &cbStored) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    PathBuffer folder;
    DWORD length = ExpandEnvironmentStringsW(stored, folder, kPathLength);
    return length > 0 && length <= kPathLength && IsOrContains(candidate, folder);
}

// The folder that holds the current user's profile, which need not be the
// one where new profiles are created.
bool IsOrContainsCurrentProfileParent(const wchar_t* candidate)
{
    PathBuffer profile;
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile)))
        return false;
    PathBuffer normal;
    if (!Normalize(profile, normal))
        return false;
    wchar_t* lastSeparator = nullptr;
    for (wchar_t* p = normal; *p; ++p)
        if (*p == L'\\')
            lastSeparator = p;
    if (lastSeparator == nullptr)
        return false;
    *lastSeparator = L'\0';
    return !IsRoot(normal) && IsOrContains(candidate, normal);
}

}  // namespace

BOOL IsProtectedFolder(const wchar_t* szFolder)
{
    PathBuffer candidate;
    if (!Normalize(szFolder, candidate) || IsRoot(candidate))
        return TRUE;

    // Both views where a 64-bit system has two: a 32-bit program is told
    // the x86 folders by the CSIDLs, and finds the 64-bit Program Files
    // only in the ProgramW6432 variables.
    static const int kShellFolders[] = {
        CSIDL_WINDOWS,
        CSIDL_SYSTEM,
        CSIDL_SYSTEMX86,
        CSIDL_PROGRAM_FILES,
        CSIDL_PROGRAM_FILESX86,
        CSIDL_PROGRAM_FILES_COMMON,
        CSIDL_PROGRAM_FILES_COMMONX86,
        // ProgramData from Vista on; before, All Users\Application Data,
        // which makes the All Users profile that holds it count as well.
        CSIDL_COMMON_APPDATA,
        CSIDL_COMMON_PROGRAMS,
        CSIDL_PROGRAMS,
    };
    for (int csidl : kShellFolders)
        if (IsOrContainsShellFolder(candidate, csidl))
            return TRUE;

    PathBuffer windows;
    UINT length = GetSystemWindowsDirectoryW(windows, kPathLength);
    if (length > 0 && length < kPathLength && IsOrContains(candidate, windows))
        return TRUE;

    return IsOrContainsVariableFolder(candidate, L"ProgramW6432") ||
           IsOrContainsVariableFolder(candidate, L"CommonProgramW6432") ||
           IsOrContainsProfilesFolder(candidate) || IsOrContainsCurrentProfileParent(candidate) ? TRUE : FALSE;
}

#include "ProtectedFolders.h"

#include <shlobj.h>

#include "FolderPath.h"
#include "FormatCounted.h"
#include "RegistryText.h"
#include "UniqueResource.h"

namespace {

constexpr wchar_t kProfileListKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// Both views where a 64-bit system has two: a 32-bit program is told the x86
// folders by the CSIDLs, and finds the 64-bit Program Files only in the
// ProgramW6432 variables.
const int kShellFolders[] = {
    CSIDL_SYSTEM,
    CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILES,
    CSIDL_PROGRAM_FILESX86,
    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86,
    // ProgramData from Vista on; before, All Users\Application Data.
    CSIDL_COMMON_APPDATA,
    CSIDL_PROFILE,
    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU,
    CSIDL_PROGRAMS,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_STARTUP,
    CSIDL_COMMON_STARTUP,
    CSIDL_DESKTOPDIRECTORY,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_PERSONAL,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_MYPICTURES,
    CSIDL_COMMON_PICTURES,
    CSIDL_MYMUSIC,
    CSIDL_COMMON_MUSIC,
    CSIDL_MYVIDEO,
    CSIDL_COMMON_VIDEO,
    CSIDL_FAVORITES,
    CSIDL_COMMON_FAVORITES,
    CSIDL_TEMPLATES,
    CSIDL_COMMON_TEMPLATES,
    CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,
};

const wchar_t* const kEnvironmentFolders[] = {
    L"ProgramW6432",
    L"CommonProgramW6432",
    L"ALLUSERSPROFILE",
    L"PUBLIC",
};

// A folder path stored as REG_SZ or REG_EXPAND_SZ, expanded.
bool ReadFolderValue(HKEY key, const wchar_t* szName, FolderPathBuffer& szFolder)
{
    FolderPathBuffer stored;
    if (!ReadRegistryText(key, szName, stored, kFolderPathLength, true))
        return false;
    DWORD length = ExpandEnvironmentStringsW(stored, szFolder, kFolderPathLength);
    return length > 0 && length <= kFolderPathLength;
}

}  // namespace

void ProtectedFolders::Gather(const wchar_t* szCandidate)
{
    szCandidate_ = szCandidate;
    bCoversCandidate_ = false;

    FolderPathBuffer windows;
    UINT length = GetSystemWindowsDirectoryW(windows, kFolderPathLength);
    if (length > 0 && length < kFolderPathLength) {
        Add(windows, true);
        // A 32-bit program on 64-bit Windows is shown SysWOW64 wherever it
        // names System32, and reaches the real one only as Sysnative: only
        // there is its identity to be read.
        FolderPathBuffer sysnative;
        if (FormatCounted(sysnative, kFolderPathLength, L"%s\\Sysnative", windows) >= 0)
            Add(sysnative, false);
    }
    AddShellFolder(CSIDL_WINDOWS, true);
    for (int csidl : kShellFolders)
        AddShellFolder(csidl, false);
    for (const wchar_t* szVariable : kEnvironmentFolders)
        AddEnvironmentFolder(szVariable);
    AddProfiles();
}

void ProtectedFolders::Add(const wchar_t* szFolder, bool bWithEverythingBelow)
{
    FolderPathBuffer full;
    if (!MakeFullPath(szFolder, full))
        return;
    if (szCandidate_) {
        FolderPathBuffer comparable;
        MakeComparable(full, comparable);
        if (IsSameOrAbove(szCandidate_, comparable) || (bWithEverythingBelow && IsSameOrAbove(comparable, szCandidate_)))
            bCoversCandidate_ = true;
    }
    folders_.Add(full);
}

void ProtectedFolders::ReadIdentities()
{
    // Folders share the folders above them: each is read once.
    PathList read;
    for (const wchar_t* szFolder = folders_.First(); szFolder; szFolder = folders_.Next(szFolder)) {
        FolderPathBuffer path;
        MakeComparable(szFolder, path);
        do {
            if (read.Contains(path))
                break;
            read.Add(path);
            FileIdentity identity;
            if (ReadIdentityFollowingLinks(path, identity))
                identities_.Add(identity);
        } while (CutToParent(path));
    }
    bIdentitiesRead_ = true;
}

void ProtectedFolders::AddShellFolder(int csidl, bool bWithEverythingBelow)
{
    FolderPathBuffer folder;
    if (SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)))
        Add(folder, bWithEverythingBelow);
}

void ProtectedFolders::AddEnvironmentFolder(const wchar_t* szVariable)
{
    FolderPathBuffer folder;
    DWORD length = GetEnvironmentVariableW(szVariable, folder, kFolderPathLength);
    if (length > 0 && length < kFolderPathLength)
        Add(folder, false);
}

// The folders where Windows keeps profiles, each profile in them, and each
// profile the registry lists, wherever it lies.
void ProtectedFolders::AddProfiles()
{
    FolderPathBuffer folder;
    UniqueHKey profileList;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfileListKey, 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
                      profileList.put()) == ERROR_SUCCESS) {
        if (ReadFolderValue(profileList.get(), L"ProfilesDirectory", folder)) {
            Add(folder, false);
            AddFoldersIn(folder);
        }
        if (ReadFolderValue(profileList.get(), L"Public", folder))
            Add(folder, false);
        if (ReadFolderValue(profileList.get(), L"Default", folder))
            Add(folder, false);
        wchar_t szSubkey[256];
        for (DWORD dwIndex = 0;; ++dwIndex) {
            DWORD cchSubkey = ARRAYSIZE(szSubkey);
            if (RegEnumKeyExW(profileList.get(), dwIndex, szSubkey, &cchSubkey, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            UniqueHKey profile;
            if (RegOpenKeyExW(profileList.get(), szSubkey, 0, KEY_QUERY_VALUE, profile.put()) == ERROR_SUCCESS &&
                ReadFolderValue(profile.get(), L"ProfileImagePath", folder))
                Add(folder, false);
        }
    }

    // The folder that holds the current user's profile, which need not be
    // the one where new profiles are made.
    FolderPathBuffer profiles;
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
        MakeFullPath(folder, profiles) && CutToParent(profiles) && !IsDriveRoot(profiles)) {
        Add(profiles, false);
        AddFoldersIn(profiles);
    }
}

void ProtectedFolders::AddFoldersIn(const wchar_t* szFolder)
{
    FolderPathBuffer path;
    if (FormatCounted(path, kFolderPathLength, L"%s\\*", szFolder) < 0)
        return;
    WIN32_FIND_DATAW found;
    UniqueFindHandle search(FindFirstFileW(path, &found));
    if (!search)
        return;
    do {
        if (IsDotOrDotDot(found.cFileName) || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (FormatCounted(path, kFolderPathLength, L"%s\\%s", szFolder, found.cFileName) >= 0)
            Add(path, false);
    } while (FindNextFileW(search.get(), &found));
}

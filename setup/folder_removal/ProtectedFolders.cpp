#include "ProtectedFolders.h"

#include <shlobj.h>

#include "FolderPath.h"
#include "FormatCounted.h"
#include "RegistryText.h"
#include "UniqueResource.h"

namespace {

constexpr wchar_t kProfileListKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// The current user's folders as the shell records them: with variables, and
// as they were last expanded.
const wchar_t* const kShellFolderKeys[] = {
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
};

// The system folders below which nothing is removed. A 32-bit program on
// 64-bit Windows is shown SysWOW64 wherever it names System32 (CSIDL_SYSTEM
// among them), and reaches the real one only as Sysnative.
const int kSystemShellFolders[] = {
    CSIDL_WINDOWS,
    CSIDL_SYSTEM,
    CSIDL_SYSTEMX86,
};

// Both views where a 64-bit system has two: a 32-bit program is told the x86
// folders by the CSIDLs, and finds the 64-bit Program Files only in the
// ProgramW6432 variables.
const int kShellFolders[] = {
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

// The current user's folders that the shell names by a known-folder
// identifier only (from Vista on): Downloads and LocalLow.
const wchar_t* const kRegisteredUserFolders[] = {
    L"{374DE290-123F-4565-9164-39C4925E467B}",
    L"{A520A1A4-1780-4FF6-BD18-167343C5AF16}",
};

// The user-data folders of a profile under the names Windows gives them, from
// Vista on and on XP. Another user's own choices live in that user's hive,
// which is not loaded while Setup runs.
const wchar_t* const kProfileDataFolders[] = {
    L"Desktop",
    L"Documents",
    L"Pictures",
    L"Music",
    L"Videos",
    L"Downloads",
    L"Favorites",
    L"AppData\\Roaming",
    L"AppData\\Local",
    L"AppData\\LocalLow",
    L"AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
    L"AppData\\Roaming\\Microsoft\\Windows\\Templates",
    L"My Documents",
    L"My Documents\\My Pictures",
    L"My Documents\\My Music",
    L"My Documents\\My Videos",
    L"Start Menu",
    L"Templates",
    L"Application Data",
    L"Local Settings\\Application Data",
};

const wchar_t* const kEnvironmentFolders[] = {
    L"ProgramW6432",
    L"CommonProgramW6432",
    L"ALLUSERSPROFILE",
    L"PUBLIC",
};

// The shell's path of a folder (SHGetSpecialFolderPathW, which InstallShield
// removal uses too, so that Setup imports one way to ask).
bool ShellFolderPath(int csidl, FolderPathBuffer& szFolder)
{
    return SHGetSpecialFolderPathW(nullptr, szFolder, csidl, FALSE) != FALSE;
}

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
        AddBelow(windows, L"Sysnative", true);
    }
    for (int csidl : kSystemShellFolders)
        AddShellFolder(csidl, true);
    FolderPathBuffer programData;
    if (ShellFolderPath(CSIDL_COMMON_APPDATA, programData))
        AddBelow(programData, L"Microsoft", true);
    for (int csidl : kShellFolders)
        AddShellFolder(csidl, false);
    AddCurrentUsersRegisteredFolders();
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
    if (bWithEverythingBelow)
        everythingBelow_.Add(full);
}

void ProtectedFolders::AddBelow(const wchar_t* szFolder, const wchar_t* szRelative, bool bWithEverythingBelow)
{
    FolderPathBuffer path;
    if (FormatCounted(path, kFolderPathLength, L"%s\\%s", szFolder, szRelative) >= 0)
        Add(path, bWithEverythingBelow);
}

void ProtectedFolders::ReadIdentities()
{
    FileIdentity identity;
    // Folders share the folders above them: each is read once.
    PathList read;
    for (const wchar_t* szFolder = folders_.First(); szFolder; szFolder = folders_.Next(szFolder)) {
        FolderPathBuffer path;
        MakeComparable(szFolder, path);
        do {
            if (read.Contains(path))
                break;
            read.Add(path);
            if (ReadIdentityFollowingLinks(path, identity))
                identities_.Add(identity);
        } while (CutToParent(path));
    }
    for (const wchar_t* szFolder = everythingBelow_.First(); szFolder; szFolder = everythingBelow_.Next(szFolder))
        if (ReadIdentityFollowingLinks(szFolder, identity))
            everythingBelowIdentities_.Add(identity);
    bIdentitiesRead_ = true;
}

void ProtectedFolders::AddShellFolder(int csidl, bool bWithEverythingBelow)
{
    FolderPathBuffer folder;
    if (ShellFolderPath(csidl, folder))
        Add(folder, bWithEverythingBelow);
}

// Where the current user's profile says these folders are.
void ProtectedFolders::AddCurrentUsersRegisteredFolders()
{
    FolderPathBuffer folder;
    for (const wchar_t* szKey : kShellFolderKeys) {
        UniqueHKey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, szKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
            continue;
        for (const wchar_t* szValue : kRegisteredUserFolders)
            if (ReadFolderValue(key.get(), szValue, folder))
                Add(folder, false);
    }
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
            AddProfilesIn(folder);
        }
        if (ReadFolderValue(profileList.get(), L"Public", folder))
            AddProfile(folder);
        if (ReadFolderValue(profileList.get(), L"Default", folder))
            AddProfile(folder);
        wchar_t szSubkey[256];
        for (DWORD dwIndex = 0;; ++dwIndex) {
            DWORD cchSubkey = ARRAYSIZE(szSubkey);
            if (RegEnumKeyExW(profileList.get(), dwIndex, szSubkey, &cchSubkey, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            UniqueHKey profile;
            if (RegOpenKeyExW(profileList.get(), szSubkey, 0, KEY_QUERY_VALUE, profile.put()) == ERROR_SUCCESS &&
                ReadFolderValue(profile.get(), L"ProfileImagePath", folder))
                AddProfile(folder);
        }
    }

    // The folder that holds the current user's profile, which need not be
    // the one where new profiles are made.
    FolderPathBuffer profiles;
    if (ShellFolderPath(CSIDL_PROFILE, folder) &&
        MakeFullPath(folder, profiles) && CutToParent(profiles) && !IsDriveRoot(profiles)) {
        Add(profiles, false);
        AddProfilesIn(profiles);
    }
}

void ProtectedFolders::AddProfile(const wchar_t* szProfile)
{
    Add(szProfile, false);
    for (const wchar_t* szRelative : kProfileDataFolders)
        AddBelow(szProfile, szRelative, false);
}

void ProtectedFolders::AddProfilesIn(const wchar_t* szFolder)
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
            AddProfile(path);
    } while (FindNextFileW(search.get(), &found));
}

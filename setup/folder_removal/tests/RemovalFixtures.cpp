/*
 * Shared helpers for the removal tests: the expected trace line and a refusal check, canary files,
 * profile and Downloads folders made through the registry, a tree fixture, and import patches that
 * replace KERNEL32 functions while an object lives. Each patch class installs its ImportPatch
 * members first, then stores its arguments and each patch's Original() in namespace globals. Its
 * replacement function reads those globals on every call and falls through to the stored original
 * for any other name. So the globals hold one setting at a time, and only one object of each patch
 * class can be in effect.
 */
#include "RemovalFixtures.h"

#include "FolderRemoval.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>

#include "DebugOutput.h"
#include "SystemNames.h"
#include "TestNames.h"

namespace removal_fixtures {

using scratch::Exists;
using scratch::MakeFile;
using scratch::MakeFolder;
using testing_support::Narrow;

std::string IgnoreLine(const std::wstring& folder)
{
    // Tests compare this with EXPECT_EQ against captured lines, so it must match RemoveFolder's
    // trace character for character, trailing newline included.
    return "<Quillon><Pakwell> RemoveFolder, ignore \"" + Narrow(folder) + "\" folder\n";
}

void ExpectRefusedWithTraceLine(const std::wstring& folder)
{
    // The check comes first so that a folder that is not protected is never handed to
    // RemoveFolder; the failure is recorded and nothing is removed.
    if (!IsProtectedFolder(folder.c_str())) {
        ADD_FAILURE() << "not refused: " << Narrow(folder);
        return;
    }
    // The capture begins only after the check, so only lines written by RemoveFolder are compared.
    testing_support::DebugOutputCapture trace;

    RemoveFolder(folder.c_str());

    EXPECT_EQ(std::vector<std::string>{IgnoreLine(folder)}, trace.Lines());
}

// ---------------------------------------------------------------------------
// Canaries

Canaries::~Canaries()
{
    // Each recorded path is deleted; DeleteFileW's result is not looked at, so a canary already
    // gone leaves nothing to report.
    for (const auto& file : files_)
        DeleteFileW(file.c_str());
}

std::wstring Canaries::PutIn(const std::wstring& folder)
{
    // A folder that already ends in a backslash, such as the root "C:\", gets no second separator:
    // "C:\removal-canary.txt", not "C:\\removal-canary.txt".
    const bool endsInSeparator = !folder.empty() && folder.back() == L'\\';
    const std::wstring file = folder + (endsInSeparator ? L"" : L"\\") + L"removal-canary.txt";
    MakeFile(file);
    // Putting a canary in the same folder again remakes the file but records its path once, so
    // Gone names each missing canary at most once.
    if (std::find(files_.begin(), files_.end(), file) == files_.end())
        files_.push_back(file);
    return file;
}

std::vector<std::string> Canaries::Gone() const
{
    std::vector<std::string> gone;
    for (const auto& file : files_)
        if (!Exists(file))
            gone.push_back(Narrow(file));
    return gone;
}

// ---------------------------------------------------------------------------
// Profiles

std::wstring AnotherUsersProfile()
{
    const std::wstring profile = testing_support::ShellFolder(CSIDL_PROFILE);
    const std::wstring other = profile.substr(0, profile.find_last_of(L'\\')) + L"\\alice";
    MakeFolder(other);
    return other;
}

std::wstring ListedProfileElsewhere()
{
    const std::wstring profile = L"C:\\Elsewhere\\bob";
    MakeFolder(profile);
    UniqueHKey key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-1-2-3-1001", 0, nullptr,
                    0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    // The byte count includes the terminating null: "C:\Elsewhere\bob" has 16 characters, so (16 +
    // 1) * 2 = 34 bytes.
    RegSetValueExW(key.get(), L"ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(profile.c_str()),
                   static_cast<DWORD>((profile.size() + 1) * sizeof(wchar_t)));
    return profile;
}

std::wstring RelocatedDownloads(std::unique_ptr<RegistryValue>& value)
{
    const std::wstring downloads = L"C:\\Elsewhere\\Downloads";
    MakeFolder(downloads);
    // The caller's pointer owns the RegistryValue; the relocation is in effect only while that
    // object lives.
    value.reset(new RegistryValue(HKEY_CURRENT_USER,
                                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                  L"{374DE290-123F-4565-9164-39C4925E467B}"));
    value->Set(REG_EXPAND_SZ, downloads);
    return downloads;
}

// ---------------------------------------------------------------------------
// A tree on a way

TreeOnAWay::TreeOnAWay(const scratch::Folder& scratchFolder)
    : way(scratchFolder / L"Way"), given(way + L"\\Lumora"), inner(given + L"\\inner")
{
}

void TreeOnAWay::Make() const
{
    // MakeFile creates the folders on the way, so Make can rebuild the tree from nothing after
    // each Erase.
    MakeFile(given + L"\\Quillon.exe");
    MakeFile(inner + L"\\data.txt");
}

// Erasing from way removes the folder above given too, so every row starts without leftovers.
void TreeOnAWay::Erase() const { scratch::DeleteTree(way); }

UniqueHandle OpenForDeletion(const std::wstring& folder)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder. Because this handle holds DELETE
    // access, any later open that does not itself share delete is refused, even though this handle
    // shares everything.
    return UniqueHandle(CreateFileW(folder.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// ---------------------------------------------------------------------------
// Import patches

namespace {

std::wstring g_refusedPattern;
void* g_realFindFirstFileForRefusal = nullptr;

HANDLE WINAPI FindFirstFileRefusingOne(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    if (pattern && lstrcmpiW(pattern, g_refusedPattern.c_str()) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<decltype(&FindFirstFileW)>(g_realFindFirstFileForRefusal)(pattern, found);
}

void* g_realFindFirstFile = nullptr;
void* g_realFindNextFile = nullptr;
void* g_realGetFileAttributes = nullptr;

HANDLE WINAPI FindFirstFileHidingLinks(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    HANDLE search = reinterpret_cast<decltype(&FindFirstFileW)>(g_realFindFirstFile)(pattern, found);
    // Only the reparse-point bit is cleared; every other attribute and the name are reported as
    // the real listing gave them.
    if (search != INVALID_HANDLE_VALUE)
        found->dwFileAttributes &= ~FILE_ATTRIBUTE_REPARSE_POINT;
    return search;
}

BOOL WINAPI FindNextFileHidingLinks(HANDLE search, WIN32_FIND_DATAW* found)
{
    BOOL more = reinterpret_cast<decltype(&FindNextFileW)>(g_realFindNextFile)(search, found);
    found->dwFileAttributes &= ~FILE_ATTRIBUTE_REPARSE_POINT;
    return more;
}

DWORD WINAPI GetFileAttributesHidingLinks(const wchar_t* path)
{
    DWORD attributes = reinterpret_cast<decltype(&GetFileAttributesW)>(g_realGetFileAttributes)(path);
    // INVALID_FILE_ATTRIBUTES passes unchanged, because masking its bit would turn a failed lookup
    // into what looks like a real entry.
    return attributes == INVALID_FILE_ATTRIBUTES ? attributes : attributes & ~FILE_ATTRIBUTE_REPARSE_POINT;
}

struct Locked {
    std::wstring path;
    bool refuseAllUntilTakenOver = false;
    bool takenOver = false;
};
Locked g_locked;
void* g_realCreateFile = nullptr;

HANDLE WINAPI CreateFileOfLockedEntry(const wchar_t* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                      DWORD disposition, DWORD flags, HANDLE templateFile)
{
    if (name && lstrcmpiW(name, g_locked.path.c_str()) == 0) {
        // An open with WRITE_OWNER but without FILE_READ_DATA counts as the take-over. It is
        // marked before the refusal is decided, and it is never refused itself.
        if ((access & WRITE_OWNER) && !(access & FILE_READ_DATA))
            g_locked.takenOver = true;
        // With refuseAllUntilTakenOver, a read open is refused until the take-over and allowed
        // after it. Otherwise, any request that includes WRITE_DAC is refused, whether or not the
        // entry was taken over.
        const bool refused = g_locked.refuseAllUntilTakenOver ? !g_locked.takenOver && (access & FILE_READ_DATA)
                                                              : (access & WRITE_DAC) != 0;
        if (refused) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
    }
    return reinterpret_cast<decltype(&CreateFileW)>(g_realCreateFile)(name, access, share, security, disposition,
                                                                       flags, templateFile);
}

std::wstring g_substDrive;   // "S:"
std::wstring g_substTarget;  // what subst reports it stands for
std::wstring g_networkRoot;  // "N:\\"
void* g_realQueryDosDevice = nullptr;
void* g_realGetDriveType = nullptr;

DWORD WINAPI QueryDosDeviceReportingSubst(const wchar_t* device, wchar_t* target, DWORD cchTarget)
{
    // The device's list of targets ends in two nulls, so the answer is given only when there is
    // room for both. A target of 20 characters needs cchTarget of at least 22, and 22 is returned.
    if (device && lstrcmpiW(device, g_substDrive.c_str()) == 0 && g_substTarget.size() + 2 <= cchTarget) {
        // std::wstring::copy writes no terminator, so both nulls come from zeroing the buffer
        // first.
        ZeroMemory(target, (g_substTarget.size() + 2) * sizeof(wchar_t));
        g_substTarget.copy(target, g_substTarget.size());
        return static_cast<DWORD>(g_substTarget.size() + 2);
    }
    return reinterpret_cast<decltype(&QueryDosDeviceW)>(g_realQueryDosDevice)(device, target, cchTarget);
}

UINT WINAPI GetDriveTypeReportingNetwork(const wchar_t* root)
{
    // Only the exact root string matches, so "N:\" is reported as remote but "N:" goes to the real
    // function.
    if (root && lstrcmpiW(root, g_networkRoot.c_str()) == 0)
        return DRIVE_REMOTE;
    return reinterpret_cast<decltype(&GetDriveTypeW)>(g_realGetDriveType)(root);
}

}  // namespace

RefusedListing::RefusedListing(const std::wstring& pattern)
    : patch_("KERNEL32.dll", "FindFirstFileW", reinterpret_cast<void*>(&FindFirstFileRefusingOne))
{
    g_refusedPattern = pattern;
    g_realFindFirstFileForRefusal = patch_.Original();
}

ListingHidingLinks::ListingHidingLinks(bool nameHidesLinks)
    : first_("KERNEL32.dll", "FindFirstFileW", reinterpret_cast<void*>(&FindFirstFileHidingLinks)),
      next_("KERNEL32.dll", "FindNextFileW", reinterpret_cast<void*>(&FindNextFileHidingLinks))
{
    g_realFindFirstFile = first_.Original();
    g_realFindNextFile = next_.Original();
    // GetFileAttributesW is patched only when nameHidesLinks is set; otherwise names report links
    // as the platform does.
    if (nameHidesLinks) {
        attributes_.reset(new ImportPatch("KERNEL32.dll", "GetFileAttributesW",
                                          reinterpret_cast<void*>(&GetFileAttributesHidingLinks)));
        g_realGetFileAttributes = attributes_->Original();
    }
}

LockedEntry::LockedEntry(const std::wstring& path, bool refuseAllUntilTakenOver)
    : patch_("KERNEL32.dll", "CreateFileW", reinterpret_cast<void*>(&CreateFileOfLockedEntry))
{
    g_locked.path = path;
    g_locked.refuseAllUntilTakenOver = refuseAllUntilTakenOver;
    // takenOver is reset so that each LockedEntry starts with the entry locked, even after an
    // earlier object saw a take-over.
    g_locked.takenOver = false;
    g_realCreateFile = patch_.Original();
}

DriveReports::DriveReports(const std::wstring& substDrive, const std::wstring& substTarget,
                           const std::wstring& networkRoot)
    : dosDevice_("KERNEL32.dll", "QueryDosDeviceW", reinterpret_cast<void*>(&QueryDosDeviceReportingSubst)),
      driveType_("KERNEL32.dll", "GetDriveTypeW", reinterpret_cast<void*>(&GetDriveTypeReportingNetwork))
{
    g_substDrive = substDrive;
    g_substTarget = substTarget;
    g_networkRoot = networkRoot;
    g_realQueryDosDevice = dosDevice_.Original();
    g_realGetDriveType = driveType_.Original();
}

}  // namespace removal_fixtures

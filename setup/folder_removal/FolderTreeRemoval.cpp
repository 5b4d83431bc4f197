#include "FolderTreeRemoval.h"

#include "FileSecurity.h"
#include "FolderPath.h"
#include "FolderRemoval.h"
#include "FormatCounted.h"
#include "UniqueResource.h"

namespace {

// Deleting a link, or one name of a file, removes that name and nothing it
// leads to.
void RemoveName(const wchar_t* szPath, bool bFolder)
{
    if (bFolder)
        RemoveDirectoryW(szPath);
    else
        DeleteFileW(szPath);
}

// A file, a link (not what it leads to) or one name of a file with several:
// opened as it stands for deletion on close, and never as a folder, so that
// no folder and nothing a folder link leads to goes this way. Fails where
// the entry refuses deletion (read-only, in use, access refused): then it
// is repaired first.
bool DeleteFileAsItStands(const wchar_t* szPath)
{
    UniqueHandle file(CreateFileW(szPath, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

bool IsGone(DWORD dwError) { return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND; }

// The Administrators group's name, or szAccountName where one is given.
class AccountName {
public:
    explicit AccountName(const wchar_t* szAccountName)
    {
        if (szAccountName)
            FormatCounted(szName_, kAccountNameLength, L"%s", szAccountName);
        else
            LookUpAdministratorsName(szName_);
    }
    const wchar_t* get() const { return szName_; }

private:
    wchar_t szName_[kAccountNameLength];
};

}  // namespace

FolderTreeRemoval::FolderTreeRemoval(const ProtectedFolders& protectedFolders, const wchar_t* szAccountName)
    : protected_(protectedFolders), repair_(AccountName(szAccountName).get(), GENERIC_ALL)
{
}

bool FolderTreeRemoval::RemoveContents(const wchar_t* szFolder)
{
    // One buffer per level: first the listing pattern, then each entry's path.
    FolderPathBuffer szPath;
    if (FormatCounted(szPath, kFolderPathLength, L"%s\\*.*", szFolder) < 0)
        return false;
    WIN32_FIND_DATAW found;
    UniqueFindHandle search(FindFirstFileW(szPath, &found));
    if (!search)
        return GetLastError() == ERROR_FILE_NOT_FOUND;  // nothing in it at all
    do {
        if (IsDotOrDotDot(found.cFileName))
            continue;
        // A cut path would name some other entry, or this folder itself.
        if (FormatCounted(szPath, kFolderPathLength, L"%s\\%s", szFolder, found.cFileName) < 0)
            continue;
        // The listing only says which way to try first: what goes the quick
        // way is opened as a file.
        const bool bListedAsFile = !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
        if (bListedAsFile && DeleteFileAsItStands(szPath))
            continue;
        RemoveEntry(szPath);
    } while (FindNextFileW(search.get(), &found));
    return true;
}

void FolderTreeRemoval::RemoveEntry(const wchar_t* szPath)
{
    OpenedEntry entry;
    bool bRepairable = false;
    const DWORD dwError = Hold(szPath, entry, bRepairable);
    if (dwError != ERROR_SUCCESS) {
        // A file that cannot be held stays like any file that cannot be
        // deleted. The name's report serves the trace, nothing else.
        const DWORD dwNameAttributes = GetFileAttributesW(szPath);
        if (!IsGone(dwError) && dwNameAttributes != INVALID_FILE_ATTRIBUTES &&
            (dwNameAttributes & FILE_ATTRIBUTE_DIRECTORY))
            TraceIgnoredFolder(szPath);
        return;
    }
    HANDLE hRepair = bRepairable ? entry.Handle() : nullptr;
    switch (entry.Kind()) {
    case EntryKind::Link: {
        const bool bFolder = entry.IsFolderLink();
        entry.Close();
        RemoveName(szPath, bFolder);
        return;
    }
    case EntryKind::File:
        // A second name may lie outside the tree, and the attributes, owner
        // and access belong to the file behind every name.
        if (entry.LinkCount() == 1)
            RepairEntry(szPath, entry.Attributes(), hRepair);
        entry.Close();
        RemoveName(szPath, false);
        return;
    case EntryKind::Folder:
        if (protected_.CoversIdentity(entry.Identity())) {
            TraceIgnoredFolder(szPath);
            return;
        }
        RepairEntry(szPath, entry.Attributes(), hRepair);
        if (!RemoveContents(szPath)) {
            TraceIgnoredFolder(szPath);
            return;
        }
        {
            const DWORD dwAttributes = GetFileAttributesW(szPath);
            if (dwAttributes != INVALID_FILE_ATTRIBUTES)
                RepairEntry(szPath, dwAttributes, hRepair);
        }
        entry.Close();
        RemoveName(szPath, true);
        return;
    }
}

void FolderTreeRemoval::RepairEntry(const wchar_t* szPath, DWORD dwAttributes, HANDLE hEntry)
{
    if (dwAttributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(szPath, dwAttributes & ~FILE_ATTRIBUTE_READONLY);
    if (hEntry)
        repair_.ApplyToHeldEntry(hEntry);
    else
        repair_.ApplyTo(szPath);
}

DWORD FolderTreeRemoval::Hold(const wchar_t* szPath, OpenedEntry& entry, bool& bRepairable)
{
    // Setting the owner is granted by the privilege that taking ownership
    // enables; the DACL may be rewritten by an owner, or where the DACL
    // allows it.
    const DWORD dwRepairAccess = kHoldAccess | WRITE_OWNER | WRITE_DAC;
    bRepairable = true;
    DWORD dwError = entry.Open(szPath, dwRepairAccess, kHoldShareMode);
    if (dwError != ERROR_ACCESS_DENIED)
        return dwError;
    // The rights to repair it are refused: hold it without them, and let the
    // repair open it by its path, which stays pinned meanwhile.
    bRepairable = false;
    dwError = entry.Open(szPath, kHoldAccess, kHoldShareMode);
    if (dwError != ERROR_ACCESS_DENIED)
        return dwError;
    // Its access list shuts us out altogether. Take it over first: both
    // changes act on the entry itself only, never through a link or on a
    // file with a second name.
    repair_.ApplyTo(szPath);
    bRepairable = true;
    return entry.Open(szPath, dwRepairAccess, kHoldShareMode);
}

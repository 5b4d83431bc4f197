#include "FolderTreeRemoval.h"

#include "FileSecurity.h"
#include "FolderPath.h"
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

// The Administrators group's name, or szAccountName where one is given.
class AccountName {
public:
    explicit AccountName(const wchar_t* szAccountName)
    {
        if (szAccountName)
            lstrcpynW(szName_, szAccountName, kAccountNameLength);
        else
            LookUpAdministratorsName(szName_);
    }
    const wchar_t* get() const { return szName_; }

private:
    wchar_t szName_[kAccountNameLength];
};

}  // namespace

FolderTreeRemoval::FolderTreeRemoval(const ProtectedFolders& protectedFolders, const wchar_t* szAccountName)
    : protected_(protectedFolders), access_(AccountName(szAccountName).get(), GENERIC_ALL)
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
        return false;
    do {
        if (IsDotOrDotDot(found.cFileName))
            continue;
        // A cut path would name some other entry, or this folder itself.
        if (FormatCounted(szPath, kFolderPathLength, L"%s\\%s", szFolder, found.cFileName) < 0)
            continue;
        RemoveEntry(szPath);
    } while (FindNextFileW(search.get(), &found));
    return true;
}

void FolderTreeRemoval::RemoveEntry(const wchar_t* szPath)
{
    OpenedEntry entry;
    bool bRepairable = false;
    if (!Hold(szPath, entry, bRepairable))
        return;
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
        if (protected_.CoversIdentity(entry.Identity()))
            return;
        RepairEntry(szPath, entry.Attributes(), hRepair);
        if (!RemoveContents(szPath))
            return;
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
    if (hEntry) {
        owner_.ApplyToHeldEntry(hEntry);
        access_.ApplyToHeldEntry(hEntry);
    } else {
        owner_.ApplyTo(szPath);
        access_.ApplyTo(szPath);
    }
}

bool FolderTreeRemoval::Hold(const wchar_t* szPath, OpenedEntry& entry, bool& bRepairable)
{
    // Setting the owner is granted by the privilege that taking ownership
    // enables; the DACL may be rewritten by an owner, or where the DACL
    // allows it.
    const DWORD dwRepairAccess = kHoldAccess | WRITE_OWNER | WRITE_DAC;
    bRepairable = true;
    DWORD dwError = entry.Open(szPath, dwRepairAccess, kHoldShareMode);
    if (dwError != ERROR_ACCESS_DENIED)
        return dwError == ERROR_SUCCESS;
    // The rights to repair it are refused: hold it without them, and let the
    // repair open it by its path, which stays pinned meanwhile.
    bRepairable = false;
    dwError = entry.Open(szPath, kHoldAccess, kHoldShareMode);
    if (dwError != ERROR_ACCESS_DENIED)
        return dwError == ERROR_SUCCESS;
    // Its access list shuts us out altogether. Take it over first: both
    // changes act on the entry itself only, never through a link or on a
    // file with a second name.
    owner_.ApplyTo(szPath);
    access_.ApplyTo(szPath);
    bRepairable = true;
    return entry.Open(szPath, dwRepairAccess, kHoldShareMode) == ERROR_SUCCESS;
}

#pragma once
#include <windows.h>

#include "AdministratorsName.h"
#include "FileSecurity.h"
#include "OpenedEntry.h"
#include "ProtectedFolders.h"

// The walk behind RemoveFolder, once the given folder has been judged and is
// held open.
//
// Each entry is opened as it is (a link itself, not its target) and without
// delete sharing before anything is done to it, and what it is comes from
// that open entry, not from the listing. A folder stays open while its
// contents are handled, so no folder on the current path can be renamed or
// swapped for a junction until its own turn comes. Entries are named exactly
// (in \\?\ form), whatever their names end in.
class FolderTreeRemoval {
public:
    // Entries are opened to szAccountName; by default the Administrators
    // group.
    explicit FolderTreeRemoval(const ProtectedFolders& protectedFolders, const wchar_t* szAccountName = nullptr);

    // Deletes everything in szFolder, a \\?\ path that the caller holds open
    // as a folder. False when it cannot be listed, or the listing pattern
    // does not fit the 1024-character path buffer; then nothing is touched.
    // An entry whose path does not fit is skipped, never cut.
    //
    // A file that can be deleted as it stands goes at once, without a
    // repair: deleting it leaves nothing for one to change. Every other
    // entry goes through RemoveEntry.
    bool RemoveContents(const wchar_t* szFolder);

    // One entry: a link is removed as a link and nothing else is done to it;
    // a file with more than one name loses this name only, with no change to
    // its attributes, owner or access; a folder whose identity is protected
    // is left alone; any other folder is emptied and removed, any other file
    // deleted, each after its read-only bit, owner and access have been
    // repaired. A folder left for a reason of its own (it cannot be held or
    // listed, or its identity is protected) is traced.
    void RemoveEntry(const wchar_t* szPath);

    // Clears the read-only bit that dwAttributes carries, makes the current
    // user the owner and opens the entry to the account: through hEntry when
    // the caller holds the entry open with the rights to do so, else by path.
    void RepairEntry(const wchar_t* szPath, DWORD dwAttributes, HANDLE hEntry = nullptr);

private:
    // Opens the entry to hold it, with the rights to repair it where they
    // can be had; bRepairable says whether they were. ERROR_SUCCESS, or why
    // it could not be held.
    DWORD Hold(const wchar_t* szPath, OpenedEntry& entry, bool& bRepairable);

    const ProtectedFolders& protected_;
    OwnerAndAccessRepair repair_;
};

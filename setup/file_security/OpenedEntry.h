#pragma once
#include <windows.h>

#include "FileIdentity.h"
#include "UniqueResource.h"

// One entry of a folder tree, opened as it is: a link itself, never what it
// points to, and judged by what the file system reports of that open entry,
// not by a listing made earlier.

enum class EntryKind { Link, Folder, File };

// A link when the handle or the name says so: some file systems (Wine's
// among them) show a link only by its name and open what it points to. A
// folder only when both say folder; anything else is a file.
EntryKind ClassifyEntry(DWORD dwHandleAttributes, DWORD dwNameAttributes);

// Held this way, an entry cannot be renamed, deleted or replaced (by a
// junction, say) by anyone until it is closed: it is open for reading and
// shares no delete access.
constexpr DWORD kHoldAccess = FILE_READ_DATA | FILE_READ_ATTRIBUTES;
constexpr DWORD kHoldShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

class OpenedEntry {
public:
    // Opens szPath without following a link, with dwAccess and dwShareMode,
    // and reads what the entry is. ERROR_SUCCESS, or why it failed.
    DWORD Open(const wchar_t* szPath, DWORD dwAccess, DWORD dwShareMode);
    void Close() { handle_.reset(); }

    HANDLE Handle() const { return handle_.get(); }
    // Hands the open handle over; the entry is closed afterwards.
    UniqueHandle ReleaseHandle() { return static_cast<UniqueHandle&&>(handle_); }

    EntryKind Kind() const { return ClassifyEntry(info_.dwFileAttributes, dwNameAttributes_); }
    // As the handle reports them.
    DWORD Attributes() const { return info_.dwFileAttributes; }
    // Whether a link stands for a folder, by either report.
    bool IsFolderLink() const { return ((info_.dwFileAttributes | dwNameAttributes_) & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    DWORD LinkCount() const { return info_.nNumberOfLinks; }
    FileIdentity Identity() const { return IdentityOf(info_); }

private:
    UniqueHandle handle_;
    BY_HANDLE_FILE_INFORMATION info_ = {};
    DWORD dwNameAttributes_ = 0;
};

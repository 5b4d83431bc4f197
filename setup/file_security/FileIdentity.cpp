/*
 * Tells file-system objects apart by volume serial number and file index, read from an open
 * handle, and keeps such identities in a growable array on the process heap.
 * ReadIdentityFollowingLinks opens the path as given, so a link yields the identity of its target.
 * FileIdentitySet searches linearly and adds only identities it lacks. Once a growth fails it adds
 * nothing more and answers Contains with true for everything.
 */
#include "FileIdentity.h"

#include "UniqueResource.h"

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

bool operator==(const FileIdentity& a, const FileIdentity& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool ReadIdentityFollowingLinks(const wchar_t* szPath, FileIdentity& identity)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder as well as a file.
    UniqueHandle handle(CreateFileW(szPath, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle || !GetFileInformationByHandle(handle.get(), &info))
        return false;
    identity = IdentityOf(info);
    return true;
}

FileIdentitySet::~FileIdentitySet()
{
    if (items_)
        HeapFree(GetProcessHeap(), 0, items_);
}

void FileIdentitySet::Add(const FileIdentity& identity)
{
    if (incomplete_ || Contains(identity))
        return;
    if (count_ == capacity_) {
        // Capacity doubles from 64: 64, 128, 256 entries.
        const int capacity = capacity_ ? capacity_ * 2 : 64;
        const SIZE_T bytes = static_cast<SIZE_T>(capacity) * sizeof(FileIdentity);
        void* grown = items_ ? HeapReAlloc(GetProcessHeap(), 0, items_, bytes) : HeapAlloc(GetProcessHeap(), 0, bytes);
        // A failed HeapReAlloc leaves the old block in place, so items_ still owns it and the
        // destructor frees it.
        if (!grown) {
            incomplete_ = true;
            return;
        }
        items_ = static_cast<FileIdentity*>(grown);
        capacity_ = capacity;
    }
    items_[count_++] = identity;
}

bool FileIdentitySet::Contains(const FileIdentity& identity) const
{
    if (incomplete_)
        return true;
    for (int i = 0; i < count_; ++i)
        if (items_[i] == identity)
            return true;
    return false;
}

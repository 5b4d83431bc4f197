#include "OpenedEntry.h"

EntryKind ClassifyEntry(DWORD dwHandleAttributes, DWORD dwNameAttributes)
{
    if ((dwHandleAttributes | dwNameAttributes) & FILE_ATTRIBUTE_REPARSE_POINT)
        return EntryKind::Link;
    const bool bHandleFolder = (dwHandleAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool bNameFolder = (dwNameAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (bHandleFolder && bNameFolder)
        return EntryKind::Folder;
    // The two reports disagree on what stands there: handle it as a link,
    // whose removal touches nothing beyond the name.
    if (bHandleFolder != bNameFolder)
        return EntryKind::Link;
    return EntryKind::File;
}

DWORD OpenedEntry::Open(const wchar_t* szPath, DWORD dwAccess, DWORD dwShareMode)
{
    handle_.reset(CreateFileW(szPath, dwAccess | FILE_READ_ATTRIBUTES, dwShareMode, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle_)
        return GetLastError();
    if (!GetFileInformationByHandle(handle_.get(), &info_)) {
        DWORD dwError = GetLastError();
        handle_.reset();
        return dwError ? dwError : ERROR_INVALID_HANDLE;
    }
    // Asked while the entry is held open, so the name still names it.
    dwNameAttributes_ = GetFileAttributesW(szPath);
    if (dwNameAttributes_ == INVALID_FILE_ATTRIBUTES) {
        DWORD dwError = GetLastError();
        handle_.reset();
        return dwError ? dwError : ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}

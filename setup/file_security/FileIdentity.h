#pragma once
#include <windows.h>

// What the file system calls one object, whatever path reaches it: the
// serial number of its volume and its file index there.
struct FileIdentity {
    DWORD dwVolumeSerialNumber;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info);
bool operator==(const FileIdentity& a, const FileIdentity& b);

// The identity of what szPath reaches, links followed. False when it cannot
// be opened.
bool ReadIdentityFollowingLinks(const wchar_t* szPath, FileIdentity& identity);

// A set of identities on the process heap. A set that could not grow holds
// everything, so that whoever refuses what the set holds refuses all.
class FileIdentitySet {
public:
    FileIdentitySet() = default;
    ~FileIdentitySet();
    FileIdentitySet(const FileIdentitySet&) = delete;
    FileIdentitySet& operator=(const FileIdentitySet&) = delete;

    void Add(const FileIdentity& identity);
    bool Contains(const FileIdentity& identity) const;

private:
    FileIdentity* items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    bool incomplete_ = false;
};

#pragma once
#include <windows.h>

#include "FileIdentity.h"
#include "FolderPath.h"

// The folders that RemoveFolder never removes, nor any folder that holds one
// of them:
// - the Windows folder, System32 and SysWOW64, and ProgramData\Microsoft
//   (on XP, All Users\Application Data\Microsoft), where the machine's keys
//   live: for these also everything below them;
// - the Program Files and Common Files folders of both views, and
//   ProgramData;
// - the Start-menu, Programs and Startup folders and the user-data folders
//   (Desktop, Documents, Pictures, Music, Videos, Downloads, Favorites,
//   Templates, application data roaming, local and LocalLow) of the current
//   user and of all users;
// - the Public or All Users profile, the folder that holds the profiles,
//   every folder in it, every profile listed in the registry, and in each of
//   those profiles the user-data folders under their usual names.
class ProtectedFolders {
public:
    ProtectedFolders() = default;
    ProtectedFolders(const ProtectedFolders&) = delete;
    ProtectedFolders& operator=(const ProtectedFolders&) = delete;

    // Gathers the folders of this machine and its users, and judges
    // szCandidate (a full path in comparable form, see FolderPath.h) against
    // their paths. Folders that are no drive paths (on a network) are left
    // out: RemoveFolder refuses every path that is not on a local drive.
    void Gather(const wchar_t* szCandidate);

    // The candidate is a protected folder, holds one, or lies below one of
    // those protected with everything below them.
    bool CoversCandidate() const { return bCoversCandidate_; }

    // Reads, links followed, the identity of every gathered folder and of
    // each folder above one, for the two questions below.
    void ReadIdentities();

    // identity is that of a protected folder or of a folder that holds one.
    bool CoversIdentity(const FileIdentity& identity) const { return !Known() || identities_.Contains(identity); }

    // identity is that of a folder protected with everything below it: no
    // folder whose way leads through it may be removed, by whatever drive
    // letter, mount point or spelling it is reached.
    bool CoversEverythingBelow(const FileIdentity& identity) const
    {
        return !Known() || everythingBelowIdentities_.Contains(identity);
    }

private:
    // Until the identities are read, and when they could not all be kept,
    // every identity counts as protected.
    bool Known() const { return bIdentitiesRead_ && folders_.Complete() && everythingBelow_.Complete(); }

    void Add(const wchar_t* szFolder, bool bWithEverythingBelow);
    void AddBelow(const wchar_t* szFolder, const wchar_t* szRelative, bool bWithEverythingBelow);
    void AddShellFolder(int csidl, bool bWithEverythingBelow);
    void AddEnvironmentFolder(const wchar_t* szVariable);
    void AddCurrentUsersRegisteredFolders();
    void AddProfiles();
    void AddProfile(const wchar_t* szProfile);
    void AddProfilesIn(const wchar_t* szFolder);

    const wchar_t* szCandidate_ = nullptr;
    bool bCoversCandidate_ = false;
    PathList folders_;          // full paths
    PathList everythingBelow_;  // full paths, also in folders_
    bool bIdentitiesRead_ = false;
    FileIdentitySet identities_;
    FileIdentitySet everythingBelowIdentities_;
};

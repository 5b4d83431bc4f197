#pragma once
#include <windows.h>

#include "FileIdentity.h"
#include "FolderPath.h"

// The folders that RemoveFolder never removes, nor any folder that holds one
// of them:
// - the Windows folder, and for it alone also everything below it;
// - the system, Program Files and Common Files folders of both views, and
//   ProgramData;
// - the Start-menu, Programs and Startup folders and the user-data folders
//   (Desktop, Documents, Pictures, Music, Videos, Favorites, Templates,
//   application data roaming and local) of the current user and of all
//   users;
// - the Public or All Users profile, the folder that holds the profiles,
//   every folder in it, and every profile listed in the registry.
class ProtectedFolders {
public:
    // Gathers the folders of this machine and its current user, and judges
    // szCandidate (a full path in comparable form, see FolderPath.h) against
    // their paths. Folders that are no drive paths (on a network) are left
    // out: RemoveFolder refuses every path that is not on a local drive.
    void Gather(const wchar_t* szCandidate);

    // The candidate is a protected folder, holds one, or lies in the Windows
    // folder.
    bool CoversCandidate() const { return bCoversCandidate_; }

    // Reads the identity of every gathered folder and of each folder above
    // one, links followed, for CoversIdentity.
    void ReadIdentities();

    // identity is that of a protected folder or of a folder that holds one.
    // True for everything until the identities have been read, and when
    // they could not all be kept.
    bool CoversIdentity(const FileIdentity& identity) const
    {
        return !bIdentitiesRead_ || !folders_.Complete() || identities_.Contains(identity);
    }

private:
    void Add(const wchar_t* szFolder, bool bWithEverythingBelow);
    void AddShellFolder(int csidl, bool bWithEverythingBelow);
    void AddEnvironmentFolder(const wchar_t* szVariable);
    void AddProfiles();
    void AddFoldersIn(const wchar_t* szFolder);

    const wchar_t* szCandidate_ = nullptr;
    bool bCoversCandidate_ = false;
    PathList folders_;  // full paths
    bool bIdentitiesRead_ = false;
    FileIdentitySet identities_;
};

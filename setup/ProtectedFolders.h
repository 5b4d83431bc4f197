#pragma once
#include <windows.h>

// TRUE when szFolder must never be removed as a whole: a drive or share
// root, or a folder that is or contains the Windows or system folder, a
// Program Files or Common Files folder, the machine-wide application data
// folder (ProgramData), the folder that holds the user profiles, or the
// all-users or current user's Start-menu Programs folder. Paths are
// compared as full long paths, whole components, letter case aside. Also
// TRUE for a path that cannot be brought into that form (a device path, or
// one too long).
BOOL IsProtectedFolder(const wchar_t* szFolder);

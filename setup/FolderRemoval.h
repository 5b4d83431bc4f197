#pragma once
#include <windows.h>

// Deletes szFolder with everything below it, making the current user the
// owner of each entry and opening it to the Administrators group first.
// Best effort and silent; refuses short paths and system folders.
void RemoveFolder(const wchar_t* szFolder);

// Makes the current user the owner of szPath.
BOOL TakeOwnership(const wchar_t* szPath);

// Replaces the DACL of szPath by one access-allowed entry for szAccountName.
BOOL GrantAccess(const wchar_t* szPath, const wchar_t* szAccountName, DWORD dwAccessMask);

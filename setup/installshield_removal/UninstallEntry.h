#pragma once
#include <windows.h>

// Deletes the earlier release's own Uninstall entry, szKeyPath below
// HKEY_LOCAL_MACHINE, with what really lies below it. szKeyPath must be the
// Uninstall key's path, a backslash and one subkey name, as
// FindInstalledVersion forms it; any other path (above all an empty one,
// which names the whole hive) is never deleted.
//
// The entry and every key below it are opened as they are, never through a
// registry link, so that a link never leads the deletion to what it points
// to: a link is left in place with the trace line
// "RemoveInstallShieldPackage, ignore "<key path>" link", and so is every key
// above it, which it keeps from being empty.
void DeleteUninstallEntry(const wchar_t* szKeyPath);

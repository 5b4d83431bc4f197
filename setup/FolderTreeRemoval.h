#pragma once
#include <windows.h>

// The walk behind RemoveFolder, once the given path has passed its checks.

// Deletes everything below szFolder, then szFolder itself, repairing owner
// and access of each entry first. A listing pattern or entry path that does
// not fit the 1024-character path buffer is skipped, never cut.
void RemoveFolderTree(const wchar_t* szFolder);

// Deals with one listed entry, by the attributes the listing reported: a
// junction or symbolic link is removed as a link, a folder is walked and
// removed, a file is deleted. szAccountName is given full access first.
void RemoveFolderEntry(const wchar_t* szPath, DWORD dwAttributes, const wchar_t* szAccountName);

// Removes a junction or symbolic link itself. Its target keeps its contents,
// owner and access: nothing here is called on the path that would reach
// through the link.
void RemoveLink(const wchar_t* szPath, DWORD dwAttributes);

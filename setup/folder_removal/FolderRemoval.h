#pragma once
#include <windows.h>

// Deletes szFolder with everything below it, making the current user the
// owner of each entry and opening it to the Administrators group first.
// Best effort, and silent but for the folders it leaves for a reason of its
// own: a path of three characters or fewer, every folder that RemovalTarget
// refuses, and a folder, given or found in the tree, that cannot be held,
// judged or listed, or has a protected identity, each give the trace line
// "RemoveFolder, ignore "<path>" folder". A path that is missing or no
// folder is left alone without one.
void RemoveFolder(const wchar_t* szFolder);

// That trace line.
void TraceIgnoredFolder(const wchar_t* szFolder);

// TRUE when RemoveFolder refuses szFolder.
BOOL IsProtectedFolder(const wchar_t* szFolder);

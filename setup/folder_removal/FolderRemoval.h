#pragma once
#include <windows.h>

// Deletes szFolder with everything below it, making the current user the
// owner of each entry and opening it to the Administrators group first.
// Best effort and silent. Refuses, with a trace line, a path of three
// characters or fewer and every folder that RemovalTarget refuses; leaves a
// path that is missing or no folder alone.
void RemoveFolder(const wchar_t* szFolder);

// TRUE when RemoveFolder refuses szFolder.
BOOL IsProtectedFolder(const wchar_t* szFolder);

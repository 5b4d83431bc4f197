#pragma once

// The length of the folder part of szPath: the characters before its last
// backslash, none without a backslash.
int FolderPartLength(const wchar_t* szPath);

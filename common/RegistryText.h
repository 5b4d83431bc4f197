#pragma once
#include <windows.h>

// Reads the text value szName of hKey into szBuffer (cchBuffer characters,
// the terminator included). The value must be REG_SZ, or also REG_EXPAND_SZ
// (returned unexpanded) when bExpandableToo, and its text must end within
// the buffer. The registry returns a string as it was stored, so one written
// without its terminating null comes back without it: the buffer is zeroed
// first, which ends such a text when it is shorter than the buffer; one that
// fills the buffer without any null counts as too long, like a text that
// does not fit at all.
bool ReadRegistryText(HKEY hKey, const wchar_t* szName, wchar_t* szBuffer, DWORD cchBuffer, bool bExpandableToo);

#pragma once
#include <windows.h>

// TRUE when szVersion is lower than szBaseVersion ("2.0.3" < "2.0.4").
// Parts are hexadecimal, at most nine count, one leading V is skipped.
BOOL IsOlderVersion(const wchar_t* szVersion, const wchar_t* szBaseVersion);

#pragma once
#include <windows.h>

#include "CString.h"

// Looks among the machine-wide Uninstall entries, in enumeration order, for
// the first whose DisplayName is the product's. Empties strVersion first;
// on a match sets strUninstallKey to the entry's key path (below HKLM) and
// strVersion to its DisplayVersion. TRUE when a non-empty version was read.
BOOL FindInstalledVersion(CString& strVersion, CString& strUninstallKey);

// TRUE when szVersion is lower than szBaseVersion ("2.0.3" < "2.0.4").
// Parts are hexadecimal, at most nine count, one leading V is skipped.
BOOL IsOlderVersion(const wchar_t* szVersion, const wchar_t* szBaseVersion);

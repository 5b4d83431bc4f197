#pragma once
#include <windows.h>

#include "CString.h"

// Looks among the machine-wide Uninstall entries, in enumeration order, for
// the first whose DisplayName is the product's. Empties strVersion first;
// on a match sets strUninstallKey to the entry's key path (below HKLM) and
// strVersion to its DisplayVersion. TRUE when a non-empty version was read.
BOOL FindInstalledVersion(CString& strVersion, CString& strUninstallKey);

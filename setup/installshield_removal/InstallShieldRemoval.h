#pragma once
#include "CString.h"

// Takes apart an InstallShield-based earlier release: its Start-menu
// shortcut, logon start, installation folder and the Uninstall key
// strUninstallKey (below HKLM).
void RemoveInstallShieldPackage(CString strUninstallKey);

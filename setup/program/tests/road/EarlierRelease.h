#pragma once
#include <windows.h>

#include <string>

// An installed earlier release of the product as Setup finds it, built in
// the test prefix and taken away again.
namespace road {

// What an InstallShield-based release leaves on the machine.
struct InstallShieldRelease {
    std::wstring startMenuFolder;  // all-users Programs\Ventrel Utility: stays
    std::wstring shortcut;         // its "Lumora.lnk", pointing at trayProgram
    std::wstring neighbour;        // another file in that folder: stays
    std::wstring vendorFolder;     // Program Files\Ventrel: stays
    std::wstring installFolder;    // vendorFolder\Lumora, a tree of files
    std::wstring trayProgram;      // installFolder\Quillon.exe
    std::wstring uninstallKey;     // below HKLM, with subkeys of its own
};

InstallShieldRelease DescribeInstallShieldRelease();

// The folder tree with a copy of trayProgramSource as its tray program, the
// shortcut, the Run values "Ventrel Lumora", "Lumora" and "QuillonTray" and
// the logon task "Lumora": everything but the Uninstall entry.
bool SeedInstallShieldPieces(const InstallShieldRelease& release, const std::wstring& trayProgramSource);

enum class VersionValue { Missing, String, Dword };

// An Uninstall entry (key path below HKLM) with the product's DisplayName,
// a DisplayVersion as asked, and a subkey tree under it, in the registry
// view given (0: this program's own, see MachineState.h).
bool WriteUninstallEntry(const std::wstring& key, VersionValue kind, const std::wstring& version, REGSAM view = 0);

// Takes away everything SeedInstallShieldPieces and WriteUninstallEntry made.
void RemoveInstallShieldRelease(const InstallShieldRelease& release);

// The MSI-based release built from EarlierMsiRelease.wxs.
constexpr wchar_t kMsiProductCode[] = L"{3F6B2D90-7C1E-4A58-B2E4-91D07A6C4F13}";
std::wstring MsiReleaseUninstallKey();
std::wstring MsiReleaseFolder();  // Program Files\Ventrel Lumora

// The new package built from NewPackage.wxs.
constexpr wchar_t kNewPackageCode[] = L"{9A4E7C12-3D58-4B6F-A1E0-5C8B2F7D6E34}";
std::wstring NewPackageUninstallKey();
std::wstring NewPackageFolder();  // Program Files\Ventrel Package Fixture

// Runs msiexec.exe with arguments and waits for it; its exit code, or -1.
long RunMsiexec(const std::wstring& arguments);

}  // namespace road

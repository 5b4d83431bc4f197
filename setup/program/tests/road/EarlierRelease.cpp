/*
 * Builds on the machine the traces an earlier release leaves, and takes them away again.
 * DescribeInstallShieldRelease works out every path once; SeedInstallShieldPieces,
 * WriteUninstallEntry and RemoveInstallShieldRelease all take that description, so seeding and
 * removal cover the same places. The MSI-based paths and RunMsiexec serve releases that Windows
 * Installer itself installs and removes.
 */
#include "EarlierRelease.h"

#include <windows.h>
#include <shlobj.h>

#include "MachineState.h"
#include "UniqueResource.h"

namespace road {
namespace {

constexpr wchar_t kDisplayName[] = L"Ventrel Lumora";
// Each row holds at most 15 characters plus the terminator; seeding and removal both loop over
// this one list, so they stay in step.
constexpr wchar_t kRunValues[][16] = {L"Ventrel Lumora", L"Lumora", L"QuillonTray"};
constexpr wchar_t kTaskName[] = L"Lumora";

std::wstring ProgramFiles() { return ShellFolder(CSIDL_PROGRAM_FILES); }

}  // namespace

InstallShieldRelease DescribeInstallShieldRelease()
{
    InstallShieldRelease release;
    // Every path is derived from the shell folders at call time, so two calls in the same prefix
    // give equal descriptions.
    release.startMenuFolder = ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\Ventrel Utility";
    release.shortcut = release.startMenuFolder + L"\\Lumora.lnk";
    release.neighbour = release.startMenuFolder + L"\\Ventrel Website.url";
    release.vendorFolder = ProgramFiles() + L"\\Ventrel";
    release.installFolder = release.vendorFolder + L"\\Lumora";
    release.trayProgram = release.installFolder + L"\\Quillon.exe";
    release.uninstallKey = std::wstring(kUninstallKey) + L"\\{B5D3A1F0-6E2C-4C8A-9F71-3D0E5A2B8C46}";
    return release;
}

bool SeedInstallShieldPieces(const InstallShieldRelease& release, const std::wstring& trayProgramSource)
{
    const std::wstring& folder = release.installFolder;
    // The && chain stops at the first failing step and skips the rest; what was already made stays
    // for RemoveInstallShieldRelease to take away.
    bool ok = CreateFolders(folder + L"\\Skins\\Default") && CreateFolders(folder + L"\\Skins\\Dark") &&
              CreateFolders(folder + L"\\Logs") && CreateFolders(release.startMenuFolder);
    // FALSE lets the copy overwrite a tray program left by an earlier seeding.
    ok = ok && CopyFileW(trayProgramSource.c_str(), release.trayProgram.c_str(), FALSE);
    ok = ok && WriteTextFile(folder + L"\\Lumora.dll", "library") &&
         WriteTextFile(folder + L"\\Readme.txt", "read me") &&
         WriteTextFile(folder + L"\\Skins\\Default\\skin.ini", "[skin]") &&
         WriteTextFile(folder + L"\\Skins\\Dark\\skin.ini", "[skin]") &&
         WriteTextFile(release.vendorFolder + L"\\Shared.txt", "shared by other products") &&
         WriteTextFile(release.neighbour, "[InternetShortcut]\r\nURL=http://ventrel.example/\r\n");
    // A read-only file, as old installers left them.
    ok = ok && SetFileAttributesW((folder + L"\\Readme.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    // Made only after the copy, so the shortcut's target exists when it is written.
    ok = ok && MakeShellLink(release.shortcut, release.trayProgram);
    for (const wchar_t* name : kRunValues)
        ok = ok && SetStringValue(HKEY_LOCAL_MACHINE, kRunKey, name, L"\"" + release.trayProgram + L"\"");
    ok = ok && RegisterTask(kTaskName, release.trayProgram);
    return ok;
}

bool WriteUninstallEntry(const std::wstring& key, VersionValue kind, const std::wstring& version, REGSAM view)
{
    // The Components value gives the entry a subkey, so removing it needs a tree delete and not a
    // single key delete.
    bool ok = SetStringValue(HKEY_LOCAL_MACHINE, key, L"DisplayName", kDisplayName, view) &&
              SetStringValue(HKEY_LOCAL_MACHINE, key, L"Publisher", L"Ventrel", view) &&
              SetStringValue(HKEY_LOCAL_MACHINE, key + L"\\Details\\Components", L"Tray", L"Quillon.exe", view);
    // Missing writes no DisplayVersion at all, and Dword writes a fixed number whatever version is
    // passed.
    if (kind == VersionValue::String)
        ok = ok && SetStringValue(HKEY_LOCAL_MACHINE, key, L"DisplayVersion", version, view);
    else if (kind == VersionValue::Dword)
        ok = ok && SetDwordValue(HKEY_LOCAL_MACHINE, key, L"DisplayVersion", 0x00020003, view);
    return ok;
}

void RemoveInstallShieldRelease(const InstallShieldRelease& release)
{
    // Results are ignored so that every later step still runs. This removes the key only in this
    // program's own view.
    DeleteKeyTree(HKEY_LOCAL_MACHINE, release.uninstallKey);
    for (const wchar_t* name : kRunValues)
        DeleteValue(HKEY_LOCAL_MACHINE, kRunKey, name);
    DeleteTask(kTaskName);
    // Deleting the vendor folder takes the install folder and Shared.txt with it; the Start menu
    // folder takes the shortcut and its neighbour.
    DeleteTree(release.vendorFolder);
    DeleteTree(release.startMenuFolder);
}

std::wstring MsiReleaseUninstallKey() { return std::wstring(kUninstallKey) + L"\\" + kMsiProductCode; }
std::wstring MsiReleaseFolder() { return ProgramFiles() + L"\\Ventrel Lumora"; }
std::wstring NewPackageUninstallKey() { return std::wstring(kUninstallKey) + L"\\" + kNewPackageCode; }
std::wstring NewPackageFolder() { return ProgramFiles() + L"\\Ventrel Package Fixture"; }

long RunMsiexec(const std::wstring& arguments)
{
    std::wstring commandLine = L"msiexec.exe " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    // With a null application name, CreateProcessW needs a writable command line and finds
    // msiexec.exe on the search path; &commandLine[0] gives that buffer.
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return -1;
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    // The wait lasts at most 120 s. If msiexec still runs then, GetExitCodeProcess reports
    // STILL_ACTIVE and that value is returned; if that call fails, code stays at -1.
    WaitForSingleObject(process.get(), 120000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.get(), &code);
    return static_cast<long>(code);
}

}  // namespace road

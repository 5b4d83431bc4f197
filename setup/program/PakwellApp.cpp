#include "PakwellApp.h"

#include <shellapi.h>

#include "CString.h"
#include "DebugTrace.h"
#include "InstallPaths.h"
#include "InstallShieldRemoval.h"
#include "InstalledRelease.h"
#include "KillProcesses.h"
#include "ProductNames.h"
#include "ShellExecuteAndWait.h"
#include "VersionComparison.h"

namespace {

// Releases below this version came from the InstallShield-based installer;
// this one and later ones are Windows Installer packages.
constexpr wchar_t kFirstMsiVersion[] = L"2.0.4";
constexpr wchar_t kUninstaller[] = L"msiexec.exe";
constexpr wchar_t kUninstallParameters[] = L"/uninstall {3F6B2D90-7C1E-4A58-B2E4-91D07A6C4F13} /qn /norestart";

const AFX_MSGMAP_ENTRY kPakwellAppEntries[] = {
    {WM_COMMAND, ID_HELP, static_cast<AFX_PMSG>(&CWinApp::OnHelp)},
    {0, 0, nullptr},
};
const AFX_MSGMAP kPakwellAppMap = {&CWinApp::GetThisMessageMap, kPakwellAppEntries};

}  // namespace

// Defined in this order in one file, so the message is registered before
// theApp is constructed.
UINT g_closeTrayMessage = RegisterWindowMessageW(product::kCloseMessageName);
CPakwellApp theApp;

CPakwellApp::CPakwellApp() : CWinApp(nullptr) {}
CPakwellApp::~CPakwellApp() = default;

const AFX_MSGMAP* CPakwellApp::GetThisMessageMap() { return &kPakwellAppMap; }
const AFX_MSGMAP* CPakwellApp::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CPakwellApp::InitInstance()
{
    DebugTrace(L"Start Pakwell\n");

    CString strVersion;
    CString strUninstallKey;
    if (FindInstalledVersion(strVersion, strUninstallKey)) {
        DebugTrace(L"Need to remove previous version\n");

        // Ask the tray program to close, and without waiting for it make
        // sure it is gone before its files are touched.
        PostMessageW(HWND_BROADCAST, g_closeTrayMessage, 0, 0);
        KillProcesses(product::kTrayProgramFile);

        if (IsOlderVersion(strVersion, kFirstMsiVersion)) {
            DebugTrace(L"Remove InstallShield-based package");
            RemoveInstallShieldPackage(strUninstallKey);
        } else {
            DebugTrace(L"Remove MSI-based package");
            wchar_t szDirectory[MAX_PATH];
            if (GetUninstallerFolder(szDirectory))
                ShellExecuteAndWait(szDirectory, kUninstaller, kUninstallParameters);
        }
    }

    DebugTrace(L"Install new version\n");
    wchar_t szPackage[kPackagePathSize];
    if (GetPackagePath(szPackage)) {
        DebugTrace(L"Try to launch %s\n", szPackage);
        // The package runs on by itself; Setup does not wait for it.
        ShellExecuteW(nullptr, L"open", szPackage, m_lpCmdLine, nullptr, SW_SHOW);
    }
    return TRUE;
}

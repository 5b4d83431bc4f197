#include "InstallShieldRemoval.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "ComPtr.h"
#include "DebugTrace.h"
#include "FolderRemoval.h"
#include "FormatCounted.h"
#include "IsVistaOrLater.h"
#include "LogonStart.h"
#include "PathParts.h"
#include "ProductNames.h"
#include "UniqueResource.h"

namespace {

constexpr int kTargetPathLength = 1024;  // characters, the terminator included

void RemoveLogonStart()
{
    if (IsVistaOrLater()) {
        DisableLogonStartup(product::kOldName);
    } else {
        SHDeleteValueW(HKEY_LOCAL_MACHINE, product::kRunKey, product::kDisplayName);
        SHDeleteValueW(HKEY_LOCAL_MACHINE, product::kRunKey, product::kOldName);
    }
    SHDeleteValueW(HKEY_LOCAL_MACHINE, product::kRunKey, product::kTrayRunValue);
}

// Reads the target path as the shortcut stores it (not resolved, variables
// unexpanded) and removes the logon start and the target's folder. Without
// a target path nothing is known to belong to the release.
void RemoveLogonStartAndTargetFolder(IShellLinkW* link)
{
    CString strTargetPath;
    PWSTR buffer = strTargetPath.GetBuffer(kTargetPathLength);
    if (buffer == nullptr)
        return;
    buffer[0] = L'\0';
    HRESULT hr = link->GetPath(buffer, kTargetPathLength, nullptr, SLGP_RAWPATH);
    buffer[kTargetPathLength - 1] = L'\0';
    strTargetPath.ReleaseBuffer();
    if (FAILED(hr))
        return;

    // The folder: everything before the last backslash; no backslash, none.
    strTargetPath.Truncate(FolderPartLength(strTargetPath));

    RemoveLogonStart();
    RemoveFolder(strTargetPath);
}

// Loads szLnk as a shell link in a single-threaded apartment of this thread
// and removes what its target names.
void RemoveWhatShortcutNames(const wchar_t* szLnk)
{
    CoInitialize(nullptr);
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())) && SUCCEEDED(file->Load(szLnk, STGM_READ)))
        RemoveLogonStartAndTargetFolder(link.get());
    file.reset();
    link.reset();
    CoUninitialize();
}

// Finds the release's shortcut below szPrograms, removes what it names and
// deletes it. A path that does not fit szLnk is not searched for: a cut one
// would name some other file.
void RemoveShortcut(const wchar_t* szPrograms)
{
    wchar_t szLnk[MAX_PATH];
    bool fits = FormatCounted(szLnk, MAX_PATH, L"%s\\%s\\%s.Lnk", szPrograms, product::kStartMenuFolder,
                              product::kOldName) >= 0;
    DebugTrace(L"szLnk = %s\n", szLnk);
    if (!fits)
        return;

    WIN32_FIND_DATAW found;
    UniqueFindHandle search(FindFirstFileW(szLnk, &found));
    if (!search)
        return;
    // From here on the shortcut goes by the name it is stored under.
    fits = FormatCounted(szLnk, MAX_PATH, L"%s\\%s\\%s", szPrograms, product::kStartMenuFolder, found.cFileName) >= 0;
    DebugTrace(L"szLnk after FindFirstFile = %s\n", szLnk);
    if (!fits)
        return;

    RemoveWhatShortcutNames(szLnk);
    DeleteFileW(szLnk);
    search.reset();
}

// The release's own entry as FindInstalledVersion forms it: the Uninstall
// key's path, a backslash and one subkey name. Any other path is never
// deleted: above all an empty one (a string that could not be copied),
// which names the whole hive.
bool IsUninstallEntry(const wchar_t* szKeyPath)
{
    const wchar_t* p = szKeyPath;
    for (const wchar_t* q = product::kUninstallKey; *q; ++p, ++q)
        if (*p != *q)
            return false;
    if (*p != L'\\' || p[1] == L'\0')
        return false;
    for (++p; *p; ++p)
        if (*p == L'\\')
            return false;
    return true;
}

}  // namespace

void RemoveInstallShieldPackage(CString strUninstallKey)
{
    wchar_t szPrograms[MAX_PATH];
    if (SHGetSpecialFolderPathW(nullptr, szPrograms, CSIDL_COMMON_PROGRAMS, FALSE))
        RemoveShortcut(szPrograms);
    if (IsUninstallEntry(strUninstallKey))
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, strUninstallKey);
}

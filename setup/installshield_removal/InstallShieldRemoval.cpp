#include "InstallShieldRemoval.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "ComPtr.h"
#include "DebugTrace.h"
#include "FolderPath.h"
#include "FolderRemoval.h"
#include "FormatCounted.h"
#include "HeldPath.h"
#include "IsVistaOrLater.h"
#include "LogonStart.h"
#include "PathParts.h"
#include "ProductNames.h"
#include "UninstallEntry.h"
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
    // The shell hands back as much of a longer target as fits, and says
    // nothing of it: a target that fills the buffer may go on, and the
    // folder part of what is there would be some folder above the release's.
    const bool bCut = strTargetPath.GetLength() >= kTargetPathLength - 1;

    // The folder: everything before the last backslash; no backslash, none.
    strTargetPath.Truncate(FolderPartLength(strTargetPath));

    RemoveLogonStart();
    if (bCut) {
        DebugTrace(L"RemoveInstallShieldPackage, ignore target path of %d characters or more\n", kTargetPathLength - 1);
        return;
    }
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

void TraceIgnoredShortcut(const wchar_t* szLnk)
{
    DebugTrace(L"RemoveInstallShieldPackage, ignore \"%s\" shortcut\n", szLnk);
}

// Holds the way to the shortcut's folder, szPrograms and "Ventrel Utility"
// below it, so that no folder on it is or becomes a link while the shortcut
// is searched for, loaded and deleted. The Programs folder must be a full
// drive path, which its \\?\ form names as it is.
HeldPath::Outcome HoldShortcutFolder(const wchar_t* szPrograms, HeldPath& way)
{
    FolderPathBuffer full;
    if (!MakeFullPath(szPrograms, full) || lstrcmpiW(full, szPrograms) != 0)
        return HeldPath::Outcome::Unreachable;
    FolderPathBuffer folder;
    if (FormatCounted(folder, kFolderPathLength, L"\\\\?\\%s\\%s", full, product::kStartMenuFolder) < 0)
        return HeldPath::Outcome::Unreachable;
    return way.Hold(folder);
}

// Holds the shortcut itself, which must be a file: not a link, whose load
// would read what it points to.
bool HoldShortcut(const wchar_t* szLnk, HeldPath& way)
{
    FolderPathBuffer exact;
    return FormatCounted(exact, kFolderPathLength, L"\\\\?\\%s", szLnk) >= 0 &&
           way.HoldFile(exact) == HeldPath::Outcome::Held;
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

    HeldPath way;
    switch (HoldShortcutFolder(szPrograms, way)) {
    case HeldPath::Outcome::Held:
        break;
    case HeldPath::Outcome::Missing:
        return;  // no shortcut there
    case HeldPath::Outcome::Link:
    case HeldPath::Outcome::Unreachable:
        TraceIgnoredShortcut(szLnk);
        return;
    }

    WIN32_FIND_DATAW found;
    UniqueFindHandle search(FindFirstFileW(szLnk, &found));
    if (!search)
        return;
    // From here on the shortcut goes by the name it is stored under.
    fits = FormatCounted(szLnk, MAX_PATH, L"%s\\%s\\%s", szPrograms, product::kStartMenuFolder, found.cFileName) >= 0;
    DebugTrace(L"szLnk after FindFirstFile = %s\n", szLnk);
    if (!fits)
        return;

    if (!HoldShortcut(szLnk, way)) {
        TraceIgnoredShortcut(szLnk);
        return;
    }
    RemoveWhatShortcutNames(szLnk);
    // Deleting it deletes this name, whatever stands there by then: the
    // folders above it are still held.
    way.ReleaseLast();
    DeleteFileW(szLnk);
    search.reset();
}

}  // namespace

void RemoveInstallShieldPackage(CString strUninstallKey)
{
    wchar_t szPrograms[MAX_PATH];
    if (SHGetSpecialFolderPathW(nullptr, szPrograms, CSIDL_COMMON_PROGRAMS, FALSE))
        RemoveShortcut(szPrograms);
    DeleteUninstallEntry(strUninstallKey);
}

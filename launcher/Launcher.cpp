// Launcher: turns the tray program's start at logon on or off.
//
//   Launcher.exe <path of the program to start at logon>   registers the task
//   Launcher.exe                                           removes it
//
// Before Vista the machine Run value "QuillonTray" is used instead; it
// always names Quillon.exe beside Launcher, and only the command line's
// length decides whether it is written or deleted.
#include <windows.h>

#include "CommandLineTail.h"
#include "FormatCounted.h"
#include "IsVistaOrLater.h"
#include "LogonStart.h"
#include "ProductNames.h"
#include "UniqueResource.h"

namespace {

constexpr size_t kFolderSize = MAX_PATH;
constexpr size_t kTraceSize = 1024;
constexpr size_t kRunValueSize = MAX_PATH;
// A longer command line turns the Run value on; an old release treats
// shorter ones as "off".
constexpr int kRunValueMinTail = 16;

// Launcher's own folder, without a trailing backslash. False when the module
// path did not fit: a cut path would name another file.
bool GetOwnFolder(wchar_t (&folder)[kFolderSize])
{
    ZeroMemory(folder, sizeof(folder));
    DWORD length = GetModuleFileNameW(nullptr, folder, kFolderSize);
    if (length == 0 || length >= kFolderSize) {
        folder[kFolderSize - 1] = L'\0';
        return false;
    }
    // Cut at the last backslash; without one, the whole path is the folder.
    if (wchar_t* lastBackslash = wcsrchr(folder, L'\\'))
        *lastBackslash = L'\0';
    return true;
}

void TraceShowState(int nCmdShow)
{
    wchar_t line[kTraceSize];
    ZeroMemory(line, sizeof(line));
    FormatCounted(line, kTraceSize, L"<Quillon><Launcher> nCmdShow = %d\n", nCmdShow);
    OutputDebugStringW(line);
}

void UseLogonTask(const wchar_t* tail)
{
    if (tail[0] != L'\0')
        EnableLogonStartup(product::kDisplayName, product::kTaskAuthor, nullptr, tail, 1);
    else
        DisableLogonStartup(product::kDisplayName);
    DisableLogonStartup(product::kTrayTaskName);
}

// Before Vista: the Run value, quoted because it is a command line and the
// folder may hold blanks.
void UseRunValue(const wchar_t* tail, const wchar_t* folder, bool folderComplete)
{
    wchar_t runValue[kRunValueSize];
    ZeroMemory(runValue, sizeof(runValue));
    int length = FormatCounted(runValue, kRunValueSize, L"\"%s\\%s\"", folder, product::kTrayProgramFile);
    const bool valueComplete = folderComplete && length >= 0;

    UniqueHKey runKey;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, product::kRunKey, 0, KEY_READ | KEY_WRITE, runKey.put()) != ERROR_SUCCESS)
        return;
    if (lstrlenW(tail) > kRunValueMinTail) {
        if (valueComplete)
            RegSetValueExW(runKey.get(), product::kTrayRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(runValue),
                           static_cast<DWORD>((length + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(runKey.get(), product::kTrayRunValue);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nCmdShow)
{
    wchar_t folder[kFolderSize];
    const bool folderComplete = GetOwnFolder(folder);

    TraceShowState(nCmdShow);

    // Formed by the same rule as Setup's, independent of the runtime's
    // start-up code.
    const wchar_t* tail = CommandLineTail(GetCommandLineW());

    if (IsVistaOrLater())
        UseLogonTask(tail);
    else
        UseRunValue(tail, folder, folderComplete);
    return 0;
}

#include "KillProcesses.h"

#include <windows.h>
#include <psapi.h>

#include "DebugTrace.h"
#include "ProcessNameMatch.h"
#include "UniqueResource.h"

namespace {

constexpr DWORD kMaxProcesses = 1024;
constexpr DWORD kNameSize = 260;  // characters
constexpr DWORD kProcessAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE;  // 0x411
constexpr wchar_t kUnknownName[] = L"<unknown>";

// A heap copy of szText, or null when no memory is left.
wchar_t* CopyText(const wchar_t* szText)
{
    const SIZE_T cbText = (static_cast<SIZE_T>(lstrlenW(szText)) + 1) * sizeof(wchar_t);
    void* copy = HeapAlloc(GetProcessHeap(), 0, cbText);
    if (copy)
        CopyMemory(copy, szText, cbText);
    return static_cast<wchar_t*>(copy);
}

void SetUnknownName(wchar_t (&szName)[kNameSize])
{
    ZeroMemory(szName, sizeof(szName));
    CopyMemory(szName, kUnknownName, sizeof(kUnknownName));
}

}  // namespace

void KillProcesses(const wchar_t* szProcessList)
{
    DebugTrace(L"Original input list: %s\n", szProcessList);

    UniqueHeapMemory lowerList(CopyText(szProcessList));
    if (!lowerList)
        return;  // without the copy nothing can be matched
    wchar_t* szLowerList = static_cast<wchar_t*>(lowerList.get());
    LowerCaseAToZ(szLowerList);
    DebugTrace(L"Input list of process to be killed: %s\n", szLowerList);

    DWORD processIds[kMaxProcesses];
    DWORD cbReturned = 0;
    if (!EnumProcesses(processIds, sizeof(processIds), &cbReturned))
        return;
    const DWORD nProcesses = cbReturned / sizeof(DWORD);

    wchar_t szName[kNameSize];
    for (DWORD i = 0; i < nProcesses; ++i) {
        const DWORD dwProcessId = processIds[i];
        if (dwProcessId == 0)
            continue;
        SetUnknownName(szName);

        UniqueHandle hProcess(OpenProcess(kProcessAccess, FALSE, dwProcessId));
        if (!hProcess)
            continue;

        // The first module of a process is its executable.
        bool bNameRead = false;
        HMODULE hModule = nullptr;
        DWORD cbNeeded = 0;
        if (EnumProcessModules(hProcess.get(), &hModule, sizeof(hModule), &cbNeeded)) {
            bNameRead = GetModuleBaseNameW(hProcess.get(), hModule, szName, kNameSize) != 0;
            if (!bNameRead)
                SetUnknownName(szName);
            szName[kNameSize - 1] = L'\0';  // Windows XP leaves a cut name unterminated
        }
        DebugTrace(L"%s  (PID: %u)\n", szName, dwProcessId);

        LowerCaseAToZ(szName);
        // A name that could not be read stands for no program in the list.
        if (!bNameRead || !IsWholeListEntry(szLowerList, szName))
            continue;

        DebugTrace(L"Found %s\n", szName);
        if (TerminateProcess(hProcess.get(), 0)) {
            DebugTrace(L"Terminated %s\n", szName);
            return;  // the process handle is closed first, then the list copy
        }
        DebugTrace(L"Failed to terminate %s\n", szName);
    }
}

// DisableLogonStartup: its entry point, its worker and their trace texts.
// The worker deletes the named task from the root task folder.
#include "LogonStart.h"

#include "CallProtocol.h"
#include "TaskSchedulerConnection.h"

namespace {

const RefusalTraceTexts kRefusalTexts = {
    L"<LogonStart> DisableLogonStartup - Parameter is invalided",
    L"<LogonStart> DisableLogonStartup - The function is unsupported for this OS",
    L"<LogonStart> DisableLogonStartup - The module is busy in handling other request",
};

const ConnectionTraceTexts kConnectionTexts = {
    L"<LogonStart> DisableLogonStartup - CoInitializeEx failed: %x",
    L"<LogonStart> DisableLogonStartup - CoInitializeSecurity failed: %x",
    L"<LogonStart> DisableLogonStartup - Failed to CoCreate an instance of the TaskService class: %x",
    L"<LogonStart> DisableLogonStartup - ITaskService::Connect failed: %x",
    L"<LogonStart> DisableLogonStartup - Cannot get Root Folder pointer: %x",
};

}  // namespace

int DisableLogonStartup(const wchar_t* szTaskName)
{
    if (IsCallRefused(szTaskName != nullptr, kRefusalTexts))
        return -1;
    LogonStartParams.szTaskName = szTaskName;
    return RunWorkerAndWait(DisableLogonStartupWorker);
}

DWORD WINAPI DisableLogonStartupWorker(LPVOID)
{
    // Every exit releases these in reverse: the service, the root folder,
    // then the owed CoUninitialize.
    OwedCoUninitialize com;
    ComPtr<ITaskFolder> rootFolder;
    ComPtr<ITaskService> service;
    HRESULT hr = ConnectToRootFolder(kConnectionTexts, com, service, rootFolder);
    // A missing task, or one that cannot be deleted, counts as done.
    if (SUCCEEDED(hr))
        hr = DeleteTaskFromRootFolder(rootFolder.get(), LogonStartParams.szTaskName);
    return static_cast<DWORD>(hr);
}

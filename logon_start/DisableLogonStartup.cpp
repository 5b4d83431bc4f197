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

DWORD WINAPI DisableLogonStartupWorker(LPVOID)
{
    TaskSchedulerConnection connection;
    HRESULT result = S_OK;
    if (!ConnectToRootFolder(kConnectionTexts, connection, &result))
        return static_cast<DWORD>(result);

    // A missing task, or one that cannot be deleted, counts as done.
    if (!DeleteTaskFromRootFolder(connection, LogonStartParams.szTaskName, &result))
        return static_cast<DWORD>(result);

    connection.service.reset();
    connection.rootFolder.reset();
    return S_OK;  // the owed CoUninitialize follows as the connection ends
}

int DisableLogonStartup(const wchar_t* szTaskName)
{
    if (IsCallRefused(szTaskName != nullptr, kRefusalTexts))
        return -1;
    LogonStartParams.szTaskName = szTaskName;
    return RunWorkerAndWait(DisableLogonStartupWorker);
}

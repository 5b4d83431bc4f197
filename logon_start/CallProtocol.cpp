// The call protocol of both entry points, and the module's operating-system
// test.
#include "CallProtocol.h"

#include "LogonStart.h"
#include "LogonStartPlatform.h"
#include "LogonStartTrace.h"
#include "UniqueResource.h"

LogonStartParamsRecord LogonStartParams = {nullptr, nullptr, nullptr, nullptr, nullptr, 1, {}};

BOOL IsTaskSchedulerOs()
{
    // The low-order byte of GetVersion is the major version; Task
    // Scheduler 2.0 came with 6 (Vista).
    return LOBYTE(LOWORD(GetVersion())) >= 6 ? TRUE : FALSE;
}

bool IsCallRefused(bool parametersValid, const RefusalTraceTexts& texts)
{
    if (!parametersValid) {
        LogonStartTrace(texts.invalidParameter);
        return true;
    }
    if (!IsTaskSchedulerOs()) {
        LogonStartTrace(texts.unsupportedOs);
        return true;
    }
    if (LogonStartParams.hWorkerThread) {
        LogonStartTrace(texts.busy);
        return true;
    }
    return false;
}

int RunWorkerAndWait(LPTHREAD_START_ROUTINE worker)
{
    DWORD threadId = 0;
    UniqueHandle thread(g_logonStartPlatform.CreateThread(nullptr, 0, worker, nullptr, 0, &threadId));
    if (!thread) {
        // No work was done: never report success.
        DWORD error = GetLastError();
        return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }

    LogonStartParams.hWorkerThread = thread.get();
    WaitForSingleObject(LogonStartParams.hWorkerThread, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeThread(LogonStartParams.hWorkerThread, &exitCode);
    LogonStartParams.hWorkerThread = nullptr;
    return static_cast<int>(exitCode);
}

#include "LogonStart.h"

#include "CallProtocol.h"

namespace {

const RefusalTraceTexts kRefusalTexts = {
    L"<LogonStart> EnableLogonStartup - Parameter is invalided",
    L"<LogonStart> EnableLogonStartup - The function is unsupported for this OS",
    L"<LogonStart> EnableLogonStartup - The module is busy in handling other request",
};

}  // namespace

int EnableLogonStartup(const wchar_t* szTaskName, const wchar_t* szAuthor, const wchar_t* szDescription,
                       const wchar_t* szExecutablePath, int bParallelInstances)
{
    if (IsCallRefused(szTaskName != nullptr && szExecutablePath != nullptr, kRefusalTexts))
        return -1;
    LogonStartParams.szTaskName = szTaskName;
    LogonStartParams.szAuthor = szAuthor;
    LogonStartParams.szDescription = szDescription;
    LogonStartParams.szExecutablePath = szExecutablePath;
    LogonStartParams.bParallelInstances = bParallelInstances;
    return RunWorkerAndWait(EnableLogonStartupWorker);
}

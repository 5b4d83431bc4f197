// EnableLogonStartup: its entry point, its worker and their trace texts. The
// worker replaces the task of the given name in the root task folder by one
// that starts the given program at every logon, with the highest run level,
// for the Administrators group.
#include "LogonStart.h"

#include "AdministratorsName.h"
#include "CallProtocol.h"
#include "LogonStartTrace.h"
#include "TaskSchedulerConnection.h"

#include <utility>

namespace {

const RefusalTraceTexts kRefusalTexts = {
    L"<LogonStart> EnableLogonStartup - Parameter is invalided",
    L"<LogonStart> EnableLogonStartup - The function is unsupported for this OS",
    L"<LogonStart> EnableLogonStartup - The module is busy in handling other request",
};

const ConnectionTraceTexts kConnectionTexts = {
    L"<LogonStart> EnableLogonStartup - CoInitializeEx failed: %x",
    L"<LogonStart> EnableLogonStartup - CoInitializeSecurity failed: %x",
    L"<LogonStart> EnableLogonStartup - Failed to CoCreate an instance of the TaskService class: %x",
    L"<LogonStart> EnableLogonStartup - ITaskService::Connect failed: %x",
    L"<LogonStart> EnableLogonStartup - Cannot get Root Folder pointer: %x",
};

// Each step below releases what it obtains before it returns, on every path;
// the worker holds only the root folder and the definition across steps.

// A step's exit test: when hr is a failure, traces text with it and says
// true, and the step returns hr. The step's holders then release what it
// still holds, after the trace; an object that the step releases whatever
// its call returned is released before the test.
bool FailedAndTraced(HRESULT hr, const wchar_t* text)
{
    if (SUCCEEDED(hr))
        return false;
    LogonStartTrace(text, hr);
    return true;
}

HRESULT SetRegistrationInfo(ITaskDefinition* definition, const wchar_t* author, const wchar_t* description)
{
    if (!author && !description)
        return S_OK;  // the registration info is not touched

    ComPtr<IRegistrationInfo> info;
    HRESULT hr = definition->get_RegistrationInfo(info.put());
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get identification pointer: %x"))
        return hr;
    if (author) {
        if (!CallWithString(author, &hr, [&](BSTR text) { return info->put_Author(text); }))
            return E_OUTOFMEMORY;
        if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put identification info: %x"))
            return hr;
    }
    if (description) {
        if (!CallWithString(description, &hr, [&](BSTR text) { return info->put_Description(text); }))
            return E_OUTOFMEMORY;
        if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put task description: %x"))
            return hr;
    }
    return S_OK;
}

// Takes the trigger collection over.
HRESULT AddLogonTrigger(ComPtr<ITriggerCollection> triggers)
{
    ComPtr<ITrigger> trigger;
    HRESULT hr = triggers->Create(TASK_TRIGGER_LOGON, trigger.put());
    triggers.reset();  // whatever Create returned, and before the trigger
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot add logon trigger to the Task %x"))
        return hr;
    return S_OK;  // none of the trigger's properties is set
}

HRESULT SetPrincipal(ITaskDefinition* definition)
{
    ComPtr<IPrincipal> principal;
    HRESULT hr = definition->get_Principal(principal.put());
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get principal pointer: %x"))
        return hr;

    // The identifier and the logon type are best effort.
    if (!CallWithString(L"Principal1", &hr, [&](BSTR id) { return principal->put_Id(id); }))
        return E_OUTOFMEMORY;
    FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put the principal ID: %x");

    hr = principal->put_LogonType(TASK_LOGON_INTERACTIVE_TOKEN);
    FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put principal logon type: %x");

    hr = principal->put_RunLevel(TASK_RUNLEVEL_HIGHEST);
    principal.reset();  // whatever put_RunLevel returned, before its exit's trace
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put principal run level: %x"))
        return hr;
    return S_OK;
}

HRESULT SetSettings(ITaskDefinition* definition, int parallelInstances)
{
    ComPtr<ITaskSettings> settings;
    HRESULT hr = definition->get_Settings(settings.put());
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get settings pointer: %x"))
        return hr;

    // Best effort: the results of these settings are not looked at.
    settings->put_AllowHardTerminate(VARIANT_FALSE);
    settings->put_DisallowStartIfOnBatteries(VARIANT_FALSE);
    settings->put_StopIfGoingOnBatteries(VARIANT_FALSE);
    HRESULT notLookedAt;
    if (!CallWithString(L"PT0S", &notLookedAt, [&](BSTR limit) { return settings->put_ExecutionTimeLimit(limit); }))
        return E_OUTOFMEMORY;
    if (parallelInstances)
        settings->put_MultipleInstances(TASK_INSTANCES_PARALLEL);

    ComPtr<IIdleSettings> idleSettings;
    hr = settings->get_IdleSettings(idleSettings.put());
    if (SUCCEEDED(hr))
        idleSettings->put_StopOnIdleEnd(VARIANT_FALSE);
    // Both go whatever get_IdleSettings returned, the idle settings first,
    // and before its exit's trace.
    idleSettings.reset();
    settings.reset();
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot put setting info: %x"))
        return hr;
    return S_OK;
}

HRESULT AddExecAction(ITaskDefinition* definition, const wchar_t* path, const wchar_t* arguments)
{
    ComPtr<IActionCollection> actions;
    HRESULT hr = definition->get_Actions(actions.put());
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get Task collection pointer: %x"))
        return hr;
    ComPtr<IAction> action;
    hr = actions->Create(TASK_ACTION_EXEC, action.put());
    actions.reset();  // whatever Create returned
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot create ActionCollection: %x"))
        return hr;
    ComPtr<IExecAction> execAction;
    hr = action->QueryInterface(IID_IExecAction, execAction.put_void());
    action.reset();  // whatever the query returned
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get IID_IExecAction Interface: %x"))
        return hr;

    if (!CallWithString(path, &hr, [&](BSTR text) { return execAction->put_Path(text); }))
        return E_OUTOFMEMORY;
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot set path of executable: %x"))
        return hr;
    if (!CallWithString(arguments, &hr, [&](BSTR text) { return execAction->put_Arguments(text); }))
        return E_OUTOFMEMORY;
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot set arguments of executable: %x"))
        return hr;
    return S_OK;
}

// The registration call alone, so that its arguments are freed as it
// returns. False when an argument cannot be made: then the call is not made.
//
// The security descriptor goes as text, and the text is the exec action's
// arguments, as in the module's earlier releases. Nothing ever sets the
// arguments, so the descriptor is always the empty text and the task gets no
// descriptor of its own; arguments given to the task would also become its
// security descriptor.
bool CallRegisterTaskDefinition(ITaskFolder* rootFolder, const wchar_t* taskName, ITaskDefinition* definition,
                                const wchar_t* groupName, const wchar_t* arguments, IRegisteredTask** registeredTask,
                                HRESULT* result)
{
    UniqueBstr path(g_logonStartPlatform.SysAllocString(taskName));
    ScopedVariant user, password, securityDescriptor;
    if (!path || !user.SetString(groupName) || !securityDescriptor.SetString(arguments))
        return false;
    *result = rootFolder->RegisterTaskDefinition(path.get(), definition, TASK_CREATE, user.get(), password.get(),
                                                 TASK_LOGON_GROUP, securityDescriptor.get(), registeredTask);
    return true;
}

// Registers with TASK_CREATE: the task of that name was deleted first. The
// user is the Administrators group, logged on as a group, with an empty
// security descriptor.
HRESULT RegisterTask(ITaskFolder* rootFolder, const wchar_t* taskName, ITaskDefinition* definition,
                     const wchar_t* arguments)
{
    wchar_t groupName[kAccountNameLength];
    // The task's user: looked up in the ANSI code page, as earlier releases did, and converted.
    LookUpAdministratorsNameAnsi(groupName, {g_logonStartPlatform.AllocateAndInitializeSid,
                                             g_logonStartPlatform.LookupAccountSidA});

    ComPtr<IRegisteredTask> registeredTask;
    HRESULT hr = S_OK;
    if (!CallRegisterTaskDefinition(rootFolder, taskName, definition, groupName, arguments, registeredTask.put(), &hr))
        return E_OUTOFMEMORY;
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Error saving the Task : %x"))
        return hr;
    return S_OK;  // whatever success code the registration gave
}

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

DWORD WINAPI EnableLogonStartupWorker(LPVOID)
{
    const LogonStartParamsRecord& params = LogonStartParams;
    // Every exit releases these in reverse: the service while still held,
    // the root folder, the definition, then the owed CoUninitialize.
    OwedCoUninitialize com;
    ComPtr<ITaskDefinition> definition;
    ComPtr<ITaskFolder> rootFolder;
    ComPtr<ITaskService> service;
    HRESULT hr = ConnectToRootFolder(kConnectionTexts, com, service, rootFolder);
    if (FAILED(hr))
        return static_cast<DWORD>(hr);

    // The old task goes first; a missing task, or one that cannot be
    // deleted, does not stop the registration.
    hr = DeleteTaskFromRootFolder(rootFolder.get(), params.szTaskName);
    if (FAILED(hr))
        return static_cast<DWORD>(hr);

    hr = service->NewTask(0, definition.put());
    service.reset();  // done with, whatever NewTask returned
    if (FailedAndTraced(
            hr, L"<LogonStart> EnableLogonStartup - Failed to CoCreate an instance of the TaskService class: %x"))
        return static_cast<DWORD>(hr);

    hr = SetRegistrationInfo(definition.get(), params.szAuthor, params.szDescription);
    if (FAILED(hr))
        return static_cast<DWORD>(hr);

    ComPtr<ITriggerCollection> triggers;
    hr = definition->get_Triggers(triggers.put());
    if (FailedAndTraced(hr, L"<LogonStart> EnableLogonStartup - Cannot get trigger collection: %x")) {
        definition.reset();  // this exit alone releases the definition before the root folder
        return static_cast<DWORD>(hr);
    }
    hr = AddLogonTrigger(std::move(triggers));
    if (SUCCEEDED(hr))
        hr = SetPrincipal(definition.get());
    if (SUCCEEDED(hr))
        hr = SetSettings(definition.get(), params.bParallelInstances);
    if (SUCCEEDED(hr))
        hr = AddExecAction(definition.get(), params.szExecutablePath, params.szArguments);
    if (SUCCEEDED(hr))
        hr = RegisterTask(rootFolder.get(), params.szTaskName, definition.get(), params.szArguments);
    return static_cast<DWORD>(SUCCEEDED(hr) ? S_OK : hr);  // 0 whatever success code it was
}

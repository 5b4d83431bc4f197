// The service, its root folder and the registered task.
#include "FakeObjects.h"

namespace fake_task_scheduler {

namespace {

// Flags and enum values go into the log as plain decimal, so TASK_CREATE (2) appears as "2".
std::string Number(long value)
{
    return std::to_string(value);
}

// A null BSTR becomes an empty string, so path and task-name comparisons never read through a null
// pointer.
std::wstring Text(BSTR value)
{
    return value ? std::wstring(value) : std::wstring();
}

}  // namespace

HRESULT FakeTaskService::Connect(VARIANT server, VARIANT user, VARIANT domain, VARIANT password)
{
    // Each of the four VARIANTs is logged through VariantText. The call has no natural result of
    // its own, so only an injection can make it fail.
    Outcome outcome = Call("ITaskService::Connect", VariantText(server) + ", " + VariantText(user) + ", " +
                                                        VariantText(domain) + ", " + VariantText(password));
    // Only a successful Connect, whether natural or injected, opens GetFolder and NewTask. A
    // failed Connect leaves both answering ERROR_ONLY_IF_CONNECTED.
    if (SUCCEEDED(outcome.result))
        connected_ = true;
    return outcome.result;
}

HRESULT FakeTaskService::GetFolder(BSTR path, ITaskFolder** folder)
{
    // As the real service: nothing before Connect, and only the root folder.
    HRESULT natural = S_OK;
    // The result the fake reaches by itself goes to Call with the logged arguments. The returned
    // Outcome then decides the result and whether an object goes back. A null path becomes "" and
    // so also gets ERROR_FILE_NOT_FOUND.
    if (!connected_)
        natural = HRESULT_FROM_WIN32(ERROR_ONLY_IF_CONNECTED);
    else if (Text(path) != L"\\")
        natural = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    Outcome outcome = Call("ITaskService::GetFolder", Quoted(path), natural);
    // A folder is made only when outcome.handsBack is set. HandOut then stores it, or null, in the
    // out pointer. An injection can hand a folder back together with a failure.
    return HandOut<ITaskFolder>(outcome, outcome.handsBack ? recorder_.Make<FakeTaskFolder>() : nullptr, folder);
}

// Like every NotImplemented method here, the call is still logged.
HRESULT FakeTaskService::GetRunningTasks(LONG, IRunningTaskCollection**)
{
    return NotImplemented("ITaskService::GetRunningTasks");
}

HRESULT FakeTaskService::NewTask(DWORD flags, ITaskDefinition** definition)
{
    // NewTask also needs a prior successful Connect. Without one, a definition can still be handed
    // back only through an injection.
    HRESULT natural = connected_ ? S_OK : HRESULT_FROM_WIN32(ERROR_ONLY_IF_CONNECTED);
    Outcome outcome = Call("ITaskService::NewTask", Number(static_cast<long>(flags)), natural);
    return HandOut<ITaskDefinition>(outcome, outcome.handsBack ? recorder_.Make<FakeTaskDefinition>() : nullptr,
                                    definition);
}

HRESULT FakeTaskFolder::GetFolder(BSTR, ITaskFolder**)
{
    return NotImplemented("ITaskFolder::GetFolder");
}

HRESULT FakeTaskFolder::GetFolders(LONG, ITaskFolderCollection**)
{
    return NotImplemented("ITaskFolder::GetFolders");
}

HRESULT FakeTaskFolder::CreateFolder(BSTR, VARIANT, ITaskFolder**)
{
    return NotImplemented("ITaskFolder::CreateFolder");
}

HRESULT FakeTaskFolder::DeleteFolder(BSTR, LONG)
{
    return NotImplemented("ITaskFolder::DeleteFolder");
}

HRESULT FakeTaskFolder::GetTask(BSTR, IRegisteredTask**)
{
    return NotImplemented("ITaskFolder::GetTask");
}

HRESULT FakeTaskFolder::GetTasks(LONG, IRegisteredTaskCollection**)
{
    return NotImplemented("ITaskFolder::GetTasks");
}

HRESULT FakeTaskFolder::DeleteTask(BSTR name, LONG flags)
{
    // Whether the task exists is checked in the recorder's task set, which the recorder shares
    // with RegisterTaskDefinition.
    HRESULT natural = recorder_.HasTask(Text(name)) ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    Outcome outcome = Call("ITaskFolder::DeleteTask", Quoted(name) + ", " + Number(flags), natural);
    // The name leaves the set only on success. A task survives an injected failure, and a second
    // delete of the same name finds nothing.
    if (SUCCEEDED(outcome.result))
        recorder_.RemoveTask(Text(name));
    return outcome.result;
}

HRESULT FakeTaskFolder::RegisterTask(BSTR, BSTR, LONG, VARIANT, VARIANT, TASK_LOGON_TYPE, VARIANT, IRegisteredTask**)
{
    return NotImplemented("ITaskFolder::RegisterTask");
}

HRESULT FakeTaskFolder::RegisterTaskDefinition(BSTR path, ITaskDefinition* definition, LONG flags, VARIANT user,
                                               VARIANT password, TASK_LOGON_TYPE logonType, VARIANT sddl,
                                               IRegisteredTask** task)
{
    // The registration is filled in before the result is known. It is kept only if the call
    // succeeds.
    Registration registration;
    registration.path = Quoted(path);
    // The definition is one of three cases: null, one the recorder made, or one it does not know.
    registration.definition = !definition ? "null" : recorder_.IsOurDefinition(definition) ? "ITaskDefinition" : "foreign";
    registration.flags = flags;
    registration.user = VariantText(user);
    registration.password = VariantText(password);
    registration.logonType = logonType;
    registration.securityDescriptor = VariantText(sddl);
    // The static_cast is done only on definitions that IsOurDefinition recognised.
    if (registration.definition == "ITaskDefinition")
        registration.properties = static_cast<FakeTaskDefinition*>(definition)->AllProperties();

    // As the real service: TASK_CREATE does not replace a task of that name.
    HRESULT natural = S_OK;
    // With TASK_CREATE (2) alone, an existing name gives ERROR_ALREADY_EXISTS.
    // TASK_CREATE_OR_UPDATE (6) has the TASK_UPDATE bit and passes.
    if (!definition || !path)
        natural = E_INVALIDARG;
    else if ((flags & TASK_CREATE) && !(flags & TASK_UPDATE) && recorder_.HasTask(Text(path)))
        natural = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

    Outcome outcome = Call("ITaskFolder::RegisterTaskDefinition",
                           registration.path + ", " + registration.definition + ", " + Number(flags) + ", " +
                               registration.user + ", " + registration.password + ", " + Number(logonType) + ", " +
                               registration.securityDescriptor,
                           natural);
    // A failed registration is logged, but it neither adds the task nor appears among the recorded
    // registrations.
    if (SUCCEEDED(outcome.result)) {
        recorder_.AddTask(Text(path));
        recorder_.AddRegistration(registration);
    }
    // The code under test may pass no place for the registered task.
    if (!task)
        return outcome.result;
    // The registered task is made only when handsBack is set, and it is placed in task through
    // HandOut.
    return HandOut<IRegisteredTask>(outcome, outcome.handsBack ? recorder_.Make<FakeRegisteredTask>() : nullptr, task);
}

HRESULT FakeTaskFolder::GetSecurityDescriptor(LONG, BSTR*)
{
    return NotImplemented("ITaskFolder::GetSecurityDescriptor");
}

HRESULT FakeTaskFolder::SetSecurityDescriptor(BSTR, LONG)
{
    return NotImplemented("ITaskFolder::SetSecurityDescriptor");
}

HRESULT FakeRegisteredTask::Run(VARIANT, IRunningTask**)
{
    return NotImplemented("IRegisteredTask::Run");
}

HRESULT FakeRegisteredTask::RunEx(VARIANT, LONG, LONG, BSTR, IRunningTask**)
{
    return NotImplemented("IRegisteredTask::RunEx");
}

HRESULT FakeRegisteredTask::GetInstances(LONG, IRunningTaskCollection**)
{
    return NotImplemented("IRegisteredTask::GetInstances");
}

HRESULT FakeRegisteredTask::GetSecurityDescriptor(LONG, BSTR*)
{
    return NotImplemented("IRegisteredTask::GetSecurityDescriptor");
}

HRESULT FakeRegisteredTask::SetSecurityDescriptor(BSTR, LONG)
{
    return NotImplemented("IRegisteredTask::SetSecurityDescriptor");
}

HRESULT FakeRegisteredTask::Stop(LONG)
{
    return NotImplemented("IRegisteredTask::Stop");
}

HRESULT FakeRegisteredTask::GetRunTimes(const LPSYSTEMTIME, const LPSYSTEMTIME, DWORD*, LPSYSTEMTIME*)
{
    return NotImplemented("IRegisteredTask::GetRunTimes");
}

}  // namespace fake_task_scheduler

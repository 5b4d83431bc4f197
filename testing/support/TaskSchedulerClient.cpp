/*
 * Reaches the Task Scheduler 2.0 service for tests. The Client constructor creates the service,
 * connects to the local machine and fetches the root folder; each method returns E_POINTER or
 * false until that folder is there. Register goes from definition to action collection to exec
 * action to path, then registers under the root. The free functions run through WithClient, which
 * starts a thread, joins the multithreaded apartment there, makes a Client and joins the thread
 * before returning, so the caller's apartment never matters.
 */
#include "TaskSchedulerClient.h"

#include <functional>
#include <thread>

#include "ComApartment.h"
#include "TaskSchedulerIds.h"
#include "UniqueResource.h"

namespace task_scheduler {
namespace {

// A VARIANT argument left out: VT_EMPTY, which owns nothing.
VARIANT Empty()
{
    // VariantInit leaves VT_EMPTY, so the copy returned by value needs no VariantClear.
    VARIANT empty;
    VariantInit(&empty);
    return empty;
}

// The string argument of one call; freed as the call returns.
UniqueBstr Text(const std::wstring& text) { return UniqueBstr(SysAllocString(text.c_str())); }

// result is written only on the worker and read after join. False when COM cannot be joined, when
// the client is not ready, or when work returns false.
bool WithClient(const std::function<bool(Client&)>& work)
{
    bool result = false;
    std::thread worker([&] {
        testing_support::ComApartment apartment(COINIT_MULTITHREADED);
        if (FAILED(apartment.result()))
            return;
        Client client;
        // work is not called on a client that is not ready.
        result = client.Ready() && work(client);
    });
    worker.join();
    return result;
}

}  // namespace

Client::Client()
{
    if (FAILED(CoCreateInstance(kClsidTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, kIidTaskService,
                                service_.put_void())))
        return;
    // Empty VARIANTs: the local computer, in the test's own security context.
    if (FAILED(service_->Connect(Empty(), Empty(), Empty(), Empty())))
        return;
    // The temporary BSTR lives to the end of the full expression, beyond the call. GetFolder's
    // HRESULT is not checked; Ready() looks only at whether root_ was set.
    service_->GetFolder(Text(L"\\").get(), root_.put());
}

Client::~Client()
{
    // The service before its folder, as the programs under test release them.
    service_.reset();
    root_.reset();
}

HRESULT Client::Register(const std::wstring& name, const std::wstring& program)
{
    if (!Ready())
        return E_POINTER;
    ComPtr<ITaskDefinition> definition;
    // Each step that fails returns its HRESULT at once, and nothing is registered.
    HRESULT hr = service_->NewTask(0, definition.put());
    if (FAILED(hr))
        return hr;
    ComPtr<IActionCollection> actions;
    hr = definition->get_Actions(actions.put());
    if (FAILED(hr))
        return hr;
    ComPtr<IAction> action;
    hr = actions->Create(TASK_ACTION_EXEC, action.put());
    if (FAILED(hr))
        return hr;
    ComPtr<IExecAction> exec;
    hr = action->QueryInterface(__uuidof(IExecAction), exec.put_void());
    if (FAILED(hr))
        return hr;
    hr = exec->put_Path(Text(program).get());
    if (FAILED(hr))
        return hr;
    ComPtr<IRegisteredTask> registered;
    // TASK_CREATE_OR_UPDATE replaces a task of that name. With empty user and password it runs
    // with the interactive logon token; the registered task handed back is dropped.
    return root_->RegisterTaskDefinition(Text(name).get(), definition.get(), TASK_CREATE_OR_UPDATE, Empty(), Empty(),
                                         TASK_LOGON_INTERACTIVE_TOKEN, Empty(), registered.put());
}

bool Client::Exists(const std::wstring& name) const
{
    if (!Ready())
        return false;
    ComPtr<IRegisteredTask> task;
    // Needs both a successful call and a task pointer handed back.
    return SUCCEEDED(root_->GetTask(Text(name).get(), task.put())) && task;
}

HRESULT Client::Delete(const std::wstring& name) const
{
    if (!Ready())
        return E_POINTER;
    return root_->DeleteTask(Text(name).get(), 0);
}

bool RegisterTask(const std::wstring& name, const std::wstring& program)
{
    return WithClient([&](Client& client) { return SUCCEEDED(client.Register(name, program)); });
}

bool TaskExists(const std::wstring& name)
{
    return WithClient([&](Client& client) { return client.Exists(name); });
}

void DeleteTask(const std::wstring& name)
{
    // The result is dropped, so a missing task and an unreachable service look the same to the
    // caller.
    WithClient([&](Client& client) { return SUCCEEDED(client.Delete(name)); });
}

}  // namespace task_scheduler

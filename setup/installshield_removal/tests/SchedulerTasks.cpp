/*
 * Registers, looks up and deletes tasks in the Task Scheduler's root folder. Every call goes
 * through WithRootFolder: it initialises COM as multithreaded on a thread of its own, connects the
 * service, opens the root folder "\" and runs a callback with both. It returns the callback's
 * result after the thread joins. Each callback releases what it obtained before the thread
 * releases folder and service and uninitialises COM. A failing step makes the call report false.
 */
#include "SchedulerTasks.h"

#include <windows.h>
#include <taskschd.h>

#include <functional>
#include <thread>

namespace tasks {
namespace {

// Class and interface identifiers passed to CoCreateInstance and QueryInterface below.
const CLSID kClsidTaskScheduler = {0x0F87369F, 0xA4E5, 0x4CFC, {0xBD, 0x3E, 0x73, 0xE6, 0x15, 0x45, 0x72, 0xDD}};
const IID kIidTaskService = {0x2FABA4C7, 0x4DA9, 0x4013, {0x96, 0x97, 0x20, 0xCC, 0x3F, 0xD4, 0x0F, 0x85}};
const IID kIidExecAction = {0x4C3D624D, 0xFD6B, 0x49A3, {0xB9, 0xB7, 0x09, 0xCB, 0x3C, 0xD3, 0xF0, 0x47}};

// Releases a COM pointer if set and clears it, so cleanup can run on pointers a failed chain left
// null.
template <typename T>
void Release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Runs work with the root task folder on a fresh MTA thread.
bool WithRootFolder(const std::function<bool(ITaskService*, ITaskFolder*)>& work)
{
    bool result = false;
    // A thread of its own, so multithreaded initialisation never meets an apartment the caller has
    // already joined. The join below keeps the captured references valid.
    std::thread worker([&] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            return;
        ITaskService* service = nullptr;
        ITaskFolder* root = nullptr;
        if (SUCCEEDED(CoCreateInstance(kClsidTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, kIidTaskService,
                                       reinterpret_cast<void**>(&service)))) {
            // Empty variants make Connect use the local machine and the current user.
            VARIANT empty;
            VariantInit(&empty);
            BSTR path = SysAllocString(L"\\");
            if (SUCCEEDED(service->Connect(empty, empty, empty, empty)) && SUCCEEDED(service->GetFolder(path, &root)) &&
                root)
                result = work(service, root);
            SysFreeString(path);
        }
        Release(root);
        Release(service);
        CoUninitialize();
    });
    worker.join();
    return result;
}

}  // namespace

bool Register(const std::wstring& name, const std::wstring& program)
{
    return WithRootFolder([&](ITaskService* service, ITaskFolder* root) {
        ITaskDefinition* definition = nullptr;
        IActionCollection* actions = nullptr;
        IAction* action = nullptr;
        IExecAction* exec = nullptr;
        IRegisteredTask* registered = nullptr;
        // The && chain stops at the first failed step, leaving later pointers null.
        bool ok = SUCCEEDED(service->NewTask(0, &definition)) && SUCCEEDED(definition->get_Actions(&actions)) &&
                  SUCCEEDED(actions->Create(TASK_ACTION_EXEC, &action)) &&
                  SUCCEEDED(action->QueryInterface(kIidExecAction, reinterpret_cast<void**>(&exec)));
        if (ok) {
            BSTR path = SysAllocString(program.c_str());
            BSTR taskName = SysAllocString(name.c_str());
            VARIANT empty;
            VariantInit(&empty);
            ok = SUCCEEDED(exec->put_Path(path)) &&
                 SUCCEEDED(root->RegisterTaskDefinition(taskName, definition, TASK_CREATE_OR_UPDATE, empty, empty,
                                                        TASK_LOGON_INTERACTIVE_TOKEN, empty, &registered));
            SysFreeString(taskName);
            SysFreeString(path);
        }
        Release(registered);
        Release(exec);
        Release(action);
        Release(actions);
        Release(definition);
        return ok;
    });
}

bool Exists(const std::wstring& name)
{
    return WithRootFolder([&](ITaskService*, ITaskFolder* root) {
        IRegisteredTask* task = nullptr;
        BSTR taskName = SysAllocString(name.c_str());
        bool found = SUCCEEDED(root->GetTask(taskName, &task)) && task;
        SysFreeString(taskName);
        Release(task);
        return found;
    });
}

void Delete(const std::wstring& name)
{
    WithRootFolder([&](ITaskService*, ITaskFolder* root) {
        BSTR taskName = SysAllocString(name.c_str());
        // A failure, such as no task of that name, is ignored, and the result of WithRootFolder is
        // dropped.
        root->DeleteTask(taskName, 0);
        SysFreeString(taskName);
        return true;
    });
}

}  // namespace tasks

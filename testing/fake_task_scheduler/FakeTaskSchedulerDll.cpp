// fake_task_scheduler.dll: the recording fake as an in-process COM server,
// for tests that run a real program. See FakeTaskScheduler.h for its use.
#include "CallRecorder.h"
#include "CallText.h"
#include "FakeClassFactory.h"
#include "FakeTaskSchedulerDllSettings.h"
#include "TaskSchedulerIds.h"

#include <windows.h>

namespace fake_task_scheduler {
namespace {

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[32768];
    DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
    if (length == 0 || length >= ARRAYSIZE(value))
        return std::wstring();
    return std::wstring(value, length);
}

// Made on first use and never freed: the program may still hold fake
// objects while the process ends.
CallRecorder* g_recorder = nullptr;

CallRecorder& Recorder()
{
    static CallRecorder* recorder = [] {
        auto* made = new CallRecorder(Environment(kLogVariable));
        for (const Injection& injection : ParseInjections(Utf8(Environment(kFailVariable))))
            made->Inject(injection);
        std::wstring tasks = Environment(kTasksVariable);
        size_t start = 0;
        while (start < tasks.size()) {
            size_t end = tasks.find(L';', start);
            if (end == std::wstring::npos)
                end = tasks.size();
            if (end > start)
                made->AddTask(tasks.substr(start, end - start));
            start = end + 1;
        }
        g_recorder = made;
        return made;
    }();
    return *recorder;
}

}  // namespace
}  // namespace fake_task_scheduler

using namespace fake_task_scheduler;

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != task_scheduler::kClsidTaskScheduler)
        return CLASS_E_CLASSNOTAVAILABLE;
    return CreateFakeTaskSchedulerFactory(Recorder(), iid, out);
}

// Stays loaded: objects it handed out may be read to the end of the process.
STDAPI DllCanUnloadNow()
{
    return S_FALSE;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    // What the program never released shows in the log as it ends.
    if (reason == DLL_PROCESS_DETACH && g_recorder)
        g_recorder->RecordUnreleasedObjects();
    return TRUE;
}

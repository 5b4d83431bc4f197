// Against Wine's own Task Scheduler in the test prefix, which keeps each
// task as a file under C:\windows\system32\tasks. Wine does not implement
// logon triggers, so it can show only that a task of a name is there or
// gone; everything else is shown against the fake.
#include "LogonStart.h"
#include "RecordingTrace.h"

#include <windows.h>
#include <taskschd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kTaskName[] = L"LogonStart Test Task";

// The test's own way into the real service, independent of the module.
class RealTaskScheduler {
public:
    RealTaskScheduler()
    {
        if (FAILED(CoCreateInstance(__uuidof(TaskScheduler), nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaskService),
                                    reinterpret_cast<void**>(&service_))))
            return;
        VARIANT empty;
        VariantInit(&empty);
        if (FAILED(service_->Connect(empty, empty, empty, empty)))
            return;
        BSTR root = SysAllocString(L"\\");
        service_->GetFolder(root, &folder_);
        SysFreeString(root);
    }
    ~RealTaskScheduler()
    {
        if (folder_)
            folder_->Release();
        if (service_)
            service_->Release();
    }
    bool ready() const { return folder_ != nullptr; }

    // A task with one program to run and no trigger, which Wine can store.
    HRESULT RegisterPlainTask(const wchar_t* name)
    {
        ITaskDefinition* definition = nullptr;
        HRESULT hr = service_->NewTask(0, &definition);
        if (FAILED(hr))
            return hr;
        IActionCollection* actions = nullptr;
        hr = definition->get_Actions(&actions);
        if (SUCCEEDED(hr)) {
            IAction* action = nullptr;
            hr = actions->Create(TASK_ACTION_EXEC, &action);
            actions->Release();
            if (SUCCEEDED(hr)) {
                IExecAction* exec = nullptr;
                hr = action->QueryInterface(__uuidof(IExecAction), reinterpret_cast<void**>(&exec));
                action->Release();
                if (SUCCEEDED(hr)) {
                    BSTR path = SysAllocString(L"C:\\windows\\system32\\notepad.exe");
                    hr = exec->put_Path(path);
                    SysFreeString(path);
                    exec->Release();
                }
            }
        }
        if (SUCCEEDED(hr)) {
            VARIANT empty;
            VariantInit(&empty);
            BSTR taskName = SysAllocString(name);
            IRegisteredTask* task = nullptr;
            hr = folder_->RegisterTaskDefinition(taskName, definition, TASK_CREATE_OR_UPDATE, empty, empty,
                                                 TASK_LOGON_INTERACTIVE_TOKEN, empty, &task);
            SysFreeString(taskName);
            if (task)
                task->Release();
        }
        definition->Release();
        return hr;
    }

    bool HasTask(const wchar_t* name)
    {
        BSTR taskName = SysAllocString(name);
        IRegisteredTask* task = nullptr;
        HRESULT hr = folder_->GetTask(taskName, &task);
        SysFreeString(taskName);
        if (task)
            task->Release();
        return SUCCEEDED(hr);
    }

    void DeleteTask(const wchar_t* name)
    {
        BSTR taskName = SysAllocString(name);
        folder_->DeleteTask(taskName, 0);
        SysFreeString(taskName);
    }

private:
    ITaskService* service_ = nullptr;
    ITaskFolder* folder_ = nullptr;
};

bool TaskFileExists(const wchar_t* name)
{
    // The service keeps its files in the native system folder, which a
    // 32-bit program on 64-bit Windows reaches as Sysnative (its System32
    // is SysWOW64).
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    std::wstring path = std::wstring(L"C:\\windows\\") + (wow64 ? L"sysnative" : L"system32") + L"\\tasks\\" + name;
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class WineTaskScheduler : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        scheduler_ = new RealTaskScheduler();
        ASSERT_TRUE(scheduler_->ready()) << "Wine's Task Scheduler cannot be reached";
        scheduler_->DeleteTask(kTaskName);
        ClearTraceLines();
    }
    void TearDown() override
    {
        if (scheduler_) {
            if (scheduler_->ready())
                scheduler_->DeleteTask(kTaskName);
            delete scheduler_;
        }
        CoUninitialize();
    }

    void CreateTask()
    {
        ASSERT_EQ(S_OK, scheduler_->RegisterPlainTask(kTaskName));
        ASSERT_TRUE(scheduler_->HasTask(kTaskName));
        ASSERT_TRUE(TaskFileExists(kTaskName));
    }

    RealTaskScheduler* scheduler_ = nullptr;
};

TEST_F(WineTaskScheduler, DisableDeletesAnExistingTaskAndAgainFindsNothingToDelete)
{
    CreateTask();

    EXPECT_EQ(0, DisableLogonStartup(kTaskName));
    EXPECT_FALSE(scheduler_->HasTask(kTaskName));
    EXPECT_FALSE(TaskFileExists(kTaskName));

    EXPECT_EQ(0, DisableLogonStartup(kTaskName));
    EXPECT_FALSE(scheduler_->HasTask(kTaskName));
}

// Wine cannot make a logon trigger (E_NOTIMPL), so the registration stops
// there: the old task is gone all the same, and no new one takes its place.
TEST_F(WineTaskScheduler, EnableDeletesTheOldTaskEvenWhenItCannotRegisterTheNewOne)
{
    CreateTask();

    EXPECT_EQ(E_NOTIMPL, EnableLogonStartup(kTaskName, L"Ostrova Computer Inc.", nullptr,
                                            L"C:\\Program Files\\Ventrel\\Quillon.exe", 1));

    EXPECT_FALSE(scheduler_->HasTask(kTaskName));
    EXPECT_FALSE(TaskFileExists(kTaskName));
    EXPECT_EQ(std::vector<std::string>{"<LogonStart> EnableLogonStartup - Cannot add logon trigger to the Task 80004001"},
              TraceLines());
}

}  // namespace

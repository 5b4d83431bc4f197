// Against Wine's own Task Scheduler in the test prefix, which keeps each
// task as a file under C:\windows\system32\tasks. Wine does not implement
// logon triggers, so it can show only that a task of a name is there or
// gone; everything else is shown against the fake.
#include "LogonStart.h"
#include "RecordingTrace.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ComApartment.h"
#include "TaskSchedulerClient.h"

namespace {

const wchar_t kTaskName[] = L"LogonStart Test Task";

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
        ASSERT_EQ(S_OK, apartment_.result());
        ASSERT_TRUE(scheduler_.Ready()) << "Wine's Task Scheduler cannot be reached";
        scheduler_.Delete(kTaskName);
        ClearTraceLines();
    }
    void TearDown() override { scheduler_.Delete(kTaskName); }

    // A task with one program to run and no trigger, which Wine can store.
    void CreateTask()
    {
        ASSERT_EQ(S_OK, scheduler_.Register(kTaskName, L"C:\\windows\\system32\\notepad.exe"));
        ASSERT_TRUE(scheduler_.Exists(kTaskName));
        ASSERT_TRUE(TaskFileExists(kTaskName));
    }

    testing_support::ComApartment apartment_{COINIT_MULTITHREADED};
    // The test's own way into the real service, independent of the module.
    task_scheduler::Client scheduler_;
};

TEST_F(WineTaskScheduler, DisableDeletesAnExistingTaskAndAgainFindsNothingToDelete)
{
    CreateTask();

    EXPECT_EQ(0, DisableLogonStartup(kTaskName));
    EXPECT_FALSE(scheduler_.Exists(kTaskName));
    EXPECT_FALSE(TaskFileExists(kTaskName));

    EXPECT_EQ(0, DisableLogonStartup(kTaskName));
    EXPECT_FALSE(scheduler_.Exists(kTaskName));
}

// Wine cannot make a logon trigger (E_NOTIMPL), so the registration stops
// there: the old task is gone all the same, and no new one takes its place.
TEST_F(WineTaskScheduler, EnableDeletesTheOldTaskEvenWhenItCannotRegisterTheNewOne)
{
    CreateTask();

    EXPECT_EQ(E_NOTIMPL, EnableLogonStartup(kTaskName, L"Ostrova Computer Inc.", nullptr,
                                            L"C:\\Program Files\\Ventrel\\Quillon.exe", 1));

    EXPECT_FALSE(scheduler_.Exists(kTaskName));
    EXPECT_FALSE(TaskFileExists(kTaskName));
    EXPECT_EQ(std::vector<std::string>{"<LogonStart> EnableLogonStartup - Cannot add logon trigger to the Task 80004001"},
              TraceLines());
}

}  // namespace

// fake_task_scheduler.dll registered in the test prefix and used by other
// processes, as the tests of a real program use it. The child processes
// are this program itself, started with --child (see main below).
#include "FakeTaskScheduler.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComApartment.h"
#include "TaskSchedulerClient.h"
#include "UniqueResource.h"

namespace {

using fake_task_scheduler::Injection;
using fake_task_scheduler::ScopedFakeTaskSchedulerDll;

// The path of this test program, used to start itself as a child.
std::wstring ThisProgram()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// What a child does: create the service as any program would, delete the
// task "Quillon" twice, and exit with 0 when the two results are the
// expected ones. With "leak" it takes a reference to the root folder that
// it never gives back.
int RunChild(HRESULT expectedFirst, HRESULT expectedSecond, bool leakFolder)
{
    // The exit codes 10 and 12 mark setup failures. Exit code 1 means a delete result differed
    // from the expected one.
    testing_support::ComApartment apartment(COINIT_MULTITHREADED);
    if (FAILED(apartment.result()))
        return 10;
    task_scheduler::Client scheduler;
    if (!scheduler.Ready())
        return 12;
    // When the root folder holds "Quillon", the first delete succeeds and the second finds
    // nothing.
    const HRESULT first = scheduler.Delete(L"Quillon");
    const HRESULT second = scheduler.Delete(L"Quillon");
    // This extra reference keeps the folder's count above zero, so its "released" line never
    // appears.
    if (leakFolder)
        scheduler.Root()->AddRef();
    return first == expectedFirst && second == expectedSecond ? 0 : 1;
}

// Starts this program as a child; the child inherits the environment.
UniqueHandle StartChild(HRESULT expectedFirst, HRESULT expectedSecond, bool leakFolder)
{
    wchar_t arguments[128];
    // HRESULTs are passed as signed decimal for strtol in main; E_ACCESSDENIED becomes
    // -2147024891. The leading space separates them from the quoted program path.
    swprintf(arguments, 128, L" --child %ld %ld %d", static_cast<long>(expectedFirst), static_cast<long>(expectedSecond),
             leakFolder ? 1 : 0);
    std::wstring commandLine = L"\"" + ThisProgram() + L"\"" + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    // A null environment gives the child a copy of this process's environment, which carries the
    // fake's settings. On failure an empty handle is returned.
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return UniqueHandle();
    // The thread handle is held only so that it gets closed.
    const UniqueHandle thread(process.hThread);
    return UniqueHandle(process.hProcess);
}

DWORD WaitForChild(const UniqueHandle& process)
{
    // 0xFFFFFFFF stays if the child has not ended within 60 seconds or the wait fails, so the
    // caller's check against 0 fails.
    DWORD exitCode = 0xFFFFFFFF;
    if (WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

// The log of one child with no tasks: both deletes are logged, then the service and the folder are
// released in that order.
const std::vector<std::string> kChildLines = {
    "ITaskService::Connect(VT_EMPTY, VT_EMPTY, VT_EMPTY, VT_EMPTY)",
    "ITaskService::GetFolder(\"\\\")",
    "ITaskFolder::DeleteTask(\"Quillon\", 0)",
    "ITaskFolder::DeleteTask(\"Quillon\", 0)",
    "ITaskService released",
    "ITaskFolder released",
};

class FakeTaskSchedulerDll : public ::testing::Test {
protected:
    // Every test in this fixture stops here, with the reason, when the DLL could not be
    // registered.
    void SetUp() override { ASSERT_TRUE(fake_.registered()) << fake_.error(); }
    ScopedFakeTaskSchedulerDll fake_;
};

TEST_F(FakeTaskSchedulerDll, LogsTheCallsOfAnotherProgram)
{
    // No tasks are set, so both deletes answer ERROR_FILE_NOT_FOUND.
    ASSERT_EQ(0u, WaitForChild(StartChild(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                          HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), false)));

    EXPECT_EQ(kChildLines, fake_.ReadLog());
}

TEST_F(FakeTaskSchedulerDll, StartsWithTheTasksAndInjectionsOfTheEnvironment)
{
    fake_.SetTasks({L"Quillon", L"Other"});
    // This child starts with "Quillon", so only its first delete succeeds.
    ASSERT_EQ(0u, WaitForChild(StartChild(S_OK, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), false)));

    fake_.SetInjections({{"ITaskFolder::DeleteTask", E_ACCESSDENIED}});
    // The injection now overrides every DeleteTask. Because a failed delete removes nothing, both
    // answer E_ACCESSDENIED.
    ASSERT_EQ(0u, WaitForChild(StartChild(E_ACCESSDENIED, E_ACCESSDENIED, false)));
}

TEST_F(FakeTaskSchedulerDll, AFolderHandedBackWithAFailureIsInjectedToo)
{
    // GetFolder fails with E_FAIL yet still hands a folder back. The child expects the same delete
    // results as with no injection.
    fake_.SetInjections({{"ITaskService::GetFolder", E_FAIL, fake_task_scheduler::HandBack::Always}});
    ASSERT_EQ(0u, WaitForChild(StartChild(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                          HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), false)));
}

TEST_F(FakeTaskSchedulerDll, ReportsObjectsNotReleasedWhenTheProgramEnds)
{
    ASSERT_EQ(0u, WaitForChild(StartChild(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                          HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), true)));

    std::vector<std::string> log = fake_.ReadLog();
    // With the leaked reference there is no "released" line. Instead one "not released" line shows
    // the single remaining reference.
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "ITaskFolder released"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "ITaskFolder not released (1 references)"));
}

TEST_F(FakeTaskSchedulerDll, ProgramsRunningAtOnceAppendWholeLines)
{
    // Four children append to one log at once.
    const int kChildren = 4;
    std::vector<UniqueHandle> children;
    for (int i = 0; i < kChildren; ++i)
        children.push_back(StartChild(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                      HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), false));
    for (const UniqueHandle& child : children)
        ASSERT_EQ(0u, WaitForChild(child));

    std::vector<std::string> log = fake_.ReadLog();
    std::vector<std::string> expected;
    for (int i = 0; i < kChildren; ++i)
        expected.insert(expected.end(), kChildLines.begin(), kChildLines.end());
    // Lines from different processes may interleave, so both sides are sorted. Equality then shows
    // that no line was lost or split.
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, log);
}

TEST(Injections, TextFormRoundTrips)
{
    // In text form, OnSuccess adds nothing after the hex result, Never adds ",no-object", Always
    // adds ",object", and entries are joined by ';'.
    std::vector<Injection> injections = {
        {"ITaskFolder::DeleteTask", E_ACCESSDENIED, fake_task_scheduler::HandBack::OnSuccess},
        {"ITaskService::GetFolder", S_OK, fake_task_scheduler::HandBack::Never},
        {"ITaskService::GetFolder", E_FAIL, fake_task_scheduler::HandBack::Always},
    };
    std::string text = fake_task_scheduler::FormatInjections(injections);
    EXPECT_EQ("ITaskFolder::DeleteTask=0x80070005;ITaskService::GetFolder=0x00000000,no-object;"
              "ITaskService::GetFolder=0x80004005,object",
              text);
    std::vector<Injection> parsed = fake_task_scheduler::ParseInjections(text);
    ASSERT_EQ(injections.size(), parsed.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        EXPECT_EQ(injections[i].method, parsed[i].method);
        EXPECT_EQ(injections[i].result, parsed[i].result);
        EXPECT_EQ(injections[i].handBack, parsed[i].handBack);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Child mode needs exactly four arguments after the program name: --child, two results and the
    // leak flag. Anything else runs the tests.
    if (argc == 5 && std::string(argv[1]) == "--child")
        return RunChild(static_cast<HRESULT>(strtol(argv[2], nullptr, 10)),
                        static_cast<HRESULT>(strtol(argv[3], nullptr, 10)), std::string(argv[4]) == "1");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

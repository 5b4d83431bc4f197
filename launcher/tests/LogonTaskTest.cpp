// Launcher on Vista and later: the logon task, through the Task Scheduler
// that the test registers in its prefix (a recording fake, loaded into the
// real Launcher process).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTaskScheduler.h"
#include "LauncherProcess.h"
#include "TestNames.h"

namespace launcher_test {
namespace {

using fake_task_scheduler::Quoted;

bool StartsWith(const std::string& line, const std::string& start)
{
    return line.compare(0, start.size(), start) == 0;
}

// The calls that change tasks or describe the new one, in order.
std::vector<std::string> TaskCalls(const std::vector<std::string>& log)
{
    // Each kept line is cut at its first comma, so only the call and its first argument remain,
    // without the closing parenthesis. For example, DeleteTask reduces to its quoted task name.
    // Lines with no comma, such as the put_ calls, are kept whole.
    const char* const kInteresting[] = {
        "ITaskFolder::DeleteTask(",       "ITaskFolder::RegisterTaskDefinition(", "IRegistrationInfo::put_Author(",
        "IRegistrationInfo::put_Description(", "IExecAction::put_Path(",         "ITaskSettings::put_MultipleInstances(",
    };
    std::vector<std::string> calls;
    for (const std::string& line : log)
        for (const char* start : kInteresting)
            if (StartsWith(line, start))
                calls.push_back(line.substr(0, line.find(',') == std::string::npos ? line.size() : line.find(',')));
    return calls;
}

// The full call order for a non-empty tail: the display task is deleted and then registered again
// with its author, settings and program path, and the tray task is deleted last. The path is the
// tail exactly as Launcher received it.
std::vector<std::string> ExpectedRegistration(const std::wstring& path)
{
    return {
        "ITaskFolder::DeleteTask(\"Ventrel Lumora\"",
        "IRegistrationInfo::put_Author(\"Ostrova Computer Inc.\")",
        "ITaskSettings::put_MultipleInstances(0)",
        "IExecAction::put_Path(" + Quoted(path) + ")",
        "ITaskFolder::RegisterTaskDefinition(\"Ventrel Lumora\"",
        "ITaskFolder::DeleteTask(\"Quillon\"",
    };
}

// Fails on every log line that holds "not released".
void ExpectAllReleased(const std::vector<std::string>& log)
{
    for (const std::string& line : log)
        EXPECT_EQ(std::string::npos, line.find("not released")) << line;
}

class LogonTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops before running Launcher when the fake could not be registered, and reports the
        // fake's error.
        ASSERT_TRUE(fake_.registered()) << fake_.error();
        // The folder holds a blank, so the copy's path splits at that blank unless it is quoted.
        exe_ = InstallLauncherCopy(L"C:\\Program Files\\Ventrel Lumora");
    }

    fake_task_scheduler::ScopedFakeTaskSchedulerDll fake_;
    std::wstring exe_;
};

struct TailCase {
    const char* name;
    std::wstring tail;
};

class LogonTaskByTail : public LogonTaskTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(LogonTaskByTail, RegistersTheTailExactlyAsTheTasksProgram)
{
    const TailCase& c = GetParam();
    auto run = RunLauncher(exe_, c.tail);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);

    std::vector<std::string> log = fake_.ReadLog();
    // The tail must appear unchanged as the task's path, quotes and trailing blanks included. For
    // the one-character row the path is "x".
    EXPECT_EQ(ExpectedRegistration(c.tail), TaskCalls(log));
    ExpectAllReleased(log);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, LogonTaskByTail,
    ::testing::Values(TailCase{"plain path", L"C:\\Program Files\\Ventrel Lumora\\Quillon.exe"},
                      TailCase{"quoted path", L"\"C:\\Program Files\\Ventrel Lumora\\Quillon.exe\""},
                      TailCase{"trailing blanks", L"C:\\Tray\\Quillon.exe   "},
                      TailCase{"one character", L"x"},
                      TailCase{"inner quotes and blanks", L"\"C:\\a b\\Q.exe\" /min  \"x\""}),
    testing_support::RowName());

// An empty tail deletes the display task instead of registering it. The tray task is deleted
// either way.
TEST_F(LogonTaskTest, EmptyTailDeletesBothTasksAndRegistersNothing)
{
    auto run = RunLauncher(exe_, L"");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);

    std::vector<std::string> log = fake_.ReadLog();
    std::vector<std::string> expected = {"ITaskFolder::DeleteTask(\"Ventrel Lumora\"", "ITaskFolder::DeleteTask(\"Quillon\""};
    EXPECT_EQ(expected, TaskCalls(log));
    ExpectAllReleased(log);
}

TEST_F(LogonTaskTest, ProgramNameFollowedOnlyByBlanksGivesEmptyTail)
{
    // Blanks and a tab after the quoted name are skipped, which leaves an empty tail and so only
    // the two deletions.
    auto run = RunCommandLine(exe_, L"\"" + exe_ + L"\"    \t ");
    ASSERT_TRUE(run.started);
    std::vector<std::string> expected = {"ITaskFolder::DeleteTask(\"Ventrel Lumora\"", "ITaskFolder::DeleteTask(\"Quillon\""};
    EXPECT_EQ(expected, TaskCalls(fake_.ReadLog()));
}

TEST_F(LogonTaskTest, QuotedProgramNameDoesNotEndAtItsBlanks)
{
    // The program name holds blanks inside its quotes; only what follows the
    // closing quote is the tail.
    auto run = RunCommandLine(exe_, L"\"C:\\Program Files\\Ventrel Lumora\\Launcher.exe\" C:\\Q.exe");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(ExpectedRegistration(L"C:\\Q.exe"), TaskCalls(fake_.ReadLog()));

    fake_.ClearLog();
    // Here the name is unquoted but holds a quoted part. The blank inside that part does not end
    // the name, so the tail is still C:\Q.exe.
    run = RunCommandLine(exe_, L"C:\\\"Program Files\"\\Launcher.exe C:\\Q.exe");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(ExpectedRegistration(L"C:\\Q.exe"), TaskCalls(fake_.ReadLog()))
        << "a quote inside the name toggles the quoted state";
}

TEST_F(LogonTaskTest, FailingRegistrationStillDeletesQuillonAndExitsWithZero)
{
    // RegisterTaskDefinition fails with E_ACCESSDENIED, yet Launcher still deletes the tray task
    // last and returns 0.
    fake_.SetInjections({{"ITaskFolder::RegisterTaskDefinition", E_ACCESSDENIED}});
    auto run = RunLauncher(exe_, L"C:\\Q.exe");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);
    std::vector<std::string> calls = TaskCalls(fake_.ReadLog());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("ITaskFolder::DeleteTask(\"Quillon\"", calls.back());
}

TEST_F(LogonTaskTest, BeforeVistaNoTaskIsTouched)
{
    ReportWindowsXpToLauncher(true);
    auto run = RunLauncher(exe_, L"C:\\Program Files\\Ventrel Lumora\\Quillon.exe");
    auto empty = RunLauncher(exe_, L"");
    // The XP setting and the Run value are undone right after both runs and before any assertion
    // can stop the test, so later tests see the default version and no Run value.
    ReportWindowsXpToLauncher(false);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName);

    ASSERT_TRUE(run.started);
    ASSERT_TRUE(empty.started);
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_EQ(0u, empty.exitCode);
    // Before Vista Launcher takes the Run value path, so the fake's log stays empty for both the
    // register run and the remove run.
    EXPECT_TRUE(fake_.ReadLog().empty()) << "the Task Scheduler was used before Vista";
}

}  // namespace
}  // namespace launcher_test

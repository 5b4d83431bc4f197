// Launcher's one trace line and its exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include "LauncherProcess.h"
#include "TestNames.h"

namespace launcher_test {
namespace {

struct ShowCase {
    const char* name;
    bool useShowWindow;
    WORD showWindow;
    const char* expectedLine;
    bool windowsXp = false;  // Launcher told by Wine that it runs on Windows XP
};

const ShowCase kShowCases[] = {
    {"no show state given", false, 0, "<Quillon><Launcher> nCmdShow = 10\n"},
    {"hidden", true, SW_HIDE, "<Quillon><Launcher> nCmdShow = 0\n"},
    {"minimized, no activation", true, SW_SHOWMINNOACTIVE, "<Quillon><Launcher> nCmdShow = 7\n"},
    {"hidden, on Windows XP", true, SW_HIDE, "<Quillon><Launcher> nCmdShow = 0\n", true},
};

class TraceLineTest : public ::testing::TestWithParam<ShowCase> {
protected:
    void SetUp() override { ReportWindowsXpToLauncher(GetParam().windowsXp); }
    void TearDown() override { ReportWindowsXpToLauncher(false); }
};

TEST_P(TraceLineTest, ShowsTheStartersShowStateOnce)
{
    const ShowCase& c = GetParam();
    std::wstring exe = InstallLauncherCopy(L"C:\\Launcher Trace");
    testing_support::DebuggedRunOptions options;
    options.useShowWindow = c.useShowWindow;
    options.showWindow = c.showWindow;

    // An empty tail only removes the task or the Run value.
    auto run = RunLauncher(exe, L"", options);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);
    ASSERT_EQ(1u, run.lines.size());
    EXPECT_EQ(c.expectedLine, run.lines[0]);
}

INSTANTIATE_TEST_SUITE_P(ShowStates, TraceLineTest, ::testing::ValuesIn(kShowCases), testing_support::RowName());

}  // namespace
}  // namespace launcher_test

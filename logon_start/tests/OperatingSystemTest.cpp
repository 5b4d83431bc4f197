// Run twice by ctest: under the prefix's default Windows version (7), and
// with Wine told to report Windows XP to this program (the *WindowsXp*
// cases), where both entry points refuse every call.
#include "LogonStartFixture.h"
#include "IsVistaOrLater.h"

namespace {

TEST(IsTaskSchedulerOs, TrueUnderDefaultWindowsVersion)
{
    // The low byte of GetVersion's low word is the major version, and 6 or more means Vista or
    // later, so this case can pass only in the default run.
    ASSERT_GE(LOBYTE(LOWORD(GetVersion())), 6) << "the prefix should report Windows 7";
    EXPECT_EQ(TRUE, IsTaskSchedulerOs());
    EXPECT_EQ(TRUE, IsVistaOrLater());
}

TEST(IsTaskSchedulerOs, FalseUnderWindowsXp)
{
    // Major version 5 is XP, so this case can pass only in the run where Wine reports XP.
    ASSERT_EQ(5, LOBYTE(LOWORD(GetVersion()))) << "Wine should report Windows XP to this program";
    EXPECT_EQ(FALSE, IsTaskSchedulerOs());
    EXPECT_EQ(FALSE, IsVistaOrLater());
}

// Only a null parameter comes before the system test; busy comes after it.
struct RefusalCase {
    const char* name;
    const EntryPoint* entry;
    int (*call)();
    bool busy;
    const char* expectedText;
};

// Pairing each null-argument row with busy set, and each valid row with both states, pins the
// order: DisableNullName still gets the parameter text and DisableNameWhileBusy still gets the OS
// text, so a busy refusal is never what is seen.
const RefusalCase kRefusalCases[] = {
    {"DisableNullName", &kDisable, [] { return DisableLogonStartup(nullptr); }, true, "Parameter is invalided"},
    {"DisableName", &kDisable, [] { return DisableLogonStartup(L"Quillon"); }, false,
     "The function is unsupported for this OS"},
    {"DisableNameWhileBusy", &kDisable, [] { return DisableLogonStartup(L"Quillon"); }, true,
     "The function is unsupported for this OS"},
    {"EnableNullName", &kEnable, [] { return EnableLogonStartup(nullptr, L"a", L"d", kTrayPath, 1); }, true,
     "Parameter is invalided"},
    {"EnableNullPath", &kEnable, [] { return EnableLogonStartup(L"Ventrel Lumora", L"a", L"d", nullptr, 1); }, true,
     "Parameter is invalided"},
    {"EnableAll", &kEnable, [] { return EnableLogonStartup(L"Ventrel Lumora", L"a", L"d", kTrayPath, 1); }, false,
     "The function is unsupported for this OS"},
    {"EnableAllWhileBusy", &kEnable, [] { return EnableLogonStartup(L"Ventrel Lumora", nullptr, nullptr, kTrayPath, 0); },
     true, "The function is unsupported for this OS"},
};

// Not LogonStartFixture: no apartment and no fake class are needed because no worker may start;
// the recording platform alone is enough to log any CreateThread or COM call.
class RefusalUnderWindowsXp : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override
    {
        platform_.reset(new RecordingPlatform(recorder_));
        ClearTraceLines();
    }
    void TearDown() override
    {
        platform_.reset();
        // FillParams may have left a made-up handle here, and clearing it keeps the next test from
        // looking busy.
        LogonStartParams.hWorkerThread = nullptr;
    }
    fake_task_scheduler::CallRecorder recorder_;
    std::unique_ptr<RecordingPlatform> platform_;
};

TEST_P(RefusalUnderWindowsXp, ReturnsMinusOneAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    // The handle only has to be non-null to mark the module busy.
    FillParams(c.busy ? reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x4711)) : nullptr);
    ParamsSnapshot before = TakeParamsSnapshot();

    EXPECT_EQ(-1, c.call());

    // Exactly one trace line, e.g. "<LogonStart> DisableLogonStartup - Parameter is invalided" for
    // DisableNullName.
    EXPECT_EQ(std::vector<std::string>{TraceText(*c.entry, c.expectedText)}, TraceLines());
    EXPECT_TRUE(before == TakeParamsSnapshot()) << "LogonStartParams changed";
    // An empty log means neither CreateThread nor any COM call went through the recording
    // platform.
    EXPECT_EQ(std::vector<std::string>{}, recorder_.Calls()) << "no thread may start";
}

// Each test's name ends in its row's name, e.g.
// WindowsXp/RefusalUnderWindowsXp.ReturnsMinusOneAndChangesNothing/DisableNullName, so every row
// carries the WindowsXp part that the XP run selects.
INSTANTIATE_TEST_SUITE_P(WindowsXp, RefusalUnderWindowsXp, ::testing::ValuesIn(kRefusalCases),
                         RowName());

}  // namespace

// The application object's life inside one process: registration, the order
// in which AfxWinMain calls it, and the code it ends with.
#include "AfxWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestNames.h"

namespace {

// One row of the AfxWinMain table: what the two init steps return, an optional quit code that
// InitInstance posts, the steps expected in order, and AfxWinMain's expected return. The name and
// reason label the test and its trace.
struct Scenario {
    const char* name;
    const char* reason;
    BOOL initApplication;
    BOOL initInstance;
    WPARAM threadQuitCode;  // posted as a thread message by InitInstance, 0: none
    std::vector<std::string> calls;
    int exitCode;
};

// Records each overridden step in calls and forwards to CWinApp, so the test sees both the order
// and the real return values. It holds a reference to its row, which must outlive it.
class RecordingApp : public CWinApp {
public:
    explicit RecordingApp(const Scenario& scenario) : scenario_(scenario) {}

    BOOL InitApplication() override
    {
        calls.push_back("InitApplication");
        return scenario_.initApplication;
    }
    BOOL InitInstance() override
    {
        calls.push_back("InitInstance");
        // A message already waiting: the loop must take it before the quit.
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        // The row's quit is posted after WM_APP and before the quit that Run posts, so the loop
        // ends with the row's code, 7 in the second row.
        if (scenario_.threadQuitCode != 0)
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, scenario_.threadQuitCode, 0);
        return scenario_.initInstance;
    }
    int Run() override
    {
        calls.push_back("Run");
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        calls.push_back("ExitInstance");
        return CWinApp::ExitInstance();
    }

    std::vector<std::string> calls;

private:
    const Scenario& scenario_;
};

// Empties this thread's queue so that a message left by one scenario cannot end the next
// scenario's loop early.
void DrainThreadQueue()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// A failed InitApplication returns -1 with no ExitInstance. A failed InitInstance returns what
// ExitInstance gives, 0 because no message was taken.
const Scenario kScenarios[] = {
    {"straight run ends with quit code 0", "the quit message that Run posts itself carries 0", TRUE, TRUE, 0,
     {"InitApplication", "InitInstance", "Run", "ExitInstance"}, 0},
    {"first quit message gives the exit code", "the application's quit message comes before Run's", TRUE, TRUE, 7,
     {"InitApplication", "InitInstance", "Run", "ExitInstance"}, 7},
    {"failed InitInstance ends through ExitInstance without Run",
     "a refused instance still ends through ExitInstance, with 0 before any quit message", TRUE, FALSE, 0,
     {"InitApplication", "InitInstance", "ExitInstance"}, 0},
    {"failed InitApplication ends at once", "no instance was started, so none is ended", FALSE, TRUE, 0,
     {"InitApplication"}, -1},
};

class AfxWinMainOrder : public testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { DrainThreadQueue(); }
    void TearDown() override { DrainThreadQueue(); }
};

TEST_P(AfxWinMainOrder, CallsTheApplicationInOrderAndReturnsItsCode)
{
    const Scenario& scenario = GetParam();
    SCOPED_TRACE(scenario.reason);
    // Constructing the app registers it, so AfxWinMain finds it. Its destructor unregisters it
    // when the test body ends.
    RecordingApp app(scenario);
    ASSERT_EQ(&app, AfxGetApp());

    // Runs the whole start-up on this thread's own queue, which SetUp has emptied.
    int exitCode = AfxWinMain(GetModuleHandleW(nullptr));

    EXPECT_EQ(scenario.calls, app.calls);
    EXPECT_EQ(scenario.exitCode, exitCode);
    EXPECT_EQ(GetModuleHandleW(nullptr), app.m_hInstance) << "recorded before InitApplication";
    // Run's own quit message comes after what was waiting; a quit message
    // posted earlier by the application ends the loop wherever it stands.
    if (std::find(app.calls.begin(), app.calls.end(), "Run") != app.calls.end() && scenario.threadQuitCode == 0) {
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE))
            << "Run must take the waiting message before it ends";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AfxWinMainOrder, testing::ValuesIn(kScenarios), testing_support::RowName());

// No application object is alive here, so AfxWinMain returns -1 at its first check without calling
// anything.
TEST(AfxWinMain, WithoutAnApplicationObjectReturnsMinusOne)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    EXPECT_EQ(-1, AfxWinMain(GetModuleHandleW(nullptr)));
}

TEST(CWinApp, RegistersItselfWhileItLives)
{
    EXPECT_EQ(nullptr, AfxGetApp());
    {
        // A default-constructed application has no main window and no name, and its command line
        // reads as empty text.
        CWinApp app;
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(nullptr, app.m_pMainWnd);
        EXPECT_EQ(nullptr, app.m_pszAppName);
        EXPECT_STREQ(L"", app.m_lpCmdLine);
    }
    EXPECT_EQ(nullptr, AfxGetApp());
}

TEST(CWinApp, BaseInitInstanceAndExitInstanceBeforeAnyMessage)
{
    CWinApp app;
    EXPECT_TRUE(app.InitApplication());
    EXPECT_TRUE(app.InitInstance());
    // With no message taken yet, ExitInstance gives 0.
    EXPECT_EQ(0, app.ExitInstance());
}

TEST(AfxWinInit, RecordsItsArgumentsInTheApplicationObject)
{
    CWinApp app;
    const wchar_t* tail = L"/qn TARGETDIR=\"C:\\a b\"";
    HINSTANCE instance = GetModuleHandleW(nullptr);
    EXPECT_TRUE(AfxWinInit(instance, tail, SW_HIDE));
    EXPECT_EQ(instance, app.m_hInstance);
    EXPECT_EQ(tail, app.m_lpCmdLine) << "the tail is used as it is, not copied or changed";
    EXPECT_EQ(SW_HIDE, app.m_nCmdShow);
}

// The error mode set before AfxWinInit and the mode expected after it.
struct ErrorModeRow {
    const char* name;
    const char* reason;
    UINT before;
    UINT after;
};

class AfxWinInitErrorMode : public testing::TestWithParam<ErrorModeRow> {
protected:
    // The error mode belongs to the whole process, so it is saved and restored to keep one row
    // from changing the next row or later tests.
    void SetUp() override { saved_ = SetErrorMode(0); }
    void TearDown() override { SetErrorMode(saved_); }
    UINT saved_ = 0;
};

TEST_P(AfxWinInitErrorMode, AddsTheTwoBitsAndKeepsTheOthers)
{
    const ErrorModeRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    SetErrorMode(row.before);
    // AfxWinInit ORs the two bits into the current mode. For example, SEM_NOGPFAULTERRORBOX alone
    // becomes all three bits.
    AfxWinInit(GetModuleHandleW(nullptr), L"", SW_SHOWDEFAULT);
    EXPECT_EQ(row.after, GetErrorMode());
}

const ErrorModeRow kErrorModes[] = {
    {"from none", "the two bits are added", 0, SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX},
    {"keeps no gp fault box", "a bit that was set before stays set", SEM_NOGPFAULTERRORBOX,
     SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX},
    {"already set", "bits that are set already stay as they are", SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX,
     SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX},
};

INSTANTIATE_TEST_SUITE_P(Rows, AfxWinInitErrorMode, testing::ValuesIn(kErrorModes), testing_support::RowName());

}  // namespace

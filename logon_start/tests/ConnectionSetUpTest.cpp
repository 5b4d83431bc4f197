// The connection set-up that both workers run: its calls and arguments, the
// COM states it accepts, and each of its exits.
#include "LogonStartFixture.h"

namespace {

class ConnectionSetUp : public LogonStartFixture, public ::testing::WithParamInterface<const EntryPoint*> {
protected:
    const EntryPoint& entry() const { return *GetParam(); }
    // The line that shows the worker went on to its own work.
    std::string WorkLine() const
    {
        return GetParam() == &kDisable ? "ITaskFolder::DeleteTask(" : "ITaskFolder::RegisterTaskDefinition(";
    }
};

TEST_P(ConnectionSetUp, MakesItsCallsInOrderWithTheirArguments)
{
    EXPECT_EQ(0, entry().call());

    std::vector<std::string> calls = Calls();
    std::vector<std::string> expected = SetUpLines(entry());
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected.size())));
    EXPECT_EQ(kCoUninitializeLine, calls.back());
    EXPECT_EQ(1, CountLines(calls, kCoUninitializeLine));
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

TEST_P(ConnectionSetUp, AcceptsComSecurityThatIsAlreadySet)
{
    // What Windows answers once the process's security is set. Wine 8 answers
    // S_OK to every call, so the answer is made here.
    RecordingPlatform::answers().coInitializeSecurity = [] { return RPC_E_TOO_LATE; };

    EXPECT_EQ(0, entry().call());

    std::vector<std::string> calls = Calls();
    EXPECT_EQ(1, CountLines(calls, kCoInitializeSecurityLine));
    EXPECT_TRUE(HasLineStartingWith(calls, WorkLine()));
    EXPECT_EQ(kCoUninitializeLine, calls.back());
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

TEST_P(ConnectionSetUp, ComAlreadyInitialisedOnTheThreadSkipsSecurityAndOwesNoUninitialize)
{
    // Someone else initialised COM on the thread: CoInitializeEx says S_FALSE.
    RecordingPlatform::answers().coInitializeEx = [] {
        RecordingPlatform::real().CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        return S_FALSE;
    };

    EXPECT_EQ(0, entry().call());

    std::vector<std::string> calls = Calls();
    EXPECT_EQ(0, CountLines(calls, kCoInitializeSecurityLine));
    EXPECT_EQ(0, CountLines(calls, kCoUninitializeLine));
    EXPECT_EQ(kCoCreateInstanceLine, calls.at(2));
    EXPECT_TRUE(HasLineStartingWith(calls, WorkLine()));
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

TEST_P(ConnectionSetUp, ComInAnotherApartmentGoesOnAndOwesOneUninitialize)
{
    // The thread was initialised in another mode: RPC_E_CHANGED_MODE. The
    // real initialisation below is what the owed CoUninitialize undoes.
    RecordingPlatform::answers().coInitializeEx = [] {
        RecordingPlatform::real().CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        return RPC_E_CHANGED_MODE;
    };

    EXPECT_EQ(0, entry().call());

    std::vector<std::string> calls = Calls();
    EXPECT_EQ(1, CountLines(calls, kCoInitializeSecurityLine));
    EXPECT_EQ(1, CountLines(calls, kCoUninitializeLine));
    EXPECT_EQ(kCoUninitializeLine, calls.back());
    EXPECT_TRUE(HasLineStartingWith(calls, WorkLine()));
}

// A folder that GetFolder hands back counts as opened, even with a failure.
TEST_P(ConnectionSetUp, RootFolderHandedBackWithAFailureCountsAsOpened)
{
    recorder_.Inject("ITaskService::GetFolder", E_FAIL, fake_task_scheduler::HandBack::Always);

    EXPECT_EQ(0, entry().call());

    EXPECT_TRUE(HasLineStartingWith(Calls(), WorkLine()));
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, ConnectionSetUp, ::testing::Values(&kDisable, &kEnable),
                         RowName());

// Each exit of the set-up: the failing HRESULT is returned after its trace,
// what was acquired is released and CoInitializeEx is balanced.
struct ExitCase {
    const char* name;
    void (*provoke)(fake_task_scheduler::CallRecorder&);
    HRESULT expectedResult;
    const char* expectedTrace;              // after "<LogonStart> <entry> - "
    std::vector<std::string> expectedCalls;  // after CreateThread
};

const std::string kConnect = "ITaskService::Connect(VT_EMPTY, VT_EMPTY, VT_EMPTY, VT_EMPTY)";
const std::string kGetFolder = "ITaskService::GetFolder(\"\\\")";

const ExitCase kExitCases[] = {
    {"CoInitializeExFails",
     [](fake_task_scheduler::CallRecorder&) {
         RecordingPlatform::answers().coInitializeEx = [] { return E_OUTOFMEMORY; };
     },
     E_OUTOFMEMORY, "CoInitializeEx failed: 8007000e", {kCoInitializeExLine}},
    {"CoInitializeSecurityFails",
     [](fake_task_scheduler::CallRecorder&) {
         RecordingPlatform::answers().coInitializeSecurity = [] { return E_ACCESSDENIED; };
     },
     E_ACCESSDENIED, "CoInitializeSecurity failed: 80070005",
     {kCoInitializeExLine, kCoInitializeSecurityLine, kCoUninitializeLine}},
    {"ServiceCannotBeCreated",
     [](fake_task_scheduler::CallRecorder& r) { r.Inject("IClassFactory::CreateInstance", REGDB_E_CLASSNOTREG); },
     REGDB_E_CLASSNOTREG, "Failed to CoCreate an instance of the TaskService class: 80040154",
     {kCoInitializeExLine, kCoInitializeSecurityLine, kCoCreateInstanceLine, kCoUninitializeLine}},
    {"ConnectFails",
     [](fake_task_scheduler::CallRecorder& r) {
         r.Inject("ITaskService::Connect", HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE));
     },
     HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), "ITaskService::Connect failed: 800706ba",
     {kCoInitializeExLine, kCoInitializeSecurityLine, kCoCreateInstanceLine, kConnect, "ITaskService released",
      kCoUninitializeLine}},
    {"GetFolderFails",
     [](fake_task_scheduler::CallRecorder& r) {
         r.Inject("ITaskService::GetFolder", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
     },
     HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "Cannot get Root Folder pointer: 80070002",
     {kCoInitializeExLine, kCoInitializeSecurityLine, kCoCreateInstanceLine, kConnect, kGetFolder,
      "ITaskService released", kCoUninitializeLine}},
    // The test is on the folder alone: none handed back ends the worker
    // even though GetFolder succeeded, and the call reports a failure, not
    // GetFolder's S_OK.
    {"GetFolderSucceedsWithoutAFolder",
     [](fake_task_scheduler::CallRecorder& r) {
         r.Inject("ITaskService::GetFolder", S_OK, fake_task_scheduler::HandBack::Never);
     },
     E_POINTER, "Cannot get Root Folder pointer: 80004003",
     {kCoInitializeExLine, kCoInitializeSecurityLine, kCoCreateInstanceLine, kConnect, kGetFolder,
      "ITaskService released", kCoUninitializeLine}},
};

class ConnectionSetUpExit : public LogonStartFixture,
                            public ::testing::WithParamInterface<std::tuple<const EntryPoint*, ExitCase>> {};

TEST_P(ConnectionSetUpExit, ReturnsTheFailureAndReleasesWhatItHolds)
{
    const EntryPoint& entry = *std::get<0>(GetParam());
    const ExitCase& c = std::get<1>(GetParam());
    c.provoke(recorder_);

    EXPECT_EQ(c.expectedResult, entry.call());

    std::vector<std::string> expected = {CreateThreadLine(entry.workerName)};
    expected.insert(expected.end(), c.expectedCalls.begin(), c.expectedCalls.end());
    EXPECT_EQ(expected, Calls());
    EXPECT_EQ(std::vector<std::string>{TraceText(entry, c.expectedTrace)}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionSetUpExit,
                         ::testing::Combine(::testing::Values(&kDisable, &kEnable), ::testing::ValuesIn(kExitCases)),
                         RowName());

}  // namespace

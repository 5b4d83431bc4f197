// The protocol both entry points share: refusals in their order, the state
// a call leaves behind, and a worker thread that cannot be started.
#include "FakeTaskSchedulerTest.h"

namespace {

// A handle that only says "busy": a refused call never waits on it.
HANDLE const kBusy = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x4711));

struct RefusalCase {
    const char* name;
    const EntryPoint* entry;
    int (*call)();
    HANDLE workerThread;    // what hWorkerThread holds before the call
    const char* expectedText;
};

const RefusalCase kRefusalCases[] = {
    {"DisableNullNameWhileBusy", &kDisable, [] { return DisableLogonStartup(nullptr); }, kBusy,
     "Parameter is invalided"},
    {"DisableNullNameWhenIdle", &kDisable, [] { return DisableLogonStartup(nullptr); }, nullptr,
     "Parameter is invalided"},
    {"DisableBusy", &kDisable, [] { return DisableLogonStartup(L"Quillon"); }, kBusy,
     "The module is busy in handling other request"},
    {"EnableNullNameWhileBusy", &kEnable,
     [] { return EnableLogonStartup(nullptr, L"a", L"d", kTrayPath, 1); }, kBusy, "Parameter is invalided"},
    {"EnableNullPathWhileBusy", &kEnable,
     [] { return EnableLogonStartup(L"Ventrel Lumora", L"a", L"d", nullptr, 1); }, kBusy, "Parameter is invalided"},
    {"EnableBothNullWhenIdle", &kEnable, [] { return EnableLogonStartup(nullptr, nullptr, nullptr, nullptr, 0); },
     nullptr, "Parameter is invalided"},
    {"EnableBusy", &kEnable, [] { return EnableLogonStartup(L"Ventrel Lumora", L"a", L"d", kTrayPath, 0); }, kBusy,
     "The module is busy in handling other request"},
};

class Refusal : public FakeTaskSchedulerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ReturnsMinusOneAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    FillParams(c.workerThread);
    ParamsSnapshot before = TakeParamsSnapshot();

    EXPECT_EQ(-1, c.call());

    EXPECT_EQ(std::vector<std::string>{TraceText(*c.entry, c.expectedText)}, TraceLines());
    EXPECT_TRUE(before == TakeParamsSnapshot()) << "LogonStartParams changed";
    EXPECT_EQ(std::vector<std::string>{}, Calls()) << "no thread may start";
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, ::testing::ValuesIn(kRefusalCases),
                         RowName());

using CallProtocol = FakeTaskSchedulerTest;

TEST_F(CallProtocol, DisableStoresTheNameAloneAndEndsIdle)
{
    FillParams(nullptr);
    ParamsSnapshot before = TakeParamsSnapshot();
    const wchar_t name[] = L"Quillon";

    EXPECT_EQ(0, DisableLogonStartup(name));

    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
    EXPECT_EQ(name, LogonStartParams.szTaskName);
    EXPECT_EQ(before.szAuthor, LogonStartParams.szAuthor);
    EXPECT_EQ(before.szDescription, LogonStartParams.szDescription);
    EXPECT_EQ(before.szExecutablePath, LogonStartParams.szExecutablePath);
    EXPECT_EQ(before.bParallelInstances, LogonStartParams.bParallelInstances);
    EXPECT_EQ(CreateThreadLine("DisableLogonStartupWorker"), Calls().front());
}

TEST_F(CallProtocol, EnableStoresAllItsParametersNullsIncludedAndEndsIdle)
{
    FillParams(nullptr);
    const wchar_t name[] = L"Ventrel Lumora";

    EXPECT_EQ(0, EnableLogonStartup(name, nullptr, nullptr, kTrayPath, 0));

    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
    EXPECT_EQ(name, LogonStartParams.szTaskName);
    EXPECT_EQ(nullptr, LogonStartParams.szAuthor);
    EXPECT_EQ(nullptr, LogonStartParams.szDescription);
    EXPECT_EQ(kTrayPath, LogonStartParams.szExecutablePath);
    EXPECT_EQ(0, LogonStartParams.bParallelInstances);
    EXPECT_EQ(std::wstring(), LogonStartParams.szArguments);
    EXPECT_EQ(CreateThreadLine("EnableLogonStartupWorker"), Calls().front());
}

TEST_F(CallProtocol, CallsOneAfterAnotherAreNotRefused)
{
    EXPECT_EQ(0, kEnable.call());
    EXPECT_EQ(0, kDisable.call());
    EXPECT_EQ(0, kDisable.call());
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
}

// A thread that cannot be started did no work: the call says so with the
// thread-creation error rather than 0, and the module stays idle.
class WorkerThreadCannotStart : public FakeTaskSchedulerTest, public ::testing::WithParamInterface<const EntryPoint*> {};

TEST_P(WorkerThreadCannotStart, ReturnsTheCreationErrorAndStaysIdle)
{
    RecordingPlatform::answers().createThread = []() -> HANDLE {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    };

    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY), GetParam()->call());

    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
    EXPECT_EQ(std::vector<std::string>{CreateThreadLine(GetParam()->workerName)}, Calls());
    // The next call finds the module idle and does its work.
    RecordingPlatform::answers().createThread = nullptr;
    EXPECT_EQ(0, GetParam()->call());
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, WorkerThreadCannotStart, ::testing::Values(&kDisable, &kEnable),
                         RowName());

}  // namespace

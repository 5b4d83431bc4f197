// The protocol both entry points share: refusals in their order, the state
// a call leaves behind, and a worker thread that cannot be started.
#include "LogonStartFixture.h"

#include <winternl.h>

#include <algorithm>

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

class Refusal : public LogonStartFixture, public ::testing::WithParamInterface<RefusalCase> {};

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

using CallProtocol = LogonStartFixture;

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

// The handles this process holds, from the system's list of handles:
// GetProcessHandleCount always reports 0 under Wine 8.
bool CountOwnHandles(ULONG* count)
{
    constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
    std::vector<BYTE> buffer(64 * 1024);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) == kInfoLengthMismatch)
        buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
    if (!NT_SUCCESS(status))
        return false;
    const auto* list = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    *count = 0;
    for (ULONG i = 0; i < list->Count; ++i)
        if (list->Handle[i].OwnerPid == GetCurrentProcessId())
            ++*count;
    return *count > 0;
}

// The worker thread's handle is closed once its exit code is read.
TEST_F(CallProtocol, CallsLeaveNoHandleOpen)
{
    // The first calls of a process open what COM keeps for it.
    ASSERT_EQ(0, kDisable.call());
    ASSERT_EQ(0, kEnable.call());
    ULONG before = 0;
    ASSERT_TRUE(CountOwnHandles(&before));

    EXPECT_EQ(0, kDisable.call());
    EXPECT_EQ(0, kEnable.call());

    ULONG after = 0;
    ASSERT_TRUE(CountOwnHandles(&after));
    EXPECT_EQ(before, after);
}

// A thread that cannot be started did no work: the call says so with the
// thread-creation error rather than 0, or with E_FAIL when that error is 0,
// and the module stays idle.
struct ThreadStartFailure {
    const char* name;
    DWORD lastError;  // what the failing CreateThread leaves
    int expected;
};

const ThreadStartFailure kThreadStartFailures[] = {
    {"OutOfMemory", ERROR_NOT_ENOUGH_MEMORY, HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY)},
    {"NoLastError", ERROR_SUCCESS, E_FAIL},
};

class WorkerThreadCannotStart
    : public LogonStartFixture,
      public ::testing::WithParamInterface<std::tuple<const EntryPoint*, ThreadStartFailure>> {};

TEST_P(WorkerThreadCannotStart, ReturnsTheCreationErrorAndStaysIdle)
{
    const EntryPoint& entry = *std::get<0>(GetParam());
    const ThreadStartFailure& failure = std::get<1>(GetParam());
    RecordingPlatform::answers().createThread = [&failure]() -> HANDLE {
        SetLastError(failure.lastError);
        return nullptr;
    };

    EXPECT_EQ(failure.expected, entry.call());

    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
    EXPECT_EQ(std::vector<std::string>{CreateThreadLine(entry.workerName)}, Calls());
    // The next call finds the module idle and does its work.
    RecordingPlatform::answers().createThread = nullptr;
    EXPECT_EQ(0, entry.call());
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, WorkerThreadCannotStart,
                         ::testing::Combine(::testing::Values(&kDisable, &kEnable),
                                            ::testing::ValuesIn(kThreadStartFailures)),
                         RowName());

}  // namespace

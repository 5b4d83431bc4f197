#pragma once
// What the tests of the module share: a fixture that puts the recording fake
// in place of the Task Scheduler and logs the module's platform calls into
// the same log, and the two entry points as table rows.
#include "FakeTaskScheduler.h"
#include "LogonStart.h"
#include "CallProtocol.h"
#include "RecordingPlatform.h"
#include "RecordingTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// The fixture's thread stays in the multithreaded apartment for the whole
// test, so the fake class it registers is what the module's worker creates.
class FakeTaskSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Calls() const { return recorder_.Calls(); }

    fake_task_scheduler::CallRecorder recorder_;
    std::unique_ptr<fake_task_scheduler::ScopedFakeTaskSchedulerClass> fakeClass_;
    std::unique_ptr<RecordingPlatform> platform_;
    bool comInitialized_ = false;
};

// An entry point called with ordinary arguments.
struct EntryPoint {
    const char* name;        // as in its trace texts
    const char* workerName;  // as CreateThreadLine() writes it
    int (*call)();
};
extern const EntryPoint kDisable;  // DisableLogonStartup(L"Quillon")
extern const EntryPoint kEnable;   // EnableLogonStartup(L"Ventrel Lumora", L"Ostrova Computer Inc.", nullptr, kTrayPath, 1)
extern const wchar_t kTrayPath[];

// Names each row of a table after its name field (and a combined row
// after both of its parts).
template <typename Row>
std::string NameOf(const Row& row)
{
    return row.name;
}
inline std::string NameOf(const EntryPoint* entry)
{
    return entry->name;
}
template <typename First, typename Second>
std::string NameOf(const std::tuple<First, Second>& row)
{
    return NameOf(std::get<0>(row)) + "_" + NameOf(std::get<1>(row));
}
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return NameOf(row.param);
    }
};

// "<LogonStart> <entry> - <text>"
std::string TraceText(const EntryPoint& entry, const std::string& text);

// The set-up's lines as the platform wrappers and the fake log them, from
// the worker's start to the opened root folder.
std::vector<std::string> SetUpLines(const EntryPoint& entry);

// Lines from the first one that starts with `start` to the end (empty when
// there is none).
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& start);
int CountLines(const std::vector<std::string>& lines, const std::string& line);
bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start);

// The local name of the Administrators group, found independently of the
// module (CreateWellKnownSid and LookupAccountSidW).
std::wstring AdministratorsGroupName();

// All fields of LogonStartParams, to see that a call left them alone.
struct ParamsSnapshot {
    HANDLE hWorkerThread;
    const wchar_t* szTaskName;
    const wchar_t* szAuthor;
    const wchar_t* szDescription;
    const wchar_t* szExecutablePath;
    int bParallelInstances;
    std::wstring szArguments;
    bool operator==(const ParamsSnapshot& other) const;
};
ParamsSnapshot TakeParamsSnapshot();
// Puts recognisable values in every field but szArguments.
void FillParams(HANDLE workerThread);

#pragma once
// The module's fixture, which puts the recording fake in place of the Task
// Scheduler and logs the module's platform calls into the same log, and
// what its tests share: the two entry points as table rows, the names of
// the rows, and the lines they expect.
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

#include "ComApartment.h"
#include "SystemNames.h"
#include "TestNames.h"

// The fixture's thread stays in the multithreaded apartment for the whole
// test, so the fake class it registers is what the module's worker creates.
class LogonStartFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Calls() const { return recorder_.Calls(); }

    testing_support::ComApartment apartment_{COINIT_MULTITHREADED};
    fake_task_scheduler::CallRecorder recorder_;
    std::unique_ptr<fake_task_scheduler::ScopedFakeTaskSchedulerClass> fakeClass_;
    std::unique_ptr<RecordingPlatform> platform_;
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

// The module's rows are named by testing_support::RowName: a row after its
// name field, an entry point after its name, and a combined row after both
// of its parts.
using testing_support::RowName;
inline std::string NameOf(const EntryPoint* entry)
{
    return entry->name;
}
template <typename First, typename Second>
std::string NameOf(const std::tuple<First, Second>& row)
{
    using testing_support::NameOf;
    return NameOf(std::get<0>(row)) + "_" + NameOf(std::get<1>(row));
}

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
// module.
using testing_support::AdministratorsGroupName;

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

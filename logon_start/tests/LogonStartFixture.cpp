/*
 * Sets up and tears down the module's test fixture, and defines what its tests share: the two
 * entry points as table rows, the trace-text format, the set-up lines each worker logs, searches
 * over the call log, and a snapshot of LogonStartParams. SetUp works in a fixed order: the
 * apartment first, then the fake class and the recording platform on the one recorder_, so that
 * the fake's calls and the platform calls land in a single log in the order they happen.
 */
#include "LogonStartFixture.h"

#include <windows.h>

void LogonStartFixture::SetUp()
{
    ASSERT_EQ(S_OK, apartment_.result());
    fakeClass_ = std::make_unique<fake_task_scheduler::ScopedFakeTaskSchedulerClass>(recorder_);
    ASSERT_EQ(S_OK, fakeClass_->result());
    platform_ = std::make_unique<RecordingPlatform>(recorder_);
    // Trace lines are kept in one list for the whole program, so clearing them here keeps an
    // earlier test's lines out of this test's TraceLines().
    ClearTraceLines();
    // A non-null handle here marks the module as busy, so every test starts idle.
    LogonStartParams.hWorkerThread = nullptr;
}

void LogonStartFixture::TearDown()
{
    // Detaches the trace from recorder_, which dies with the fixture; a trace line after this goes
    // only into TraceLines().
    LogTraceLinesInto(nullptr);
    // Puts the real platform table back before the fake class goes, the reverse of SetUp.
    platform_.reset();
    fakeClass_.reset();
    LogonStartParams.hWorkerThread = nullptr;
}

const wchar_t kTrayPath[] = L"C:\\Program Files\\Ventrel\\Quillon.exe";

const EntryPoint kDisable = {"DisableLogonStartup", "DisableLogonStartupWorker",
                             [] { return DisableLogonStartup(L"Quillon"); }};
const EntryPoint kEnable = {"EnableLogonStartup", "EnableLogonStartupWorker", [] {
                                return EnableLogonStartup(L"Ventrel Lumora", L"Ostrova Computer Inc.", nullptr,
                                                          kTrayPath, 1);
                            }};

std::string TraceText(const EntryPoint& entry, const std::string& text)
{
    return std::string("<LogonStart> ") + entry.name + " - " + text;
}

std::vector<std::string> SetUpLines(const EntryPoint& entry)
{
    return {CreateThreadLine(entry.workerName),
            kCoInitializeExLine,
            kCoInitializeSecurityLine,
            kCoCreateInstanceLine,
            "ITaskService::Connect(VT_EMPTY, VT_EMPTY, VT_EMPTY, VT_EMPTY)",
            "ITaskService::GetFolder(\"\\\")"};
}

std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& start)
{
    // Prefix match: with start "ITaskService::GetFolder(" the line ITaskService::GetFolder("\")
    // matches, and the copy begins there.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, start.size(), start) == 0)
            return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
    return {};
}

int CountLines(const std::vector<std::string>& lines, const std::string& line)
{
    int count = 0;
    for (const std::string& each : lines)
        if (each == line)
            ++count;
    return count;
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    return !LinesFrom(lines, start).empty();
}

bool ParamsSnapshot::operator==(const ParamsSnapshot& other) const
{
    // The text fields compare by pointer, not by contents, so a call that put the same text in
    // another buffer counts as a change; only szArguments compares by contents.
    return hWorkerThread == other.hWorkerThread && szTaskName == other.szTaskName && szAuthor == other.szAuthor &&
           szDescription == other.szDescription && szExecutablePath == other.szExecutablePath &&
           bParallelInstances == other.bParallelInstances && szArguments == other.szArguments;
}

ParamsSnapshot TakeParamsSnapshot()
{
    const LogonStartParamsRecord& p = LogonStartParams;
    return {p.hWorkerThread, p.szTaskName, p.szAuthor, p.szDescription, p.szExecutablePath, p.bParallelInstances,
            p.szArguments};
}

void FillParams(HANDLE workerThread)
{
    // Static arrays keep the same addresses on every call and outlive it, which the pointer
    // comparison in ParamsSnapshot needs.
    static const wchar_t kEarlierTask[] = L"earlier task";
    static const wchar_t kEarlierAuthor[] = L"earlier author";
    static const wchar_t kEarlierDescription[] = L"earlier description";
    static const wchar_t kEarlierPath[] = L"earlier path";
    LogonStartParams.hWorkerThread = workerThread;
    LogonStartParams.szTaskName = kEarlierTask;
    LogonStartParams.szAuthor = kEarlierAuthor;
    LogonStartParams.szDescription = kEarlierDescription;
    LogonStartParams.szExecutablePath = kEarlierPath;
    LogonStartParams.bParallelInstances = 42;
}

#include "KillProcesses.h"

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DebugOutput.h"
#include "ImportPatch.h"
#include "ListEntryRow.h"
#include "ScratchFiles.h"
#include "StandInControl.h"
#include "TestNames.h"

namespace {

constexpr DWORD kReadyWaitMs = 15000;
constexpr DWORD kExitWaitMs = 10000;
// A process that was not terminated is still running this long after the
// call returned.
constexpr DWORD kStillRunningMs = 500;

std::string Line(const std::string& message) { return "<Quillon><Pakwell> " + message; }
std::string PidLine(const std::string& name, DWORD processId)
{
    return Line(name + "  (PID: " + std::to_string(processId) + ")\n");
}

size_t CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, start.size(), start) == 0;
    }));
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Position of each process identifier in the order EnumProcesses gives.
size_t EnumerationIndex(DWORD processId)
{
    std::vector<DWORD> ids(4096);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes))
        return SIZE_MAX;
    ids.resize(bytes / sizeof(DWORD));
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), processId) - ids.begin());
}

class KillProcessesTest : public testing::Test {
protected:
    // Starts the stand-in as fileName, running until terminated, and waits
    // until it runs (before that its module list cannot be read). Each
    // copy gets a folder of its own, so names that differ only in letter
    // case stay apart.
    stand_in::Process& StartTray(const std::wstring& fileName, bool suspended = false)
    {
        std::wstring subfolder = folder_ / (L"p" + std::to_wstring(++copies_));
        CreateDirectoryW(subfolder.c_str(), nullptr);
        std::wstring exe = stand_in::CopyStandInAs(subfolder, fileName);
        EXPECT_FALSE(exe.empty());
        stand_in::NamedEvent ready(L"tray-ready");
        processes_.push_back(std::make_unique<stand_in::Process>());
        stand_in::Process& process = *processes_.back();
        EXPECT_TRUE(process.Start(exe, L"--forever --ready-event " + ready.Name(), suspended ? CREATE_SUSPENDED : 0));
        if (!suspended) {
            EXPECT_TRUE(ready.Wait(kReadyWaitMs));
        }
        return process;
    }

    // Two running copies named fileName: first the one that EnumProcesses
    // gives first, which is the one KillProcesses comes to first.
    std::pair<stand_in::Process&, stand_in::Process&> StartTwoTraysInEnumerationOrder(const std::wstring& fileName)
    {
        stand_in::Process& a = StartTray(fileName);
        stand_in::Process& b = StartTray(fileName);
        if (EnumerationIndex(a.Id()) < EnumerationIndex(b.Id()))
            return {a, b};
        return {b, a};
    }

    scratch::Folder folder_{L"KillProcesses"};
    int copies_ = 0;
    std::vector<std::unique_ptr<stand_in::Process>> processes_;  // ended before the folder goes
    testing_support::DebugOutputCapture capture_;
};

TEST_F(KillProcessesTest, TerminatesTrayProgramWhoseNameDiffersInCaseAndTracesIt)
{
    stand_in::Process& tray = StartTray(L"QUILLON.EXE");
    capture_.Clear();

    KillProcesses(L"Quillon.exe");

    ASSERT_TRUE(tray.WaitForExit(kExitWaitMs));
    EXPECT_EQ(0u, tray.ExitCode());
    auto lines = capture_.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Line("Original input list: Quillon.exe\n"), lines[0]);
    EXPECT_EQ(Line("Input list of process to be killed: quillon.exe\n"), lines[1]);
    const size_t last = lines.size() - 1;
    EXPECT_EQ(PidLine("QUILLON.EXE", tray.Id()), lines[last - 2]);
    EXPECT_EQ(Line("Found quillon.exe\n"), lines[last - 1]);
    EXPECT_EQ(Line("Terminated quillon.exe\n"), lines[last]);
    for (size_t i = 2; i < last - 2; ++i)
        EXPECT_NE(std::string::npos, lines[i].find("  (PID: ")) << "only processes examined before it: " << lines[i];
}

TEST_F(KillProcessesTest, NamesThatOnlyOverlapTheListAreLeftRunning)
{
    stand_in::Process& on = StartTray(L"on.exe");
    stand_in::Process& myQuillon = StartTray(L"myquillon.exe");
    capture_.Clear();

    KillProcesses(L"Quillon.exe");

    EXPECT_FALSE(on.WaitForExit(kStillRunningMs));
    EXPECT_FALSE(myQuillon.WaitForExit(0));
    auto lines = capture_.Lines();
    // Both were examined, and neither was taken for the tray program.
    EXPECT_LT(IndexOf(lines, PidLine("on.exe", on.Id())), lines.size());
    EXPECT_LT(IndexOf(lines, PidLine("myquillon.exe", myQuillon.Id())), lines.size());
    EXPECT_EQ(0u, CountLinesStartingWith(lines, Line("Found ")));
    EXPECT_EQ(0u, CountLinesStartingWith(lines, Line("Terminated ")));
}

// A running program and a list: KillProcesses terminates the program when
// its name is a whole entry of the list, letter case of A to Z aside.
const ListEntryRow kListEntryRows[] = {
    {"one of several names", "the name is one entry of a list that names others",
     L"Setup.exe; Quillon.exe,Launcher.exe", L"quillon.exe", true},
    {"last part of a quoted path", "the file name at the end of a path is an entry",
     L"\"C:\\Program Files\\Ventrel Lumora\\Quillon.exe\"", L"Quillon.exe", true},
    {"list entry longer than the name", "the entry goes on after the name", L"Quillon.exe.bak", L"quillon.exe",
     false},
    {"name without its extension", "the entry is only the start of the name", L"Quillon", L"quillon.exe", false},
    {"accented capital in the list", "letter case is set aside for A to Z only", L"\u00c9b\u00e8ne.exe",
     L"\u00e9b\u00e8ne.exe", false},
    {"accented letters alike", "the same letters match, whatever they are", L"\u00e9b\u00e8ne.exe",
     L"\u00e9b\u00e8ne.exe", true},
};

class ListEntry : public KillProcessesTest, public testing::WithParamInterface<ListEntryRow> {};

TEST_P(ListEntry, AgainstARunningProgram)
{
    const ListEntryRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    stand_in::Process& program = StartTray(row.fileName);

    KillProcesses(row.list);

    if (row.whole) {
        ASSERT_TRUE(program.WaitForExit(kExitWaitMs));
        EXPECT_EQ(0u, program.ExitCode());
    } else {
        EXPECT_FALSE(program.WaitForExit(kStillRunningMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ListEntry, testing::ValuesIn(kListEntryRows), testing_support::RowName());

TEST_F(KillProcessesTest, OnlyTheFirstOfTwoInstancesInEnumerationOrderIsTerminated)
{
    auto [first, second] = StartTwoTraysInEnumerationOrder(L"Quillon.exe");
    capture_.Clear();

    KillProcesses(L"Quillon.exe");

    ASSERT_TRUE(first.WaitForExit(kExitWaitMs));
    EXPECT_EQ(0u, first.ExitCode());
    EXPECT_FALSE(second.WaitForExit(kStillRunningMs));
    auto lines = capture_.Lines();
    EXPECT_EQ(1u, CountLinesStartingWith(lines, Line("Found ")));
    EXPECT_EQ(Line("Terminated quillon.exe\n"), lines.back());
    // The scan ends at the termination: the second is never examined.
    EXPECT_EQ(lines.size(), IndexOf(lines, PidLine("Quillon.exe", second.Id())));
}

// Wine terminates every process that it lets a caller open with the right
// to terminate, so the failure is made in this program's own import of
// TerminateProcess, for one chosen process only.
DWORD g_refusedProcessId = 0;
void* g_realTerminateProcess = nullptr;

BOOL WINAPI RefusingTerminateProcess(HANDLE process, UINT exitCode)
{
    if (GetProcessId(process) == g_refusedProcessId) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return reinterpret_cast<decltype(&TerminateProcess)>(g_realTerminateProcess)(process, exitCode);
}

TEST_F(KillProcessesTest, FailedTerminationIsTracedAndTheScanGoesOn)
{
    auto [first, second] = StartTwoTraysInEnumerationOrder(L"Quillon.exe");
    capture_.Clear();
    {
        ImportPatch patch("KERNEL32.dll", "TerminateProcess", reinterpret_cast<void*>(&RefusingTerminateProcess));
        ASSERT_TRUE(patch.Applied());
        g_realTerminateProcess = patch.Original();
        g_refusedProcessId = first.Id();
        KillProcesses(L"Quillon.exe");
    }

    EXPECT_FALSE(first.WaitForExit(kStillRunningMs));
    ASSERT_TRUE(second.WaitForExit(kExitWaitMs));
    EXPECT_EQ(0u, second.ExitCode());
    auto lines = capture_.Lines();
    const size_t firstLine = IndexOf(lines, PidLine("Quillon.exe", first.Id()));
    ASSERT_LT(firstLine + 2, lines.size());
    EXPECT_EQ(Line("Found quillon.exe\n"), lines[firstLine + 1]);
    EXPECT_EQ(Line("Failed to terminate quillon.exe\n"), lines[firstLine + 2]);
    ASSERT_GE(lines.size(), firstLine + 6);
    const size_t last = lines.size() - 1;
    EXPECT_EQ(PidLine("Quillon.exe", second.Id()), lines[last - 2]);
    EXPECT_EQ(Line("Found quillon.exe\n"), lines[last - 1]);
    EXPECT_EQ(Line("Terminated quillon.exe\n"), lines[last]);
}

TEST_F(KillProcessesTest, ProcessWhoseNameCannotBeReadNeverMatches)
{
    // A process created suspended has no module list yet.
    stand_in::Process& suspended = StartTray(L"Quillon.exe", true);
    capture_.Clear();

    KillProcesses(L"<unknown>");

    EXPECT_FALSE(suspended.WaitForExit(kStillRunningMs));
    auto lines = capture_.Lines();
    EXPECT_LT(IndexOf(lines, PidLine("<unknown>", suspended.Id())), lines.size());
    EXPECT_EQ(0u, CountLinesStartingWith(lines, Line("Found ")));
}

TEST_F(KillProcessesTest, WithoutMemoryForTheListNothingIsTerminated)
{
    stand_in::Process& tray = StartTray(L"Quillon.exe");
    capture_.Clear();
    {
        NoHeapMemory noMemory;
        ASSERT_TRUE(noMemory.Applied());
        KillProcesses(L"Quillon.exe");
    }

    EXPECT_FALSE(tray.WaitForExit(kStillRunningMs));
    EXPECT_EQ(std::vector<std::string>{Line("Original input list: Quillon.exe\n")}, capture_.Lines());
}

}  // namespace

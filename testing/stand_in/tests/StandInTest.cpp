#include "StandInControl.h"

#include <gtest/gtest.h>

#include "ScratchFiles.h"
#include "TestNames.h"
#include "TextFiles.h"

namespace {

using stand_in::CopyStandInAs;
using stand_in::NamedEvent;
using stand_in::Process;
using testing_files::ReadTextFile;
using testing_files::Utf8;
using testing_files::WriteTextFile;

// Generous so that a loaded machine does not fail a test that only waits for an exit or a ready
// signal.
constexpr DWORD kLongWaitMs = 15000;

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = L"";
    // Longer class names are cut to 63 characters, which is enough for the exact comparison below.
    GetClassNameW(window, className, 64);
    if (owner == search->processId && lstrcmpW(className, L"QuillonStandInWindow") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Endings that need nothing from the test: the program ends by itself with
// its exit code and writes why.
struct EndingCase {
    const char* name;
    const wchar_t* fileName;   // the name the copy runs under
    const wchar_t* arguments;  // --marker follows them
    DWORD exitCode;
    const char* marker;
};

// The second row passes installer-style arguments the program does not know, to show they are
// ignored and it ends at once with the given code.
const EndingCase kEndings[] = {
    {"RunsForTheGivenTime", L"Quillon.exe", L"--run-ms 300 --exit-code 7", 7, "run-ms"},
    {"WithoutAnEndingItEndsAtOnceAndIgnoresUnknownArguments", L"uninstaller.exe",
     L"/uninstall {3F6B2D90-7C1E-4A58-B2E4-91D07A6C4F13} /qn --exit-code 4", 4, "at-once"},
};

class StandInEndingByItself : public ::testing::TestWithParam<EndingCase> {};

TEST_P(StandInEndingByItself, EndsWithItsExitCodeAndWritesWhy)
{
    const EndingCase& c = GetParam();
    scratch::Folder folder(L"StandIn");
    std::wstring exe = CopyStandInAs(folder.path(), c.fileName);
    ASSERT_FALSE(exe.empty());
    Process process;
    // The marker path is quoted because the scratch folder may contain spaces.
    ASSERT_TRUE(process.Start(exe, c.arguments + std::wstring(L" --marker \"") + (folder / L"marker.txt") + L"\""));
    ASSERT_TRUE(process.WaitForExit(kLongWaitMs));
    EXPECT_EQ(c.exitCode, process.ExitCode());
    EXPECT_EQ(c.marker, ReadTextFile(folder / L"marker.txt"));
}

INSTANTIATE_TEST_SUITE_P(Endings, StandInEndingByItself, ::testing::ValuesIn(kEndings), testing_support::RowName());

TEST(StandIn, HiddenWindowEndsItOnTheBroadcastCloseMessage)
{
    scratch::Folder folder(L"StandIn");
    std::wstring exe = CopyStandInAs(folder.path(), L"Quillon.exe");
    NamedEvent ready(L"stand-in-ready");
    Process process;
    ASSERT_TRUE(process.Start(exe, L"--close-window --exit-code 5 --ready-event " + ready.Name() + L" --marker \"" +
                                       (folder / L"marker.txt") + L"\""));
    // Waiting for the ready event first matters: before it the window may not exist yet and the
    // search below would find nothing.
    ASSERT_TRUE(ready.Wait(kLongWaitMs));

    // The window exists once the program is ready: top-level and hidden.
    WindowSearch search = {process.Id(), nullptr};
    EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(nullptr, search.found);
    EXPECT_FALSE(IsWindowVisible(search.found));
    EXPECT_TRUE(process.IsRunning());

    UINT closeMessage = RegisterWindowMessageW(L"Global\\VentrelQuillonCloseEvent");
    ASSERT_NE(0u, closeMessage);
    // HWND_BROADCAST posts to every top-level window, hidden ones included, so the test needs no
    // window handle to send it.
    ASSERT_TRUE(PostMessageW(HWND_BROADCAST, closeMessage, 0, 0));
    ASSERT_TRUE(process.WaitForExit(kLongWaitMs));
    EXPECT_EQ(5u, process.ExitCode());
    EXPECT_EQ("close-message", ReadTextFile(folder / L"marker.txt"));
}

TEST(StandIn, ForeverRunsUntilItsExitEventIsSet)
{
    scratch::Folder folder(L"StandIn");
    std::wstring exe = CopyStandInAs(folder.path(), L"forever.exe");
    NamedEvent ready(L"stand-in-ready");
    NamedEvent exit(L"stand-in-exit");
    Process process;
    ASSERT_TRUE(process.Start(exe, L"--forever --run-ms 10 --exit-code 9 --ready-event " + ready.Name() +
                                       L" --exit-event " + exit.Name() + L" --marker \"" + (folder / L"marker.txt") +
                                       L"\""));
    ASSERT_TRUE(ready.Wait(kLongWaitMs));
    // --forever outweighs --run-ms: it still runs well after 10 ms.
    EXPECT_FALSE(process.WaitForExit(500));
    // Setting the exit event is what ends the run, giving the marker "exit-event".
    exit.Set();
    ASSERT_TRUE(process.WaitForExit(kLongWaitMs));
    EXPECT_EQ(9u, process.ExitCode());
    EXPECT_EQ("exit-event", ReadTextFile(folder / L"marker.txt"));
}

TEST(StandIn, OptionsFileBesideItAndRecordOfHowItWasStarted)
{
    scratch::Folder folder(L"StandIn");
    std::wstring exe = CopyStandInAs(folder.path(), L"msiexec.exe");
    std::wstring record = folder / L"record.txt";
    // The options file is the copy's full name plus ".options", so the command line can carry only
    // foreign arguments.
    ASSERT_TRUE(WriteTextFile(exe + L".options", "--exit-code 6 --record \"" + Utf8(record) + "\""));

    Process process;
    ASSERT_TRUE(process.Start(exe, L"/uninstall {X} /qn /norestart"));
    ASSERT_TRUE(process.WaitForExit(kLongWaitMs));
    EXPECT_EQ(6u, process.ExitCode());
    std::string text = ReadTextFile(record);
    // The record starts with the command line Start built, the quoted program path and then the
    // arguments, followed by CRLF.
    EXPECT_NE(std::string::npos, text.find("msiexec.exe\" /uninstall {X} /qn /norestart\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\ndirectory: ")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\nshow-window: ")) << text;
}

}  // namespace

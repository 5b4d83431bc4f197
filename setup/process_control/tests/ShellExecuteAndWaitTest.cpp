#include "ShellExecuteAndWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "ScratchFiles.h"
#include "StandInControl.h"
#include "TextFiles.h"

namespace {

using testing_files::Utf8;

// Bound on the watch thread's wait for the program to signal ready; past it the thread gives up,
// Opened stays false and the test's ASSERT fails instead of hanging.
constexpr DWORD kReadyWaitMs = 15000;
// Bound on waiting for a program to end after the call under test has returned.
constexpr DWORD kExitWaitMs = 10000;

// The call under test blocks this thread, so a second thread finds the
// started program once it is ready and opens it, to read its exit code
// afterwards; then it runs an optional step of the test.
class StartedProgramWatch {
public:
    // The thread starts at once and holds `ready` by reference, so the event must outlive the
    // watch; each test declares `ready` before the watch, so the event is destroyed after it.
    StartedProgramWatch(const std::wstring& fileName, const stand_in::NamedEvent& ready,
                        std::function<void(stand_in::Process&)> onOpened = {})
        : thread_([this, fileName, &ready, onOpened] {
              // On a timeout the thread returns without opening anything, and Opened reports
              // false.
              if (!ready.Wait(kReadyWaitMs))
                  return;
              // A result of 0 means no running process of that file name was found.
              DWORD processId = stand_in::FindProcessByName(fileName);
              if (processId == 0 || !process_.Open(processId))
                  return;
              // Atomic because the flag is written on the watch thread and read on the test
              // thread.
              opened_ = true;
              if (onOpened)
                  onOpened(process_);
          })
    {
    }
    // Joining here keeps the thread from outliving process_ and `this`; destroying a joinable
    // std::thread would call std::terminate.
    ~StartedProgramWatch() { Join(); }
    // Join is idempotent: after the first join, joinable is false.
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    bool Opened() const { return opened_; }
    // Meaningful only when Opened is true.
    stand_in::Process& Program() { return process_; }

private:
    stand_in::Process process_;
    std::atomic<bool> opened_{false};
    // Declared last so process_ and opened_ are constructed before the thread body can touch them.
    std::thread thread_;
};

class ShellExecuteAndWaitTest : public testing::Test {
protected:
    // CreateDirectoryW fails when the folder already exists, so a leftover "work" folder stops the
    // test here.
    void SetUp() override
    {
        workFolder_ = folder_ / L"work";
        ASSERT_TRUE(CreateDirectoryW(workFolder_.c_str(), nullptr));
    }

    scratch::Folder folder_{L"ShellExecuteAndWait"};
    std::wstring workFolder_;
};

TEST_F(ShellExecuteAndWaitTest, ProgramThatEndsEarlyIsStartedHiddenAndNotTerminated)
{
    const std::wstring exe = stand_in::CopyStandInAs(folder_.path(), L"ends_early.exe");
    const std::wstring record = folder_ / L"record.txt";
    stand_in::NamedEvent ready(L"ends-early-ready");
    const std::wstring parameters = L"--run-ms 1500 --exit-code 7 --ready-event " + ready.Name() + L" --record \"" +
                                    record + L"\" /uninstall {X} /qn /norestart";
    StartedProgramWatch watch(L"ends_early.exe", ready);

    // No limit is given, so the call must wait for the 1.5 s run to finish.
    ShellExecuteAndWait(workFolder_.c_str(), exe.c_str(), parameters.c_str());

    watch.Join();
    ASSERT_TRUE(watch.Opened());
    // A zero timeout only polls: this is true only if the program had already ended when the call
    // returned.
    EXPECT_TRUE(watch.Program().WaitForExit(0)) << "the call returned after the program's end";
    EXPECT_EQ(7u, watch.Program().ExitCode()) << "the program ended by itself";
    const std::string started = testing_files::ReadTextFile(record);
    // The record's command line is the quoted program path, a space, then the parameters
    // unchanged.
    EXPECT_NE(std::string::npos, started.find("ends_early.exe\" " + Utf8(parameters) + "\r\n")) << started;
    EXPECT_NE(std::string::npos, started.find("\r\ndirectory: " + Utf8(workFolder_) + "\r\n")) << started;
    // A show-window value of 0 is SW_HIDE.
    EXPECT_NE(std::string::npos, started.find("\r\nshow-window: 0\r\n")) << started;
}

TEST_F(ShellExecuteAndWaitTest, ProgramThatNeverEndsIsTerminatedAtTheLimit)
{
    const std::wstring exe = stand_in::CopyStandInAs(folder_.path(), L"never_ends.exe");
    stand_in::NamedEvent ready(L"never-ends-ready");
    const std::wstring parameters = L"--forever --exit-code 7 --ready-event " + ready.Name();
    StartedProgramWatch watch(L"never_ends.exe", ready);

    // The existing comment in the dispatch test reads a limit of 100 as 10 seconds, so 20 is 2
    // seconds, well before the program would end by itself.
    ShellExecuteAndWaitFor(workFolder_.c_str(), exe.c_str(), parameters.c_str(), 20);

    watch.Join();
    ASSERT_TRUE(watch.Opened());
    ASSERT_TRUE(watch.Program().WaitForExit(kExitWaitMs));
    // Termination yields 0, which tells it apart from the 7 the program would return on its own.
    EXPECT_EQ(0u, watch.Program().ExitCode()) << "terminated with exit code 0";
    // After termination, no process of that name is left running.
    EXPECT_EQ(0u, stand_in::FindProcessByName(L"never_ends.exe"));
}

// Window of the waiting thread: when its message arrives it notes whether
// the started program still runs and then lets the program end.
struct DispatchState {
    // Set by the watch thread's step before it posts the message.
    stand_in::Process* program = nullptr;
    // The event whose signal lets waits_for_event.exe end with its own exit code.
    const stand_in::NamedEvent* programExit = nullptr;
    int messagesHandled = 0;
    bool programRanWhenHandled = false;
};
// Global because the window procedure has no other way to reach the test's state; each test that
// uses it resets it before and after.
DispatchState g_dispatch;
// Posted to the probe window, so only DispatchMessage delivers it to DispatchProbeProc.
constexpr UINT kWindowMessage = WM_APP + 1;
// Posted to the thread with no window, so no window procedure ever sees it; the test only checks
// that it was taken off the queue.
constexpr UINT kThreadMessage = WM_APP + 2;

// Runs on the waiting thread, and only if that thread dispatches messages while
// ShellExecuteAndWaitFor waits. It counts the probe message, records whether the program was still
// running, and sets the exit event.
LRESULT CALLBACK DispatchProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWindowMessage) {
        ++g_dispatch.messagesHandled;
        // The null check covers a probe message that arrives before the watch step has set the
        // program.
        g_dispatch.programRanWhenHandled = g_dispatch.program && g_dispatch.program->IsRunning();
        if (g_dispatch.programExit)
            g_dispatch.programExit->Set();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of this thread with DispatchProbeProc, and its
// class: both go when the object does, the window first.
class DispatchProbeWindow {
public:
    // HWND_MESSAGE makes the window message-only: it receives posted messages but is never shown
    // and gets no broadcasts. window_ stays null if creation fails, which the test asserts
    // against.
    DispatchProbeWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DispatchProbeProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                                  nullptr);
    }
    // The window goes first because a class cannot be unregistered while windows of it still
    // exist.
    ~DispatchProbeWindow()
    {
        if (window_)
            DestroyWindow(window_);
        UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    }
    // Copying is deleted so the window is never destroyed twice.
    DispatchProbeWindow(const DispatchProbeWindow&) = delete;
    DispatchProbeWindow& operator=(const DispatchProbeWindow&) = delete;

    HWND get() const { return window_; }

private:
    static constexpr wchar_t kClassName[] = L"ShellWaitDispatchProbe";
    HWND window_ = nullptr;
};

// The program runs until its exit event is set, and only DispatchProbeProc sets it. It therefore
// ends with 7 only if the waiting call dispatches this thread's messages; otherwise the limit
// terminates it with 0.
TEST_F(ShellExecuteAndWaitTest, MessagesOfTheWaitingThreadAreDispatchedWhileItWaits)
{
    DispatchProbeWindow window;
    ASSERT_NE(nullptr, window.get());

    const std::wstring exe = stand_in::CopyStandInAs(folder_.path(), L"waits_for_event.exe");
    stand_in::NamedEvent ready(L"dispatch-ready");
    stand_in::NamedEvent programExit(L"dispatch-exit");
    // Clears anything left from an earlier test before pointing the state at this test's event.
    g_dispatch = DispatchState();
    g_dispatch.programExit = &programExit;
    const std::wstring parameters = L"--forever --exit-code 7 --ready-event " + ready.Name() + L" --exit-event " +
                                    programExit.Name();
    // Captured here because the lambda runs on the watch thread, where GetCurrentThreadId would
    // name that thread instead.
    const DWORD waitingThread = GetCurrentThreadId();
    // The program ends only when the window's message has been handled.
    StartedProgramWatch watch(L"waits_for_event.exe", ready, [&](stand_in::Process& program) {
        g_dispatch.program = &program;
        PostThreadMessageW(waitingThread, kThreadMessage, 0, 0);
        PostMessageW(window.get(), kWindowMessage, 0, 0);
    });

    // A limit of 10 seconds: reaching it would terminate the program with 0.
    ShellExecuteAndWaitFor(workFolder_.c_str(), exe.c_str(), parameters.c_str(), 100);

    watch.Join();
    ASSERT_TRUE(watch.Opened());
    // Exactly one handling shows the probe message was dispatched once, not dropped or repeated.
    EXPECT_EQ(1, g_dispatch.messagesHandled);
    // The program still running when the message was handled proves dispatch happened during the
    // wait, not after it.
    EXPECT_TRUE(g_dispatch.programRanWhenHandled);
    ASSERT_TRUE(watch.Program().WaitForExit(kExitWaitMs));
    EXPECT_EQ(7u, watch.Program().ExitCode()) << "the program ended on its event, not at the limit";
    MSG msg;
    // PM_NOREMOVE only peeks; finding nothing shows the wait loop also removed the windowless
    // thread message.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, kThreadMessage, kThreadMessage, PM_NOREMOVE))
        << "the thread message was taken off the queue as well";
    // Reset so the global no longer points at this test's locals once they go out of scope.
    g_dispatch = DispatchState();
}

// Closes any standard dialog box on the calling thread by posting IDOK to it, and counts each one
// it finds; returning TRUE keeps the enumeration going.
BOOL CALLBACK DismissErrorDialog(HWND window, LPARAM dismissed)
{
    // Longer class names are cut to 15 characters, which still leaves room for the 6-character
    // dialog class name.
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        ++*reinterpret_cast<std::atomic<int>*>(dismissed);
    }
    return TRUE;
}

TEST_F(ShellExecuteAndWaitTest, ProgramThatCannotBeFoundReturnsWithoutWaiting)
{
    // The shell must report the failure in no error box: a modal box on the
    // calling thread would hold the installation. Should one appear, a second
    // thread closes it so that the test fails instead of hanging.
    const DWORD callingThread = GetCurrentThreadId();
    std::atomic<bool> done{false};
    std::atomic<int> dismissed{0};
    // Every 50 ms, checks the calling thread's top-level windows until the call under test
    // returns.
    std::thread closer([&] {
        while (!done) {
            EnumThreadWindows(callingThread, DismissErrorDialog, reinterpret_cast<LPARAM>(&dismissed));
            Sleep(50);
        }
    });

    const std::wstring missing = folder_ / L"missing.exe";
    // The path lies in the scratch folder, where no such file exists.
    ShellExecuteAndWait(workFolder_.c_str(), missing.c_str(), L"");

    // Set only after the call returns, so the closer keeps watching for the whole call.
    done = true;
    closer.join();
    EXPECT_EQ(0, dismissed.load()) << "an error box was shown";
    // Nothing of that name was started.
    EXPECT_EQ(0u, stand_in::FindProcessByName(L"missing.exe"));
}

}  // namespace

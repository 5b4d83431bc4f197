// Stand-in for the tray program Quillon.exe and for an uninstaller in tests.
// Tests copy this program under any name (Quillon.exe, QUILLON.EXE, on.exe,
// msiexec.exe ...) and tell it through options how to behave:
//
//   --run-ms N          end by itself after N milliseconds
//   --forever           never end by itself; only a termination, the close
//                       message or the exit event end it
//   --close-window      create a hidden top-level window that registers
//                       "Global\VentrelQuillonCloseEvent" and end when that
//                       message arrives (as the tray program does)
//   --exit-event NAME   end when the named event is set (created if missing)
//   --exit-code N       exit code when it ends by itself (default 0)
//   --ready-event NAME  set this named event (created if missing) once it
//                       runs, after its window exists
//   --marker PATH       when it ends by itself, write why to PATH:
//                       "close-message", "exit-event", "run-ms" or "at-once"
//   --record PATH       at start, append to PATH (UTF-8) the lines
//                       "command-line: ...", "directory: ..." and
//                       "show-window: N" (the STARTUPINFO show state, or
//                       "none" when none was passed)
//
// Without --run-ms, --forever, --close-window or --exit-event it ends at
// once. Unknown arguments are ignored, so an uninstaller's own parameters
// ("/uninstall {...} /qn /norestart") do not disturb it. Where a test cannot
// choose the command line (a program started by Setup), a file named like
// this program plus ".options" (for instance msiexec.exe.options) beside it
// holds options, read before those of the command line.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "TextFiles.h"
#include "UniqueResource.h"

namespace {

using testing_files::AppendTextFile;
using testing_files::FromUtf8;
using testing_files::ReadTextFile;
using testing_files::Utf8;
using testing_files::WriteTextFile;

constexpr wchar_t kCloseMessageName[] = L"Global\\VentrelQuillonCloseEvent";

struct Options {
    bool hasRunMs = false;
    DWORD runMs = 0;
    bool forever = false;
    bool closeWindow = false;
    std::wstring exitEvent;
    DWORD exitCode = 0;
    std::wstring readyEvent;
    std::wstring marker;
    std::wstring record;
};

UINT g_closeMessage = 0;
bool g_closeReceived = false;

// The words of a command line after the first (the program's name), split
// as a program's own arguments are.
std::vector<std::wstring> ArgumentsOf(const std::wstring& commandLine)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &count);
    const UniqueLocalMemory words(argv);
    std::vector<std::wstring> arguments;
    for (int i = 1; argv && i < count; ++i)
        arguments.push_back(argv[i]);
    return arguments;
}

std::vector<std::wstring> CollectArguments()
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<std::wstring> arguments;
    // The options file holds arguments alone: a program name is put in front.
    if (length > 0 && length < MAX_PATH)
        arguments = ArgumentsOf(L"x " + FromUtf8(ReadTextFile(std::wstring(self) + L".options")));
    for (const std::wstring& argument : ArgumentsOf(GetCommandLineW()))
        arguments.push_back(argument);
    return arguments;
}

Options ParseOptions(const std::vector<std::wstring>& arguments)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& name = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (name == L"--forever") {
            options.forever = true;
        } else if (name == L"--close-window") {
            options.closeWindow = true;
        } else if (name == L"--run-ms" && hasValue) {
            options.hasRunMs = true;
            options.runMs = wcstoul(arguments[++i].c_str(), nullptr, 10);
        } else if (name == L"--exit-code" && hasValue) {
            options.exitCode = wcstoul(arguments[++i].c_str(), nullptr, 10);
        } else if (name == L"--exit-event" && hasValue) {
            options.exitEvent = arguments[++i];
        } else if (name == L"--ready-event" && hasValue) {
            options.readyEvent = arguments[++i];
        } else if (name == L"--marker" && hasValue) {
            options.marker = arguments[++i];
        } else if (name == L"--record" && hasValue) {
            options.record = arguments[++i];
        }
    }
    return options;
}

void RecordStart(const std::wstring& path)
{
    wchar_t directory[MAX_PATH * 4] = L"";
    GetCurrentDirectoryW(MAX_PATH * 4, directory);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    std::wstring show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_wstring(startup.wShowWindow) : L"none";
    std::wstring text = L"command-line: " + std::wstring(GetCommandLineW()) + L"\r\ndirectory: " + directory +
                        L"\r\nshow-window: " + show + L"\r\n";
    AppendTextFile(path, Utf8(text));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_closeMessage != 0 && message == g_closeMessage) {
        g_closeReceived = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateListeningWindow(HINSTANCE instance)
{
    g_closeMessage = RegisterWindowMessageW(kCloseMessageName);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"QuillonStandInWindow";
    RegisterClassW(&windowClass);
    // Top-level, not a message-only window: broadcasts reach only those.
    return CreateWindowExW(0, windowClass.lpszClassName, L"Quillon stand-in", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, nullptr);
}

// Runs until one of the endings that the options ask for; returns its name.
const char* RunUntilEnd(const Options& options, HANDLE exitEvent)
{
    const bool timed = options.hasRunMs && !options.forever;
    if (!timed && !options.forever && !options.closeWindow && !exitEvent)
        return "at-once";
    const ULONGLONG start = GetTickCount64();
    const DWORD handleCount = exitEvent ? 1 : 0;
    for (;;) {
        DWORD timeout = INFINITE;
        if (timed) {
            ULONGLONG elapsed = GetTickCount64() - start;
            if (elapsed >= options.runMs)
                return "run-ms";
            timeout = static_cast<DWORD>(options.runMs - elapsed);
        }
        DWORD result = MsgWaitForMultipleObjects(handleCount, &exitEvent, FALSE, timeout, QS_ALLINPUT);
        if (handleCount == 1 && result == WAIT_OBJECT_0)
            return "exit-event";
        if (result == WAIT_OBJECT_0 + handleCount) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (g_closeReceived)
                return "close-message";
        } else if (result == WAIT_FAILED) {
            Sleep(10);
        }
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    const Options options = ParseOptions(CollectArguments());
    if (!options.record.empty())
        RecordStart(options.record);

    const UniqueHandle exitEvent(
        options.exitEvent.empty() ? nullptr : CreateEventW(nullptr, TRUE, FALSE, options.exitEvent.c_str()));
    HWND window = options.closeWindow ? CreateListeningWindow(instance) : nullptr;
    if (options.closeWindow && !window)
        return 3;  // a tray stand-in that cannot listen would mislead a test

    if (!options.readyEvent.empty()) {
        const UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, options.readyEvent.c_str()));
        if (ready)
            SetEvent(ready.get());
    }

    const char* reason = RunUntilEnd(options, exitEvent.get());
    if (!options.marker.empty())
        WriteTextFile(options.marker, reason);
    if (window)
        DestroyWindow(window);
    return static_cast<int>(options.exitCode);
}

/*
 * Collects OutputDebugString text in two ways. DebugOutputCapture installs a first vectored
 * exception handler that catches the debug-print exceptions raised in this process and appends
 * each line, with its thread identifier, to one list shared by every capture and guarded by a
 * mutex. RunUnderDebugger starts a child as a debuggee and runs a debug loop that reads each debug
 * string out of the child's memory, closes the file handles the debugger is given, and stops at
 * the child's exit. A deadline checked between waits terminates a child that runs too long.
 */
#include "DebugOutput.h"

#include <mutex>

namespace testing_support {
namespace {

constexpr DWORD kDebugPrintAnsi = 0x40010006;  // DBG_PRINTEXCEPTION_C
constexpr DWORD kDebugPrintWide = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C

std::mutex g_mutex;
// One list for all captures, so a new capture's Clear also drops lines an older one gathered.
std::vector<std::pair<DWORD, std::string>> g_lines;  // thread id, text

std::string Narrow(const wchar_t* text, size_t length)
{
    if (length == 0)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &out[0], size, nullptr, nullptr);
    return out;
}

}  // namespace

DebugOutputCapture::DebugOutputCapture()
{
    // Clearing before installing the handler starts each capture with an empty list.
    Clear();
    // 1 puts the handler first in the chain so it sees the exception before any other handler.
    handler_ = AddVectoredExceptionHandler(1, &DebugOutputCapture::Handler);
}

DebugOutputCapture::~DebugOutputCapture()
{
    if (handler_)
        RemoveVectoredExceptionHandler(handler_);
}

LONG CALLBACK DebugOutputCapture::Handler(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // Both the length in ExceptionInformation[0] and the text pointer in [1] are read below.
    if (record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    std::string text;
    if (record->ExceptionCode == kDebugPrintAnsi) {
        const char* p = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        size_t length = static_cast<size_t>(record->ExceptionInformation[0]);
        // For "abc" the count is 4, and 3 characters are taken.
        text.assign(p, length > 0 ? length - 1 : 0);  // the count holds the terminator
        // Cutting at the first NUL keeps what the caller's string would show in C.
        text = text.c_str();
    } else if (record->ExceptionCode == kDebugPrintWide) {
        const wchar_t* p = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
        size_t length = static_cast<size_t>(record->ExceptionInformation[0]);
        // The wide text is converted to the ANSI code page, so only ASCII compares exactly.
        text = Narrow(p, length > 0 ? length - 1 : 0).c_str();
    } else {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_lines.emplace_back(GetCurrentThreadId(), text);
    }
    // The wide exception falls back to the ANSI one when nobody handles it;
    // handling both here would record each line twice.
    return EXCEPTION_CONTINUE_EXECUTION;
}

std::vector<std::string> DebugOutputCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> lines;
    for (const auto& line : g_lines)
        if (line.first == GetCurrentThreadId())
            lines.push_back(line.second);
    return lines;
}

void DebugOutputCapture::Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

DebuggedRun RunUnderDebugger(const std::wstring& commandLine, const DebuggedRunOptions& options)
{
    DebuggedRun run;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (options.useShowWindow) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = options.showWindow;
    }
    PROCESS_INFORMATION process = {};
    std::wstring mutableLine = commandLine;
    const wchar_t* applicationName = options.applicationName.empty() ? nullptr : options.applicationName.c_str();
    if (!CreateProcessW(applicationName, &mutableLine[0], nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                        options.currentDirectory.empty() ? nullptr : options.currentDirectory.c_str(), &startup,
                        &process))
        return run;
    run.started = true;

    // Example: with the default 120000 ms the child is terminated two minutes after it started.
    const ULONGLONG deadline = GetTickCount64() + options.timeoutMs;
    void* imageBase = nullptr;
    bool loaderBreakpointSeen = false;
    bool exited = false;
    while (!exited) {
        DEBUG_EVENT event = {};
        // The 200 ms wait returns to this check regularly even when the child sends no events.
        if (!WaitForDebugEvent(&event, 200)) {
            // timedOut is set once, so TerminateProcess is called a single time; the loop still
            // runs until the exit event arrives.
            if (GetTickCount64() > deadline && !run.timedOut) {
                run.timedOut = true;
                TerminateProcess(process.hProcess, 0xDEAD);
            }
            continue;
        }
        DWORD continueStatus = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
            // The length counts characters, so 6 wide characters are 12 bytes.
            SIZE_T bytes = info.nDebugStringLength * (info.fUnicode ? sizeof(wchar_t) : 1);
            // The buffer is zero-filled with room for a wide terminator past the text, so strlen
            // or wcslen stops inside it even if the read comes back short.
            std::vector<char> data(bytes + sizeof(wchar_t), 0);
            SIZE_T read = 0;
            ReadProcessMemory(process.hProcess, info.lpDebugStringData, data.data(), bytes, &read);
            if (info.fUnicode)
                run.lines.push_back(Narrow(reinterpret_cast<const wchar_t*>(data.data()), wcslen(reinterpret_cast<const wchar_t*>(data.data()))));
            else
                run.lines.push_back(std::string(data.data()));
            break;
        }
        case EXCEPTION_DEBUG_EVENT:
            // Exceptions other than a first-chance breakpoint go back to the child unhandled, so
            // its own handlers and its normal failure behaviour apply.
            if (!event.u.Exception.dwFirstChance || event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                continueStatus = DBG_EXCEPTION_NOT_HANDLED;
            } else if (!loaderBreakpointSeen) {
                loaderBreakpointSeen = true;
                if (options.atLoaderBreakpoint)
                    options.atLoaderBreakpoint(process.hProcess, imageBase);
            }
            break;
        case CREATE_PROCESS_DEBUG_EVENT:
            // CREATE_PROCESS arrives before the loader breakpoint, so imageBase is set when the
            // callback gets it.
            imageBase = event.u.CreateProcessInfo.lpBaseOfImage;
            // The debugger is handed these image file handles and must close them.
            if (event.u.CreateProcessInfo.hFile)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile)
                CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            run.exitCode = event.u.ExitProcess.dwExitCode;
            exited = true;
            break;
        default:
            break;
        }
        // Every event must be continued or the child stays suspended.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
    }
    // The exit event can come before the process object is signaled, so the handles are closed
    // only after this wait.
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

}  // namespace testing_support

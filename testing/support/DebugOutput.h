#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Collects the lines that this process sends with OutputDebugString while it
// is alive. Wine raises the ANSI debug-print exception with the text in the
// ANSI code page, so only ASCII text compares exactly.
class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    // Lines of this thread only, in the order they were sent.
    std::vector<std::string> Lines() const;
    void Clear();

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info);
    PVOID handler_ = nullptr;
};

struct DebuggedRun {
    bool started = false;
    DWORD exitCode = 0;
    bool timedOut = false;
    std::vector<std::string> lines;  // debugger output of the child, in order
};

struct DebuggedRunOptions {
    std::wstring applicationName;      // empty: taken from the command line
    std::wstring currentDirectory;     // empty: the test's own
    bool useShowWindow = false;        // pass STARTF_USESHOWWINDOW with showWindow
    WORD showWindow = SW_SHOWNORMAL;
    DWORD timeoutMs = 120000;          // the child is terminated after this
    // Called at the child's first breakpoint, which the loader raises for a
    // debugger once the program's DLLs are loaded and before its own code
    // runs, with the child's process handle and the base of its image.
    std::function<void(HANDLE process, void* imageBase)> atLoaderBreakpoint;
};

// Starts commandLine as a debuggee and collects its debugger output until it
// exits. Only the child itself is debugged, not the programs that it starts.
DebuggedRun RunUnderDebugger(const std::wstring& commandLine, const DebuggedRunOptions& options = {});

}  // namespace testing_support

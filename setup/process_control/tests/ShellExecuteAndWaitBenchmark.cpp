// Runs ShellExecuteAndWait once, with its real limit, against a program
// that never ends by itself (the stand-in with --forever), and prints how
// long the call took and whether the program was terminated. Started by
// scripts/bench-shell-execute-wait.sh in a scratch Wine prefix.
#include "ShellExecuteAndWait.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "ScratchFiles.h"
#include "StandInControl.h"

namespace {

constexpr wchar_t kProgramName[] = L"NeverEnds.exe";
constexpr DWORD kGoneWaitMs = 5000;

double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// Whether no process of the name runs, within timeoutMs.
bool IsGone(const wchar_t* fileName, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (stand_in::FindProcessByName(fileName) != 0) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(50);
    }
    return true;
}

}  // namespace

int wmain()
{
    scratch::Folder folder(L"ShellExecuteAndWaitBenchmark");
    const std::wstring program = stand_in::CopyStandInAs(folder.path(), kProgramName);
    if (program.empty() || stand_in::FindProcessByName(kProgramName) != 0) {
        std::fprintf(stderr, "cannot set up the program that never ends\n");
        return 1;
    }
    stand_in::NamedEvent ready(L"never-ends-ready");
    // The stand-in writes the marker only when it ends by itself.
    const std::wstring marker = folder / L"ended-by-itself.txt";
    const std::wstring parameters = L"--forever --ready-event " + ready.Name() + L" --marker \"" + marker + L"\"";

    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    ShellExecuteAndWait(folder.path().c_str(), program.c_str(), parameters.c_str());
    QueryPerformanceCounter(&end);

    const bool started = ready.Wait(0);
    const bool gone = IsGone(kProgramName, kGoneWaitMs);
    const bool endedByItself = GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool terminated = started && gone && !endedByItself;

    std::printf("ShellExecuteAndWait against a program that never ends (a first wait and %d more, 100 ms each):\n",
                kShellExecuteFurtherWaits);
    std::printf("  returned after %.2f s\n", Seconds(start, end));
    std::printf("  the program %s\n", terminated      ? "was terminated"
                                      : !started      ? "did not start"
                                      : endedByItself ? "ended by itself"
                                                      : "still runs");
    return terminated ? 0 : 1;
}

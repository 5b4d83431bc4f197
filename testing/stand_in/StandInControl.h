#pragma once
#include <windows.h>

#include <string>

#include "UniqueResource.h"

// Helpers for tests that run the stand-in program (stand_in.exe, see
// StandIn.cpp for its options) under names of their choosing.
namespace stand_in {

// stand_in.exe beside the running test program.
std::wstring StandInPath();

// A name unique to this process and call, for events and scratch folders.
std::wstring UniqueName(const std::wstring& stem);

// Copies stand_in.exe into folder as fileName; returns the copy's path, or
// an empty string when the copy failed.
std::wstring CopyStandInAs(const std::wstring& folder, const std::wstring& fileName);

// A manual-reset named event of a unique name, for --ready-event and
// --exit-event.
class NamedEvent {
public:
    explicit NamedEvent(const std::wstring& stem);
    const std::wstring& Name() const { return name_; }
    bool Wait(DWORD timeoutMs) const { return WaitForSingleObject(handle_.get(), timeoutMs) == WAIT_OBJECT_0; }
    void Set() const { SetEvent(handle_.get()); }

private:
    std::wstring name_;
    UniqueHandle handle_;
};

// One started program. A process still running when the object goes is
// terminated and waited for, so no test leaves one behind.
class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts exePath with arguments (the program name is put in front).
    bool Start(const std::wstring& exePath, const std::wstring& arguments, DWORD creationFlags = 0);
    // Takes a process found by its identifier (SYNCHRONIZE and query rights).
    bool Open(DWORD processId);

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_.get(); }
    bool IsRunning() const;
    bool WaitForExit(DWORD timeoutMs) const;
    // The exit code, or STILL_ACTIVE while it runs.
    DWORD ExitCode() const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// Identifier of the first running process whose file name is fileName
// (compared without regard to case), or 0.
DWORD FindProcessByName(const std::wstring& fileName);

}  // namespace stand_in

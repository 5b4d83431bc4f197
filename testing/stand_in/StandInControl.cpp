#include "StandInControl.h"

#include <tlhelp32.h>

#include <atomic>

#include "ProgramFolder.h"

namespace stand_in {
namespace {

std::atomic<unsigned> g_counter{0};

}  // namespace

std::wstring StandInPath() { return testing_files::ProgramFolder() + L"\\stand_in.exe"; }

std::wstring UniqueName(const std::wstring& stem)
{
    return stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++g_counter);
}

std::wstring CopyStandInAs(const std::wstring& folder, const std::wstring& fileName)
{
    std::wstring target = folder + L"\\" + fileName;
    // FALSE lets the copy overwrite a file already at target.
    return CopyFileW(StandInPath().c_str(), target.c_str(), FALSE) ? target : std::wstring();
}

NamedEvent::NamedEvent(const std::wstring& stem)
    : name_(UniqueName(stem)), handle_(CreateEventW(nullptr, TRUE, FALSE, name_.c_str()))
{
}

Process::~Process()
{
    if (IsRunning()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

bool Process::Start(const std::wstring& exePath, const std::wstring& arguments, DWORD creationFlags)
{
    // The path is quoted so a folder with spaces stays one argument.
    std::wstring commandLine = L"\"" + exePath + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command-line buffer, so it gets the string's own writable
    // storage.
    if (!CreateProcessW(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr,
                        &startup, &info))
        return false;
    process_.reset(info.hProcess);
    const UniqueHandle mainThread(info.hThread);  // not needed here
    id_ = info.dwProcessId;
    return true;
}

bool Process::Open(DWORD processId)
{
    process_.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, processId));
    // A failed open leaves Id() at 0.
    id_ = process_ ? processId : 0;
    return static_cast<bool>(process_);
}

bool Process::IsRunning() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool Process::WaitForExit(DWORD timeoutMs) const
{
    return process_ && WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD Process::ExitCode() const
{
    DWORD code = 0;
    // 0xFFFFFFFF stands for no handle or a failed query.
    if (!process_ || !GetExitCodeProcess(process_.get(), &code))
        return 0xFFFFFFFF;
    return code;
}

DWORD FindProcessByName(const std::wstring& fileName)
{
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return 0;
    DWORD found = 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    // The loop stops at the first match, so with several programs of that name the one listed
    // first wins.
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more && !found;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, fileName.c_str()) == 0)
            found = entry.th32ProcessID;
    }
    return found;
}

}  // namespace stand_in

/*
 * Registers fake_task_scheduler.dll as CLSID_TaskScheduler's in-process server under HKLM. It also
 * sets the environment variables the DLL reads: the log path, the injections and the task names.
 * The constructor first saves the three variables and any existing server and ThreadingModel
 * values, then writes the new ones. registered_ is set only after both registry writes succeed,
 * and only then does the destructor touch the registry. Changes to the environment reach only
 * processes started afterwards.
 */
#include "FakeDllRegistration.h"

#include "CallText.h"
#include "FakeTaskSchedulerDllSettings.h"
#include "ProgramFolder.h"
#include "TaskSchedulerIds.h"
#include "TextFiles.h"
#include "UniqueResource.h"

#include <windows.h>

namespace fake_task_scheduler {
namespace {

// The key of the class's in-process server:
// Software\Classes\CLSID\{0F87369F-A4E5-4CFC-BD3E-73E6154572DD}\InprocServer32
std::wstring ServerKey()
{
    // StringFromGUID2 writes the braced form with its terminator, 39 characters, which fits in the
    // 40.
    wchar_t clsid[40] = {};
    StringFromGUID2(task_scheduler::kClsidTaskScheduler, clsid, ARRAYSIZE(clsid));
    return std::wstring(L"Software\\Classes\\CLSID\\") + clsid + L"\\InprocServer32";
}

// A program loads in-process servers of its own bitness, registered in its
// own view: the 64-bit one for the x86_64 build, the 32-bit one
// (Wow6432Node) for the i686 build. The fake DLL beside the test is built
// for the test's bitness, as are the programs the test starts.
constexpr REGSAM kView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;

bool ReadString(HKEY key, const wchar_t* name, std::wstring* value)
{
    wchar_t buffer[1024] = {};
    // One character is held back and the buffer starts zeroed, so the text ends in a null even
    // when the stored value lacks one; a longer value fails the query and counts as absent.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    *value = buffer;
    return true;
}

LONG WriteString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    // The size counts the terminating null as well as the characters.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::wstring Variable(const wchar_t* name, bool* existed)
{
    // 32768 characters hold the largest value a variable can have; when the value is bigger,
    // length is the size needed and an empty string comes back.
    wchar_t value[32768];
    DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
    *existed = length != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    return length < ARRAYSIZE(value) ? std::wstring(value, length) : std::wstring();
}

}  // namespace

ScopedFakeTaskSchedulerDll::ScopedFakeTaskSchedulerDll()
{
    for (const wchar_t* name : {kLogVariable, kFailVariable, kTasksVariable}) {
        SavedVariable saved;
        saved.name = name;
        saved.value = Variable(name, &saved.existed);
        savedVariables_.push_back(saved);
    }

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id plus the tick count keeps the logs of different test runs apart; any leftover
    // file with that name is deleted so the log starts empty.
    logPath_ = std::wstring(temp) + L"fake_task_scheduler_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(GetTickCount()) + L".log";
    DeleteFileW(logPath_.c_str());
    SetVariable(kLogVariable, logPath_);
    // Empty values remove the injection and task variables, so settings inherited from the parent
    // process do not leak into the programs under test.
    SetVariable(kFailVariable, L"");
    SetVariable(kTasksVariable, L"");

    std::wstring dll = testing_files::ProgramFolder() + L"\\fake_task_scheduler.dll";
    // On this and the later early returns registered_ stays false: the destructor leaves the
    // registry alone but still restores the environment and deletes the log.
    if (GetFileAttributesW(dll.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error_ = "missing " + Utf8(dll);
        return;
    }

    const std::wstring serverKey = ServerKey();
    {
        UniqueHKey existing;
        // The key is opened for reading first, apart from the create below, because
        // RegCreateKeyExW also opens an existing key; this is the only way to learn whether the
        // destructor should delete the key or restore its values.
        keyExisted_ =
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, serverKey.c_str(), 0, KEY_READ | kView, existing.put()) == ERROR_SUCCESS;
        if (keyExisted_) {
            hadServer_ = ReadString(existing.get(), nullptr, &savedServer_);
            hadThreadingModel_ = ReadString(existing.get(), L"ThreadingModel", &savedThreadingModel_);
        }
    }
    UniqueHKey key;
    LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, serverKey.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE | kView,
                                  nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS) {
        error_ = "cannot create the server key: error " + std::to_string(status);
        return;
    }
    status = WriteString(key.get(), nullptr, dll);
    if (status == ERROR_SUCCESS)
        status = WriteString(key.get(), L"ThreadingModel", L"Both");
    if (status != ERROR_SUCCESS) {
        error_ = "cannot write the server key: error " + std::to_string(status);
        return;
    }
    registered_ = true;
}

ScopedFakeTaskSchedulerDll::~ScopedFakeTaskSchedulerDll()
{
    if (registered_) {
        const std::wstring serverKey = ServerKey();
        // A key made here is deleted; a key that existed gets its two values put back, or removed
        // if they were absent before.
        if (!keyExisted_) {
            RegDeleteKeyExW(HKEY_LOCAL_MACHINE, serverKey.c_str(), kView, 0);
        } else {
            UniqueHKey key;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, serverKey.c_str(), 0, KEY_WRITE | kView, key.put()) ==
                ERROR_SUCCESS) {
                if (hadServer_)
                    WriteString(key.get(), nullptr, savedServer_);
                else
                    RegDeleteValueW(key.get(), nullptr);
                if (hadThreadingModel_)
                    WriteString(key.get(), L"ThreadingModel", savedThreadingModel_);
                else
                    RegDeleteValueW(key.get(), L"ThreadingModel");
            }
        }
    }
    for (const SavedVariable& saved : savedVariables_)
        SetEnvironmentVariableW(saved.name.c_str(), saved.existed ? saved.value.c_str() : nullptr);
    DeleteFileW(logPath_.c_str());
}

void ScopedFakeTaskSchedulerDll::SetVariable(const wchar_t* name, const std::wstring& value)
{
    // An empty value deletes the variable rather than setting it to an empty string.
    SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
}

void ScopedFakeTaskSchedulerDll::SetInjections(const std::vector<Injection>& injections)
{
    std::string text = FormatInjections(injections);
    SetVariable(kFailVariable, testing_files::FromUtf8(text));
}

void ScopedFakeTaskSchedulerDll::SetTasks(const std::vector<std::wstring>& names)
{
    std::wstring text;
    // {"A","B"} gives "A;B" and an empty list removes the variable. The separator test looks at
    // the text built so far, so an empty first name gets no separator: {"", "B"} gives "B".
    for (const std::wstring& name : names)
        text += (text.empty() ? L"" : L";") + name;
    SetVariable(kTasksVariable, text);
}

std::vector<std::string> ScopedFakeTaskSchedulerDll::ReadLog() const
{
    std::vector<std::string> lines;
    const std::string text = testing_files::ReadTextFile(logPath_);
    size_t start = 0;
    // Splits on '\n' only, so a '\r' stays at the end of a line. A final newline adds no empty
    // line: "a\nb\n" gives "a","b", while "a\n\nb" keeps the empty middle line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void ScopedFakeTaskSchedulerDll::ClearLog()
{
    DeleteFileW(logPath_.c_str());
}

}  // namespace fake_task_scheduler

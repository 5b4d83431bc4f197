#pragma once
#include "CallRecorder.h"

#include <string>
#include <vector>

namespace fake_task_scheduler {

// Registers fake_task_scheduler.dll (beside the running test program) as
// the prefix's in-process server of CLSID_TaskScheduler, in the registry
// view of the test's own bitness (HKLM\Software\Classes for x86_64, its
// Wow6432Node for i686; ThreadingModel Both), for as long as it lives,
// and points the DLL at a fresh log file through the environment, which the
// programs the test starts inherit. The earlier registration and
// environment come back when it ends.
class ScopedFakeTaskSchedulerDll {
public:
    ScopedFakeTaskSchedulerDll();
    ~ScopedFakeTaskSchedulerDll();
    ScopedFakeTaskSchedulerDll(const ScopedFakeTaskSchedulerDll&) = delete;
    ScopedFakeTaskSchedulerDll& operator=(const ScopedFakeTaskSchedulerDll&) = delete;

    // False when the DLL is missing or the registry could not be written;
    // error() says why.
    bool registered() const { return registered_; }
    const std::string& error() const { return error_; }

    // For the processes started from now on.
    void SetInjections(const std::vector<Injection>& injections);
    void SetTasks(const std::vector<std::wstring>& names);

    // The log lines written so far, by every process, in order.
    std::vector<std::string> ReadLog() const;
    void ClearLog();

private:
    struct SavedVariable {
        std::wstring name;
        bool existed = false;
        std::wstring value;
    };
    void SetVariable(const wchar_t* name, const std::wstring& value);

    bool registered_ = false;
    std::string error_;
    bool hadServer_ = false;
    std::wstring savedServer_;
    bool hadThreadingModel_ = false;
    std::wstring savedThreadingModel_;
    bool keyExisted_ = false;
    std::wstring logPath_;
    std::vector<SavedVariable> savedVariables_;
};

}  // namespace fake_task_scheduler

#pragma once
#include "CallRecorder.h"

#include <objbase.h>

namespace fake_task_scheduler {

// Makes a class factory whose services record into recorder (which must
// outlive it) and hands out its interface iid into *out, as
// DllGetClassObject does; the reference handed out is its only one.
HRESULT CreateFakeTaskSchedulerFactory(CallRecorder& recorder, REFIID iid, void** out);

// Makes every CoCreateInstance of CLSID_TaskScheduler in this process's
// multithreaded apartment get a fake service recording into recorder, for as
// long as it lives. The constructing thread must be in the MTA (for instance
// after CoInitializeEx(nullptr, COINIT_MULTITHREADED)).
class ScopedFakeTaskSchedulerClass {
public:
    explicit ScopedFakeTaskSchedulerClass(CallRecorder& recorder);
    ~ScopedFakeTaskSchedulerClass();
    ScopedFakeTaskSchedulerClass(const ScopedFakeTaskSchedulerClass&) = delete;
    ScopedFakeTaskSchedulerClass& operator=(const ScopedFakeTaskSchedulerClass&) = delete;

    HRESULT result() const { return result_; }  // of CoRegisterClassObject

private:
    DWORD cookie_ = 0;
    HRESULT result_ = E_FAIL;
};

}  // namespace fake_task_scheduler

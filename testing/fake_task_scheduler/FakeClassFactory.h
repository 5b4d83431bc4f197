#pragma once
#include "CallRecorder.h"

#include <objbase.h>

namespace fake_task_scheduler {

// {0F87369F-A4E5-4CFC-BD3E-73E6154572DD}, the class the fake stands in for.
extern const CLSID kClsidTaskScheduler;

// A class factory whose services record into recorder (which must outlive
// it). The new factory holds one reference for the caller.
IClassFactory* NewFakeTaskSchedulerFactory(CallRecorder& recorder);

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

// The platform calls of the module whose results tests must be able to
// choose (a thread that cannot be created, COM already initialised in
// another mode, memory that runs out). The module makes these calls only
// through this table; it holds the real functions unless a test replaces
// them. A table rather than import patching: the tests' in-process fake Task
// Scheduler makes the same COM and BSTR calls, and only the module's own
// calls are to fail.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

struct LogonStartPlatform {
    decltype(&::CreateThread) CreateThread;
    decltype(&::CoInitializeEx) CoInitializeEx;
    decltype(&::CoInitializeSecurity) CoInitializeSecurity;
    decltype(&::CoCreateInstance) CoCreateInstance;
    decltype(&::CoUninitialize) CoUninitialize;
    decltype(&::SysAllocString) SysAllocString;
    decltype(&::AllocateAndInitializeSid) AllocateAndInitializeSid;
    decltype(&::LookupAccountSidA) LookupAccountSidA;
};

extern LogonStartPlatform g_logonStartPlatform;

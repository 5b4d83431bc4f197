// The platform table, holding the real functions.
#include "LogonStartPlatform.h"

LogonStartPlatform g_logonStartPlatform = {
    ::CreateThread,
    ::CoInitializeEx,
    ::CoInitializeSecurity,
    ::CoCreateInstance,
    ::CoUninitialize,
    ::SysAllocString,
    ::AllocateAndInitializeSid,
    ::LookupAccountSidA,
};

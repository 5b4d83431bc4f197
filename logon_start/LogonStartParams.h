#pragma once
#include <windows.h>

// The module's one record. An entry point fills it before it starts its
// worker and the worker reads it; nothing passes through the thread's start
// parameter. The strings are the caller's own, held by pointer: they stay
// valid because the entry point waits for the worker.
struct LogonStartParamsRecord {
    HANDLE hWorkerThread;             // worker of the call in progress; non-null: busy
    const wchar_t* szTaskName;        // task in the root task folder
    const wchar_t* szAuthor;          // may be null (EnableLogonStartup only)
    const wchar_t* szDescription;     // may be null (EnableLogonStartup only)
    const wchar_t* szExecutablePath;  // program the task starts (EnableLogonStartup only)
    int bParallelInstances;           // nonzero: instances may run in parallel
    wchar_t szArguments[MAX_PATH];    // nothing writes it: the exec action's arguments stay empty
};

extern LogonStartParamsRecord LogonStartParams;

// What both entry points share: the module's one record, which carries a
// call's parameters to its worker, the refusals, and running the worker.
#pragma once
#include <windows.h>

// An entry point fills the record before it starts its worker and the worker
// reads it; nothing passes through the thread's start parameter. The strings
// are the caller's own, held by pointer: they stay valid because the entry
// point waits for the worker.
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

struct RefusalTraceTexts {
    const wchar_t* invalidParameter;
    const wchar_t* unsupportedOs;
    const wchar_t* busy;
};

// Traces the first reason, in this order, to refuse the call (a null
// parameter, a system without Task Scheduler 2.0, a call in progress), and
// says whether there was one. A refused call changes nothing.
bool IsCallRefused(bool parametersValid, const RefusalTraceTexts& texts);

// Starts the worker, waits for it without a time-out and returns its exit
// code; the module is busy meanwhile. When no thread can be started the
// result is that failure as an HRESULT.
int RunWorkerAndWait(LPTHREAD_START_ROUTINE worker);

// The workers, each beside its entry point. Each ignores its parameter,
// takes its input from LogonStartParams and ends with an HRESULT.
DWORD WINAPI DisableLogonStartupWorker(LPVOID);
DWORD WINAPI EnableLogonStartupWorker(LPVOID);

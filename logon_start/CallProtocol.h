#pragma once
#include <windows.h>

// The protocol that both entry points follow: refuse (null parameter,
// a system without Task Scheduler 2.0, a call in progress), store the
// parameters, then run the worker and wait for it.

struct RefusalTraceTexts {
    const wchar_t* invalidParameter;
    const wchar_t* unsupportedOs;
    const wchar_t* busy;
};

// Traces the first reason, in this order, to refuse the call, and says
// whether there was one. A refused call changes nothing.
bool IsCallRefused(bool parametersValid, const RefusalTraceTexts& texts);

// Starts the worker, waits for it without a time-out and returns its exit
// code; the module is busy meanwhile. When no thread can be started the
// result is that failure as an HRESULT.
int RunWorkerAndWait(LPTHREAD_START_ROUTINE worker);

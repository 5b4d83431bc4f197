// The logon-start module, what both programs call; a reader starts here.
//
// Logon start through the Task Scheduler 2.0 service. Each call runs its work
// on a worker thread of its own, waits for it and returns the worker's
// HRESULT; a refused call (invalid parameter, a system without Task
// Scheduler 2.0, a call already in progress) returns -1. Not for use from
// two threads at once.
//
// Each entry point lives with its worker and trace texts in the file of its
// name (DisableLogonStartup.cpp, EnableLogonStartup.cpp). CallProtocol.h
// holds what both share around their workers, TaskSchedulerConnection.h how
// both workers reach the root task folder; LogonStartPlatform.h and
// LogonStartTrace.h are where the tests take over platform calls and traces.
#pragma once
#include <windows.h>

// Deletes the task szTaskName from the root task folder. Returns 0 once the
// folder was reached, whether or not there was such a task.
int DisableLogonStartup(const wchar_t* szTaskName);

// Replaces the task szTaskName by one that starts szExecutablePath at every
// logon with the highest run level, for the Administrators group. szAuthor
// and szDescription may be null.
int EnableLogonStartup(const wchar_t* szTaskName, const wchar_t* szAuthor, const wchar_t* szDescription,
                       const wchar_t* szExecutablePath, int bParallelInstances);

// TRUE when the system's major version is 6 or more.
BOOL IsTaskSchedulerOs();

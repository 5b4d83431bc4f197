#pragma once
#include <windows.h>

// Thread procedures of the two entry points. Each ignores its parameter,
// takes its input from LogonStartParams and ends with an HRESULT.
DWORD WINAPI DisableLogonStartupWorker(LPVOID);
DWORD WINAPI EnableLogonStartupWorker(LPVOID);

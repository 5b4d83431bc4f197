#include "LogonStart.h"

// Placeholder until the module lands.
int DisableLogonStartup(const wchar_t*) { return -1; }
int EnableLogonStartup(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int) { return -1; }
BOOL IsTaskSchedulerOs() { return FALSE; }

#include "LogonStart.h"

BOOL IsTaskSchedulerOs()
{
    // The low-order byte of GetVersion is the major version; Task
    // Scheduler 2.0 came with 6 (Vista).
    return LOBYTE(LOWORD(GetVersion())) >= 6 ? TRUE : FALSE;
}

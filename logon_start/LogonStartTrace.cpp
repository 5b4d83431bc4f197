#include "LogonStartTrace.h"

// Kept alone in its file so that a test program can link a recording sink
// in its place.
void LogonStartTrace(const wchar_t*, ...)
{
}

// The trace sink as the programs have it: empty. Kept alone in its file so
// that a test program can link a recording sink in its place.
#include "LogonStartTrace.h"

void LogonStartTrace(const wchar_t*, ...)
{
}

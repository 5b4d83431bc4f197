#pragma once
#include <string>
#include <vector>

// This test program links its own LogonStartTrace in place of the module's
// empty sink: it formats each line as the format says and keeps it.
std::vector<std::string> TraceLines();
void ClearTraceLines();

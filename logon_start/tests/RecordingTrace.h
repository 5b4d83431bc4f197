#pragma once
#include <string>
#include <vector>

namespace fake_task_scheduler {
class CallRecorder;
}

// This test program links its own LogonStartTrace in place of the module's
// empty sink: it formats each line as the format says and keeps it.
std::vector<std::string> TraceLines();
void ClearTraceLines();

// From now on, until called with null, each trace line also goes into
// recorder's log, as TraceLogLine() writes it, so that a test sees where a
// trace falls among the calls and releases.
void LogTraceLinesInto(fake_task_scheduler::CallRecorder* recorder);
// "LogonStartTrace(\"<line>\")"
std::string TraceLogLine(const std::string& line);

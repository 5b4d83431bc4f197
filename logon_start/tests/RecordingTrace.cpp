/*
 * Replaces the module's trace sink with one that formats each line and keeps it in a list guarded
 * by a mutex. While LogTraceLinesInto has set a recorder, each line is also logged among that
 * recorder's calls.
 */
#include "RecordingTrace.h"

#include "CallRecorder.h"
#include "CallText.h"
#include "LogonStartTrace.h"

#include <cstdarg>
#include <cwchar>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;
fake_task_scheduler::CallRecorder* g_recorder = nullptr;

}  // namespace

void LogonStartTrace(const wchar_t* format, ...)
{
    wchar_t line[512];
    va_list arguments;
    va_start(arguments, format);
    // At most 511 characters are written. A longer text gives a negative count, and the line is
    // then cut at 511, e.g. a 600-character message keeps its first 511.
    int length = _vsnwprintf(line, 511, format, arguments);
    va_end(arguments);
    line[length < 0 ? 511 : length] = L'\0';
    std::lock_guard<std::mutex> lock(g_mutex);
    // The line is recorded under the same lock, so its place in the recorder's log matches its
    // place in g_lines.
    g_lines.push_back(fake_task_scheduler::Utf8(line));
    if (g_recorder)
        g_recorder->Record(TraceLogLine(g_lines.back()));
}

std::vector<std::string> TraceLines()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

void ClearTraceLines()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

void LogTraceLinesInto(fake_task_scheduler::CallRecorder* recorder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorder = recorder;
}

std::string TraceLogLine(const std::string& line)
{
    return "LogonStartTrace(\"" + line + "\")";
}

#pragma once

// The environment variables that fake_task_scheduler.dll reads when a
// process first creates the service (child processes inherit them).
namespace fake_task_scheduler {

// File to which every log line is appended (UTF-8, one line each).
constexpr const wchar_t kLogVariable[] = L"FAKE_TASK_SCHEDULER_LOG";
// Injected results, in the form of FormatInjections().
constexpr const wchar_t kFailVariable[] = L"FAKE_TASK_SCHEDULER_FAIL";
// Names of the tasks the root folder holds at the start, separated by ';'.
constexpr const wchar_t kTasksVariable[] = L"FAKE_TASK_SCHEDULER_TASKS";

}  // namespace fake_task_scheduler

#pragma once
#include <windows.h>

// The Task Scheduler 2.0 service as the tests reach it and as the recording
// fake stands in for it. The product's logon-start module defines
// CLSID_TaskScheduler and IID_ITaskService for itself, so the tests, which
// link it, give theirs names of their own.
namespace task_scheduler {

// CLSID_TaskScheduler, {0F87369F-A4E5-4CFC-BD3E-73E6154572DD}
constexpr CLSID kClsidTaskScheduler = {0x0f87369f, 0xa4e5, 0x4cfc, {0xbd, 0x3e, 0x73, 0xe6, 0x15, 0x45, 0x72, 0xdd}};
// IID_ITaskService, {2FABA4C7-4DA9-4013-9697-20CC3FD40F85}
constexpr IID kIidTaskService = {0x2faba4c7, 0x4da9, 0x4013, {0x96, 0x97, 0x20, 0xcc, 0x3f, 0xd4, 0x0f, 0x85}};

}  // namespace task_scheduler

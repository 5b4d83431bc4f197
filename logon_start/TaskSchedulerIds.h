#pragma once
#include <windows.h>
#include <taskschd.h>

// The Task Scheduler 2.0 identifiers the module uses. taskschd.h declares
// them; TaskSchedulerIds.cpp defines them, so no import library is needed.
//   CLSID_TaskScheduler  {0F87369F-A4E5-4CFC-BD3E-73E6154572DD}
//   IID_ITaskService     {2FABA4C7-4DA9-4013-9697-20CC3FD40F85}
//   IID_IExecAction      {4C3D624D-FD6B-49A3-B9B7-09CB3CD3F047}

#pragma once
// A recording fake of the Task Scheduler 2.0 service (ITaskService and the
// folder, definition, registration info, trigger, principal, settings, idle
// settings, action and registered-task interfaces).
//
// It logs every call with its arguments, one line each, in order:
//     ITaskService::Connect(VT_EMPTY, VT_EMPTY, VT_EMPTY, VT_EMPTY)
//     ITaskService::GetFolder("\")
//     ITaskFolder::DeleteTask("Quillon", 0)
//     IExecAction::put_Path("C:\x\Quillon.exe")
//     ITaskFolder::RegisterTaskDefinition("Ventrel Lumora", ITaskDefinition, 2,
//         VT_BSTR("Administrators"), VT_EMPTY, 4, VT_BSTR(""))      (one line)
//     ITaskFolder released
// Strings are written with Quoted(), VARIANTs with VariantText(),
// VARIANT_BOOLs with BoolText(), enums and flags as decimal numbers;
// "<interface> released" marks the Release that brought an object's count
// back to 0. A call on a method the module never needs is logged as
// "<interface>::<method>(...)" and answers E_NOTIMPL.
//
// In the test's own process:
//     CoInitializeEx(nullptr, COINIT_MULTITHREADED);   // this thread joins the MTA
//     fake_task_scheduler::CallRecorder recorder;
//     fake_task_scheduler::ScopedFakeTaskSchedulerClass fake(recorder);
//     recorder.Inject("ITaskFolder::DeleteTask", E_ACCESSDENIED);
//     ... code that creates CLSID_TaskScheduler on an MTA thread ...
//     recorder.Calls(), recorder.UnreleasedObjects(), recorder.Registrations(),
//     recorder.Definitions().back()->AllProperties()
//
// For a real program run by the test (fake_task_scheduler.dll, built beside
// the test programs in bin/; programs of the test build's own bitness):
//     fake_task_scheduler::ScopedFakeTaskSchedulerDll fake;   // registers it
//     ASSERT_TRUE(fake.registered()) << fake.error();
//     fake.SetInjections({{"ITaskFolder::DeleteTask", E_ACCESSDENIED}});
//     fake.SetTasks({L"Quillon"});       // tasks the root folder starts with
//     ... start the program, wait for it ...
//     std::vector<std::string> lines = fake.ReadLog();
// The DLL reads, when a process first creates the service:
//     FAKE_TASK_SCHEDULER_LOG    file that every line is appended to at once
//     FAKE_TASK_SCHEDULER_FAIL   injections, see FormatInjections()
//     FAKE_TASK_SCHEDULER_TASKS  tasks of the root folder, separated by ';'
// and, as the process ends, logs "<interface> not released (<n> references)"
// for each object the program still holds. Each process has its own fake
// state; several processes may append to one log.
#include "CallRecorder.h"
#include "CallText.h"
#include "FakeClassFactory.h"
#include "FakeDllRegistration.h"
#include "FakeObjects.h"

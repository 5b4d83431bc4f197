/*
 * Declares one fake class per Task Scheduler interface, each a FakeDispatch of that interface and
 * filled in by the FAKE_PUT_ and FAKE_GET_ macros. A put_ is logged and kept as a property, and an
 * unsupported get_ or put_ is logged and answered E_NOTIMPL. Objects are reached the way the real
 * API reaches them: the definition hands out its registration info, trigger and action
 * collections, settings and principal, each made on its first get_, and the collections make
 * triggers and actions through Create. FakeTaskDefinition::AllProperties walks that tree so a test
 * can check everything put on a task.
 */
#pragma once
// The fake Task Scheduler's objects. Each logs every call made on it (see
// CallRecorder), keeps the property values put on it, and answers with the
// result a test injected for the method, else with what the real service
// would answer in the fake's simple model.
#include "FakeObject.h"

#include <vector>

namespace fake_task_scheduler {

class FakeTaskFolder;

// Connected, TargetServer, ConnectedUser, ConnectedDomain and HighestVersion are logged and
// answered E_NOTIMPL unless a result is injected for the method; even then nothing is written to
// the out value.
class FakeTaskService : public FakeDispatch<ITaskService> {
public:
    explicit FakeTaskService(CallRecorder& recorder) : FakeDispatch(recorder, "ITaskService") {}

    HRESULT STDMETHODCALLTYPE GetFolder(BSTR path, ITaskFolder** folder) override;
    HRESULT STDMETHODCALLTYPE GetRunningTasks(LONG, IRunningTaskCollection**) override;
    HRESULT STDMETHODCALLTYPE NewTask(DWORD flags, ITaskDefinition** definition) override;
    HRESULT STDMETHODCALLTYPE Connect(VARIANT server, VARIANT user, VARIANT domain, VARIANT password) override;
    FAKE_GET_NOT_IMPLEMENTED(ITaskService, Connected, VARIANT_BOOL)
    FAKE_GET_NOT_IMPLEMENTED(ITaskService, TargetServer, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(ITaskService, ConnectedUser, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(ITaskService, ConnectedDomain, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(ITaskService, HighestVersion, DWORD)

private:
    bool connected_ = false;
};

// The folder's Name and Path getters log the call and answer E_NOTIMPL.
class FakeTaskFolder : public FakeDispatch<ITaskFolder> {
public:
    explicit FakeTaskFolder(CallRecorder& recorder) : FakeDispatch(recorder, "ITaskFolder") {}

    FAKE_GET_NOT_IMPLEMENTED(ITaskFolder, Name, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(ITaskFolder, Path, BSTR)
    HRESULT STDMETHODCALLTYPE GetFolder(BSTR, ITaskFolder**) override;
    HRESULT STDMETHODCALLTYPE GetFolders(LONG, ITaskFolderCollection**) override;
    HRESULT STDMETHODCALLTYPE CreateFolder(BSTR, VARIANT, ITaskFolder**) override;
    HRESULT STDMETHODCALLTYPE DeleteFolder(BSTR, LONG) override;
    HRESULT STDMETHODCALLTYPE GetTask(BSTR, IRegisteredTask**) override;
    HRESULT STDMETHODCALLTYPE GetTasks(LONG, IRegisteredTaskCollection**) override;
    HRESULT STDMETHODCALLTYPE DeleteTask(BSTR name, LONG flags) override;
    HRESULT STDMETHODCALLTYPE RegisterTask(BSTR, BSTR, LONG, VARIANT, VARIANT, TASK_LOGON_TYPE, VARIANT,
                                           IRegisteredTask**) override;
    HRESULT STDMETHODCALLTYPE RegisterTaskDefinition(BSTR path, ITaskDefinition* definition, LONG flags, VARIANT user,
                                                     VARIANT password, TASK_LOGON_TYPE logonType, VARIANT sddl,
                                                     IRegisteredTask** task) override;
    HRESULT STDMETHODCALLTYPE GetSecurityDescriptor(LONG, BSTR*) override;
    HRESULT STDMETHODCALLTYPE SetSecurityDescriptor(BSTR, LONG) override;
};

// Only put_Enabled is kept, as VARIANT_TRUE, VARIANT_FALSE or a number, under "Enabled". Every
// getter answers E_NOTIMPL, so a test reads what was set through Properties and not through the
// interface.
class FakeRegisteredTask : public FakeDispatch<IRegisteredTask> {
public:
    explicit FakeRegisteredTask(CallRecorder& recorder) : FakeDispatch(recorder, "IRegisteredTask") {}

    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, Name, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, Path, BSTR)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, State, TASK_STATE)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, Enabled, VARIANT_BOOL)
    FAKE_PUT_BOOL(IRegisteredTask, Enabled)
    HRESULT STDMETHODCALLTYPE Run(VARIANT, IRunningTask**) override;
    HRESULT STDMETHODCALLTYPE RunEx(VARIANT, LONG, LONG, BSTR, IRunningTask**) override;
    HRESULT STDMETHODCALLTYPE GetInstances(LONG, IRunningTaskCollection**) override;
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, LastRunTime, DATE)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, LastTaskResult, LONG)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, NumberOfMissedRuns, LONG)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, NextRunTime, DATE)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, Definition, ITaskDefinition*)
    FAKE_GET_NOT_IMPLEMENTED(IRegisteredTask, Xml, BSTR)
    HRESULT STDMETHODCALLTYPE GetSecurityDescriptor(LONG, BSTR*) override;
    HRESULT STDMETHODCALLTYPE SetSecurityDescriptor(BSTR, LONG) override;
    HRESULT STDMETHODCALLTYPE Stop(LONG) override;
    HRESULT STDMETHODCALLTYPE GetRunTimes(const LPSYSTEMTIME, const LPSYSTEMTIME, DWORD*, LPSYSTEMTIME*) override;
};

// Every registration property can be put and none can be read back. Strings are kept quoted:
// put_Author(L"x") logs IRegistrationInfo::put_Author("x") and keeps "\"x\"" as Author.
// SecurityDescriptor is kept as VariantText, e.g. VT_BSTR("...").
class FakeRegistrationInfo : public FakeDispatch<IRegistrationInfo> {
public:
    explicit FakeRegistrationInfo(CallRecorder& recorder) : FakeDispatch(recorder, "IRegistrationInfo") {}

    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Description, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Description)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Author, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Author)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Version, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Version)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Date, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Date)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Documentation, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Documentation)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, XmlText, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, XmlText)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, URI, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, URI)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, SecurityDescriptor, VARIANT)
    FAKE_PUT_VARIANT(IRegistrationInfo, SecurityDescriptor)
    FAKE_GET_NOT_IMPLEMENTED(IRegistrationInfo, Source, BSTR)
    FAKE_PUT_STRING(IRegistrationInfo, Source)
};

class FakeTrigger : public FakeDispatch<ITrigger> {
public:
    // The type is fixed by ITriggerCollection::Create and is not a put_ property; AllProperties
    // adds it as Triggers[i].Type.
    FakeTrigger(CallRecorder& recorder, TASK_TRIGGER_TYPE2 type) : FakeDispatch(recorder, "ITrigger"), type_(type) {}
    TASK_TRIGGER_TYPE2 Type() const { return type_; }

    HRESULT STDMETHODCALLTYPE get_Type(TASK_TRIGGER_TYPE2* type) override;
    // Repetition can neither be read nor replaced; the other properties are strings or bools kept
    // under their own names.
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, Id, BSTR)
    FAKE_PUT_STRING(ITrigger, Id)
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, Repetition, IRepetitionPattern*)
    FAKE_PUT_NOT_IMPLEMENTED(ITrigger, Repetition, IRepetitionPattern*)
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, ExecutionTimeLimit, BSTR)
    FAKE_PUT_STRING(ITrigger, ExecutionTimeLimit)
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, StartBoundary, BSTR)
    FAKE_PUT_STRING(ITrigger, StartBoundary)
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, EndBoundary, BSTR)
    FAKE_PUT_STRING(ITrigger, EndBoundary)
    FAKE_GET_NOT_IMPLEMENTED(ITrigger, Enabled, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITrigger, Enabled)

private:
    TASK_TRIGGER_TYPE2 type_;
};

// The collection only grows: Count, Item, enumeration, Remove and Clear are not implemented, so
// triggers are added only through Create, in order.
class FakeTriggerCollection : public FakeDispatch<ITriggerCollection> {
public:
    explicit FakeTriggerCollection(CallRecorder& recorder) : FakeDispatch(recorder, "ITriggerCollection") {}
    std::vector<FakeTrigger*> Triggers() const;

    FAKE_GET_NOT_IMPLEMENTED(ITriggerCollection, Count, LONG)
    HRESULT STDMETHODCALLTYPE get_Item(LONG, ITrigger**) override;
    FAKE_GET_NOT_IMPLEMENTED(ITriggerCollection, _NewEnum, IUnknown*)
    HRESULT STDMETHODCALLTYPE Create(TASK_TRIGGER_TYPE2 type, ITrigger** trigger) override;
    HRESULT STDMETHODCALLTYPE Remove(VARIANT) override;
    HRESULT STDMETHODCALLTYPE Clear() override;

private:
    mutable std::mutex mutex_;
    // Plain pointers in Create order; the collection takes no reference for them.
    std::vector<FakeTrigger*> triggers_;
};

// LogonType and RunLevel are kept as decimal enum values through FAKE_PUT_NUMBER, so a RunLevel of
// 1 becomes "1"; the rest are kept as quoted strings.
class FakePrincipal : public FakeDispatch<IPrincipal> {
public:
    explicit FakePrincipal(CallRecorder& recorder) : FakeDispatch(recorder, "IPrincipal") {}

    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, Id, BSTR)
    FAKE_PUT_STRING(IPrincipal, Id)
    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, DisplayName, BSTR)
    FAKE_PUT_STRING(IPrincipal, DisplayName)
    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, UserId, BSTR)
    FAKE_PUT_STRING(IPrincipal, UserId)
    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, LogonType, TASK_LOGON_TYPE)
    FAKE_PUT_NUMBER(IPrincipal, LogonType, TASK_LOGON_TYPE)
    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, GroupId, BSTR)
    FAKE_PUT_STRING(IPrincipal, GroupId)
    FAKE_GET_NOT_IMPLEMENTED(IPrincipal, RunLevel, TASK_RUNLEVEL_TYPE)
    FAKE_PUT_NUMBER(IPrincipal, RunLevel, TASK_RUNLEVEL_TYPE)
};

// Reached only through ITaskSettings::get_IdleSettings; its properties appear in AllProperties
// under "Settings.IdleSettings.".
class FakeIdleSettings : public FakeDispatch<IIdleSettings> {
public:
    explicit FakeIdleSettings(CallRecorder& recorder) : FakeDispatch(recorder, "IIdleSettings") {}

    FAKE_GET_NOT_IMPLEMENTED(IIdleSettings, IdleDuration, BSTR)
    FAKE_PUT_STRING(IIdleSettings, IdleDuration)
    FAKE_GET_NOT_IMPLEMENTED(IIdleSettings, WaitTimeout, BSTR)
    FAKE_PUT_STRING(IIdleSettings, WaitTimeout)
    FAKE_GET_NOT_IMPLEMENTED(IIdleSettings, StopOnIdleEnd, VARIANT_BOOL)
    FAKE_PUT_BOOL(IIdleSettings, StopOnIdleEnd)
    FAKE_GET_NOT_IMPLEMENTED(IIdleSettings, RestartOnIdle, VARIANT_BOOL)
    FAKE_PUT_BOOL(IIdleSettings, RestartOnIdle)
};

class FakeTaskSettings : public FakeDispatch<ITaskSettings> {
public:
    explicit FakeTaskSettings(CallRecorder& recorder) : FakeDispatch(recorder, "ITaskSettings") {}
    // Null until get_IdleSettings has handed the idle settings out.
    FakeIdleSettings* IdleSettings() const;

    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, AllowDemandStart, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, AllowDemandStart)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, RestartInterval, BSTR)
    FAKE_PUT_STRING(ITaskSettings, RestartInterval)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, RestartCount, INT)
    FAKE_PUT_NUMBER(ITaskSettings, RestartCount, INT)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, MultipleInstances, TASK_INSTANCES_POLICY)
    FAKE_PUT_NUMBER(ITaskSettings, MultipleInstances, TASK_INSTANCES_POLICY)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, StopIfGoingOnBatteries, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, StopIfGoingOnBatteries)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, DisallowStartIfOnBatteries, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, DisallowStartIfOnBatteries)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, AllowHardTerminate, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, AllowHardTerminate)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, StartWhenAvailable, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, StartWhenAvailable)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, XmlText, BSTR)
    FAKE_PUT_STRING(ITaskSettings, XmlText)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, RunOnlyIfNetworkAvailable, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, RunOnlyIfNetworkAvailable)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, ExecutionTimeLimit, BSTR)
    FAKE_PUT_STRING(ITaskSettings, ExecutionTimeLimit)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, Enabled, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, Enabled)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, DeleteExpiredTaskAfter, BSTR)
    FAKE_PUT_STRING(ITaskSettings, DeleteExpiredTaskAfter)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, Priority, INT)
    FAKE_PUT_NUMBER(ITaskSettings, Priority, INT)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, Compatibility, TASK_COMPATIBILITY)
    FAKE_PUT_NUMBER(ITaskSettings, Compatibility, TASK_COMPATIBILITY)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, Hidden, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, Hidden)
    HRESULT STDMETHODCALLTYPE get_IdleSettings(IIdleSettings** settings) override;
    // The idle settings can only be fetched, not replaced, and NetworkSettings cannot be used at
    // all.
    FAKE_PUT_NOT_IMPLEMENTED(ITaskSettings, IdleSettings, IIdleSettings*)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, RunOnlyIfIdle, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, RunOnlyIfIdle)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, WakeToRun, VARIANT_BOOL)
    FAKE_PUT_BOOL(ITaskSettings, WakeToRun)
    FAKE_GET_NOT_IMPLEMENTED(ITaskSettings, NetworkSettings, INetworkSettings*)
    FAKE_PUT_NOT_IMPLEMENTED(ITaskSettings, NetworkSettings, INetworkSettings*)

private:
    mutable std::mutex mutex_;
    // Made on the first get_IdleSettings that hands back, under mutex_, and kept from then on.
    FakeIdleSettings* idleSettings_ = nullptr;
};

// The action that IActionCollection::Create makes, whatever type is asked
// for; the code under test reaches IExecAction through QueryInterface,
// which is logged as "IAction::QueryInterface(IExecAction)" and can be made
// to fail.
class FakeExecAction : public FakeDispatch<IExecAction> {
public:
    // Named "IExecAction" whatever type Create was given; the type is kept for get_Type and
    // AllProperties.
    FakeExecAction(CallRecorder& recorder, TASK_ACTION_TYPE type) : FakeDispatch(recorder, "IExecAction"), type_(type) {}
    TASK_ACTION_TYPE Type() const { return type_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    // The log name follows the interface that declares the method, so put_Id logs
    // "IAction::put_Id(...)" while put_Path logs "IExecAction::put_Path(...)". The property keys
    // are simply Id and Path.
    FAKE_GET_NOT_IMPLEMENTED(IAction, Id, BSTR)
    FAKE_PUT_STRING(IAction, Id)
    HRESULT STDMETHODCALLTYPE get_Type(TASK_ACTION_TYPE* type) override;
    FAKE_GET_NOT_IMPLEMENTED(IExecAction, Path, BSTR)
    FAKE_PUT_STRING(IExecAction, Path)
    FAKE_GET_NOT_IMPLEMENTED(IExecAction, Arguments, BSTR)
    FAKE_PUT_STRING(IExecAction, Arguments)
    FAKE_GET_NOT_IMPLEMENTED(IExecAction, WorkingDirectory, BSTR)
    FAKE_PUT_STRING(IExecAction, WorkingDirectory)

protected:
    // An IAction query is answered by FakeDispatch with the IExecAction pointer, which is also an
    // IAction because IExecAction derives from it; this query is not logged.
    bool Supports(REFIID iid) const override { return iid == __uuidof(IAction); }

private:
    TASK_ACTION_TYPE type_;
};

// Grows only through Create, like the trigger collection. XmlText and Context are kept on the
// collection itself, and AllProperties does not include them.
class FakeActionCollection : public FakeDispatch<IActionCollection> {
public:
    explicit FakeActionCollection(CallRecorder& recorder) : FakeDispatch(recorder, "IActionCollection") {}
    std::vector<FakeExecAction*> Actions() const;

    FAKE_GET_NOT_IMPLEMENTED(IActionCollection, Count, LONG)
    HRESULT STDMETHODCALLTYPE get_Item(LONG, IAction**) override;
    FAKE_GET_NOT_IMPLEMENTED(IActionCollection, _NewEnum, IUnknown*)
    FAKE_GET_NOT_IMPLEMENTED(IActionCollection, XmlText, BSTR)
    FAKE_PUT_STRING(IActionCollection, XmlText)
    HRESULT STDMETHODCALLTYPE Create(TASK_ACTION_TYPE type, IAction** action) override;
    HRESULT STDMETHODCALLTYPE Remove(VARIANT) override;
    HRESULT STDMETHODCALLTYPE Clear() override;
    FAKE_GET_NOT_IMPLEMENTED(IActionCollection, Context, BSTR)
    FAKE_PUT_STRING(IActionCollection, Context)

private:
    mutable std::mutex mutex_;
    std::vector<FakeExecAction*> actions_;
};

// The parts cannot be replaced because their put_ methods are not implemented. Data and XmlText
// put on the definition appear in AllProperties without a prefix.
class FakeTaskDefinition : public FakeDispatch<ITaskDefinition> {
public:
    explicit FakeTaskDefinition(CallRecorder& recorder) : FakeDispatch(recorder, "ITaskDefinition") {}

    // Every property put on the definition and on the objects reached from
    // it, by path: "RegistrationInfo.Author", "Triggers[0].Type",
    // "Principal.RunLevel", "Settings.IdleSettings.StopOnIdleEnd",
    // "Actions[0].Type", "Actions[0].Path"... (the types are those asked of
    // Create). A property nobody put is absent: it keeps the new
    // definition's value.
    std::map<std::string, std::string> AllProperties() const;

    HRESULT STDMETHODCALLTYPE get_RegistrationInfo(IRegistrationInfo** info) override;
    FAKE_PUT_NOT_IMPLEMENTED(ITaskDefinition, RegistrationInfo, IRegistrationInfo*)
    HRESULT STDMETHODCALLTYPE get_Triggers(ITriggerCollection** triggers) override;
    FAKE_PUT_NOT_IMPLEMENTED(ITaskDefinition, Triggers, ITriggerCollection*)
    HRESULT STDMETHODCALLTYPE get_Settings(ITaskSettings** settings) override;
    FAKE_PUT_NOT_IMPLEMENTED(ITaskDefinition, Settings, ITaskSettings*)
    FAKE_GET_NOT_IMPLEMENTED(ITaskDefinition, Data, BSTR)
    FAKE_PUT_STRING(ITaskDefinition, Data)
    HRESULT STDMETHODCALLTYPE get_Principal(IPrincipal** principal) override;
    FAKE_PUT_NOT_IMPLEMENTED(ITaskDefinition, Principal, IPrincipal*)
    HRESULT STDMETHODCALLTYPE get_Actions(IActionCollection** actions) override;
    FAKE_PUT_NOT_IMPLEMENTED(ITaskDefinition, Actions, IActionCollection*)
    FAKE_GET_NOT_IMPLEMENTED(ITaskDefinition, XmlText, BSTR)
    FAKE_PUT_STRING(ITaskDefinition, XmlText)

private:
    // Guards the five part pointers below, each of which PartOf sets at most once. It is separate
    // from FakeObject's mutex, which guards the put values.
    mutable std::mutex mutex_;
    // Null until the matching get_ first hands the part out.
    FakeRegistrationInfo* registrationInfo_ = nullptr;
    FakeTriggerCollection* triggers_ = nullptr;
    FakeTaskSettings* settings_ = nullptr;
    FakePrincipal* principal_ = nullptr;
    FakeActionCollection* actions_ = nullptr;
};

}  // namespace fake_task_scheduler

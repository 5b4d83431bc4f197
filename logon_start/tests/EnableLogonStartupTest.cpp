// Registration of the logon task, against the recording fake.
#include "LogonStartFixture.h"

#include <map>

namespace {

using fake_task_scheduler::HandBack;
using fake_task_scheduler::Quoted;
using fake_task_scheduler::Registration;

const wchar_t kTask[] = L"Ventrel Lumora";
const wchar_t kAuthor[] = L"Ostrova Computer Inc.";
const wchar_t kDescription[] = L"Starts the tray program at logon";
// Passed on unchanged, quotes and blanks included.
const wchar_t kQuotedPath[] = L"\"C:\\Program Files\\Ventrel\\Quillon.exe\" ";

// Tests of EnableLogonStartup built on the fixture, with a fixed task name and program path and
// readers for what the fake saw registered.
class EnableLogonStartupWithFake : public LogonStartFixture {
protected:
    // The defaults let each test change only the argument it studies; task name and path are
    // always kTask and kQuotedPath here.
    int Enable(const wchar_t* author = kAuthor, const wchar_t* description = kDescription, int parallel = 1)
    {
        return EnableLogonStartup(kTask, author, description, kQuotedPath, parallel);
    }
    // The definition's properties as they stood when it was registered.
    std::map<std::string, std::string> RegisteredProperties() const
    {
        // Only the last registration is read. With none, an empty map comes back, so property
        // checks fail on missing keys instead of calling back() on an empty vector.
        std::vector<Registration> registrations = recorder_.Registrations();
        return registrations.empty() ? std::map<std::string, std::string>() : registrations.back().properties;
    }
    bool Registered() const { return !recorder_.Registrations().empty(); }
};

TEST_F(EnableLogonStartupWithFake, BuildsAndRegistersTheTaskStepByStep)
{
    EXPECT_EQ(0, Enable());

    // The whole worker sequence is pinned: the service is released right after NewTask, each
    // sub-object right after its puts, and the folder and then the definition just before
    // CoUninitialize.
    std::vector<std::string> expected = SetUpLines(kEnable);
    expected.insert(expected.end(), {
        "ITaskFolder::DeleteTask(\"Ventrel Lumora\", 0)",
        "ITaskService::NewTask(0)",
        "ITaskService released",
        "ITaskDefinition::get_RegistrationInfo()",
        "IRegistrationInfo::put_Author(\"Ostrova Computer Inc.\")",
        "IRegistrationInfo::put_Description(\"Starts the tray program at logon\")",
        "IRegistrationInfo released",
        "ITaskDefinition::get_Triggers()",
        "ITriggerCollection::Create(9)",
        "ITriggerCollection released",
        "ITrigger released",
        "ITaskDefinition::get_Principal()",
        "IPrincipal::put_Id(\"Principal1\")",
        "IPrincipal::put_LogonType(3)",
        "IPrincipal::put_RunLevel(1)",
        "IPrincipal released",
        "ITaskDefinition::get_Settings()",
        "ITaskSettings::put_AllowHardTerminate(VARIANT_FALSE)",
        "ITaskSettings::put_DisallowStartIfOnBatteries(VARIANT_FALSE)",
        "ITaskSettings::put_StopIfGoingOnBatteries(VARIANT_FALSE)",
        "ITaskSettings::put_ExecutionTimeLimit(\"PT0S\")",
        "ITaskSettings::put_MultipleInstances(0)",
        "ITaskSettings::get_IdleSettings()",
        "IIdleSettings::put_StopOnIdleEnd(VARIANT_FALSE)",
        "IIdleSettings released",
        "ITaskSettings released",
        "ITaskDefinition::get_Actions()",
        "IActionCollection::Create(0)",
        "IActionCollection released",
        "IAction::QueryInterface(IExecAction)",
        "IExecAction::put_Path(" + Quoted(kQuotedPath) + ")",
        "IExecAction::put_Arguments(\"\")",
        "IExecAction released",
        "ITaskFolder::RegisterTaskDefinition(\"Ventrel Lumora\", ITaskDefinition, 2, VT_BSTR(" +
            Quoted(AdministratorsGroupName()) + "), VT_EMPTY, 4, VT_BSTR(\"\"))",
        "IRegisteredTask released",
        "ITaskFolder released",
        "ITaskDefinition released",
        kCoUninitializeLine,
    });
    EXPECT_EQ(expected, Calls());
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

TEST_F(EnableLogonStartupWithFake, RegisteredDefinitionHoldsExactlyTheTaskSettings)
{
    // ASSERT stops here on failure, since without a registration every property below would be
    // reported as missing.
    ASSERT_EQ(0, Enable());

    // Every property put on the definition; any other keeps the new
    // definition's value.
    const std::map<std::string, std::string> expected = {
        {"RegistrationInfo.Author", "\"Ostrova Computer Inc.\""},
        {"RegistrationInfo.Description", "\"Starts the tray program at logon\""},
        {"Triggers[0].Type", "9"},  // TASK_TRIGGER_LOGON, nothing of it set
        {"Principal.Id", "\"Principal1\""},
        {"Principal.LogonType", "3"},  // TASK_LOGON_INTERACTIVE_TOKEN
        {"Principal.RunLevel", "1"},   // TASK_RUNLEVEL_HIGHEST
        {"Settings.AllowHardTerminate", "VARIANT_FALSE"},
        {"Settings.DisallowStartIfOnBatteries", "VARIANT_FALSE"},
        {"Settings.StopIfGoingOnBatteries", "VARIANT_FALSE"},
        {"Settings.ExecutionTimeLimit", "\"PT0S\""},
        {"Settings.MultipleInstances", "0"},  // TASK_INSTANCES_PARALLEL
        {"Settings.IdleSettings.StopOnIdleEnd", "VARIANT_FALSE"},
        {"Actions[0].Type", "0"},  // TASK_ACTION_EXEC
        {"Actions[0].Path", Quoted(kQuotedPath)},
        {"Actions[0].Arguments", "\"\""},
    };
    std::map<std::string, std::string> actual = RegisteredProperties();
    // This loop catches properties that are missing or differ; the next one catches any property
    // set beyond the list, so together they demand an exact match with a message per key.
    for (const auto& property : expected) {
        auto found = actual.find(property.first);
        if (found == actual.end())
            ADD_FAILURE() << property.first << " was not set";
        else
            EXPECT_EQ(property.second, found->second) << property.first;
    }
    for (const auto& property : actual)
        EXPECT_TRUE(expected.count(property.first)) << property.first << " was set to " << property.second;
}

TEST_F(EnableLogonStartupWithFake, RegistersAsTheAdministratorsGroupWithTaskCreate)
{
    ASSERT_EQ(0, Enable());

    // Exactly one registration is required; a second RegisterTaskDefinition call would fail here
    // even if both carried the right arguments.
    std::vector<Registration> registrations = recorder_.Registrations();
    ASSERT_EQ(1u, registrations.size());
    const Registration& r = registrations[0];
    EXPECT_EQ("\"Ventrel Lumora\"", r.path);
    EXPECT_EQ("ITaskDefinition", r.definition);  // the one NewTask made
    EXPECT_EQ(TASK_CREATE, r.flags);
    // The bare local name of S-1-5-32-544, no domain in front.
    ASSERT_NE(std::wstring(), AdministratorsGroupName());
    // The user goes over as a BSTR variant holding the looked-up name; the ASSERT_NE above keeps
    // an empty lookup from matching an empty expectation.
    EXPECT_EQ("VT_BSTR(" + Quoted(AdministratorsGroupName()) + ")", r.user);
    // No password is passed and the security descriptor is an empty BSTR, not VT_EMPTY.
    EXPECT_EQ("VT_EMPTY", r.password);
    EXPECT_EQ(TASK_LOGON_GROUP, r.logonType);
    EXPECT_EQ("VT_BSTR(\"\")", r.securityDescriptor);
    EXPECT_TRUE(recorder_.HasTask(kTask));
}

// The old task goes first, and a deletion that fails does not stop the
// worker; TASK_CREATE then meets the task that is still there.
struct OldTaskCase {
    const char* name;
    bool taskExists;
    HRESULT deleteResult;  // S_OK: not injected
    HRESULT expectedResult;
};

// Worked case for the last row: the task exists and deletion is made to fail with E_ACCESSDENIED,
// so the task stays, TASK_CREATE meets it, and HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS) is both
// returned and traced. In the third row the same failed deletion finds nothing in the way and
// registration succeeds.
const OldTaskCase kOldTaskCases[] = {
    {"ExistingTaskIsReplaced", true, S_OK, S_OK},
    {"MissingTaskIsNoObstacle", false, S_OK, S_OK},
    {"FailedDeletionStillRegisters", false, E_ACCESSDENIED, S_OK},
    {"FailedDeletionOfAnExistingTaskEndsInTheRegistration", true, E_ACCESSDENIED,
     HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)},
};

class OldTask : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<OldTaskCase> {};

TEST_P(OldTask, IsDeletedBeforeAnythingElse)
{
    const OldTaskCase& c = GetParam();
    if (c.taskExists)
        recorder_.AddTask(kTask);
    if (c.deleteResult != S_OK)
        recorder_.Inject("ITaskFolder::DeleteTask", c.deleteResult);

    EXPECT_EQ(c.expectedResult, Enable());

    std::vector<std::string> calls = Calls();
    std::vector<std::string> setUp = SetUpLines(kEnable);
    ASSERT_GT(calls.size(), setUp.size());
    // The line right after the set-up prefix must be the deletion, which puts it before NewTask
    // and every other worker call.
    EXPECT_EQ("ITaskFolder::DeleteTask(\"Ventrel Lumora\", 0)", calls[setUp.size()]);
    // Registration is attempted in every row, failing or not.
    EXPECT_TRUE(HasLineStartingWith(calls, "ITaskFolder::RegisterTaskDefinition("));
    // In every row the fake holds the task afterwards: either the new registration or the old task
    // that survived a failed deletion.
    EXPECT_TRUE(recorder_.HasTask(kTask));
    std::vector<std::string> expectedTrace;
    // A trace is expected only for the row whose registration fails; the other rows must trace
    // nothing.
    if (FAILED(c.expectedResult))
        expectedTrace.push_back(TraceText(kEnable, "Error saving the Task : 800700b7"));
    EXPECT_EQ(expectedTrace, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

INSTANTIATE_TEST_SUITE_P(Cases, OldTask, ::testing::ValuesIn(kOldTaskCases),
                         RowName());

// Only a null task name or program path is refused: empty ones reach the
// Task Scheduler as they are.
struct EmptyArgumentCase {
    const char* name;
    const wchar_t* taskName;
    const wchar_t* path;
    const char* expectedCall;
};

// Each row empties one argument and names the call where that empty string should arrive as "".
const EmptyArgumentCase kEmptyArgumentCases[] = {
    {"EmptyTaskName", L"", kQuotedPath, "ITaskFolder::DeleteTask(\"\", 0)"},
    {"EmptyProgramPath", kTask, L"", "IExecAction::put_Path(\"\")"},
};

class EmptyArgument : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<EmptyArgumentCase> {};

TEST_P(EmptyArgument, IsPassedOnNotRefused)
{
    const EmptyArgumentCase& c = GetParam();

    // EnableLogonStartup is called directly because the Enable helper fixes the task name and
    // path.
    EXPECT_EQ(0, EnableLogonStartup(c.taskName, kAuthor, kDescription, c.path, 1));

    // The empty value must reach its call exactly once, and registration must still follow.
    EXPECT_EQ(1, CountLines(Calls(), c.expectedCall));
    EXPECT_TRUE(Registered());
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyArgument, ::testing::ValuesIn(kEmptyArgumentCases),
                         RowName());

// Author and description are set only when given; with neither, the
// registration info is not fetched at all.
struct IdentificationCase {
    const char* name;
    const wchar_t* author;
    const wchar_t* description;
};

// Null means "not given"; the BothEmpty row shows that empty but non-null strings are still set,
// as "".
const IdentificationCase kIdentificationCases[] = {
    {"Neither", nullptr, nullptr},
    {"AuthorOnly", kAuthor, nullptr},
    {"DescriptionOnly", nullptr, kDescription},
    {"Both", kAuthor, kDescription},
    {"BothEmpty", L"", L""},
};

class Identification : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<IdentificationCase> {};

TEST_P(Identification, SetsWhatIsGiven)
{
    const IdentificationCase& c = GetParam();

    EXPECT_EQ(0, Enable(c.author, c.description));

    std::map<std::string, std::string> properties = RegisteredProperties();
    std::map<std::string, std::string> identification;
    // rfind with position 0 is a starts-with test, keeping only the RegistrationInfo properties.
    for (const auto& property : properties)
        if (property.first.rfind("RegistrationInfo.", 0) == 0)
            identification.insert(property);
    std::map<std::string, std::string> expected;
    if (c.author)
        expected["RegistrationInfo.Author"] = Quoted(c.author);
    if (c.description)
        expected["RegistrationInfo.Description"] = Quoted(c.description);
    EXPECT_EQ(expected, identification);
    // get_RegistrationInfo is called once when either argument is non-null and not at all for the
    // Neither row.
    EXPECT_EQ(c.author || c.description ? 1 : 0,
              CountLines(Calls(), "ITaskDefinition::get_RegistrationInfo()"));
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

INSTANTIATE_TEST_SUITE_P(Cases, Identification, ::testing::ValuesIn(kIdentificationCases),
                         RowName());

// Any nonzero value lets instances run in parallel; 0 leaves the policy
// as the new definition has it.
struct ParallelCase {
    const char* name;
    int parallelInstances;
    bool policySet;
};

// MinusOne checks that any nonzero value, negative included, sets the policy; only 0 leaves it
// out.
const ParallelCase kParallelCases[] = {
    {"Zero", 0, false},
    {"One", 1, true},
    {"Seven", 7, true},
    {"MinusOne", -1, true},
};

class ParallelInstances : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<ParallelCase> {};

TEST_P(ParallelInstances, SetParallelPolicyOnlyWhenNonzero)
{
    // The description is passed as null here, so the identification step puts only the author.
    EXPECT_EQ(0, Enable(kAuthor, nullptr, GetParam().parallelInstances));

    std::map<std::string, std::string> properties = RegisteredProperties();
    // Whatever nonzero count is passed, the stored policy is "0"; for example 7 still yields "0".
    // operator[] gives "" for a missing key, so a policy that was not set fails this check.
    if (GetParam().policySet)
        EXPECT_EQ("0", properties["Settings.MultipleInstances"]);
    else
        EXPECT_EQ(0u, properties.count("Settings.MultipleInstances"));
    // The put call is made exactly when the policy is expected, so the property check and the call
    // log agree.
    EXPECT_EQ(GetParam().policySet, HasLineStartingWith(Calls(), "ITaskSettings::put_MultipleInstances("));
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelInstances, ::testing::ValuesIn(kParallelCases),
                         RowName());

// Without the group's name the task is still registered, for an empty user.
struct GroupLookupCase {
    const char* name;
    void (*provoke)();
};

const GroupLookupCase kGroupLookupCases[] = {
    {"SidCannotBeBuilt",
     [] {
         // The SID cannot be built, with a last error set as a failing system call would.
         RecordingPlatform::answers().allocateAndInitializeSid = [](PSID*) {
             SetLastError(ERROR_NOT_ENOUGH_MEMORY);
             return FALSE;
         };
         // Never reached: the lookup needs the SID.
         RecordingPlatform::answers().lookupAccountSidA = [](PSID, LPSTR name, LPDWORD, LPSTR, LPDWORD, PSID_NAME_USE) {
             // If the lookup ran anyway, the user would become "reached" instead of empty, and the
             // test would fail.
             lstrcpyA(name, "reached");
             return TRUE;
         };
     }},
    {"LookupFindsNothing",
     [] {
         // The SID is built but the lookup maps no name.
         RecordingPlatform::answers().lookupAccountSidA = [](PSID, LPSTR, LPDWORD, LPSTR, LPDWORD, PSID_NAME_USE) {
             SetLastError(ERROR_NONE_MAPPED);
             return FALSE;
         };
     }},
};

class GroupLookupFails : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<GroupLookupCase> {};

TEST_P(GroupLookupFails, RegistersWithAnEmptyUserName)
{
    GetParam().provoke();

    EXPECT_EQ(0, Enable());

    std::vector<Registration> registrations = recorder_.Registrations();
    ASSERT_EQ(1u, registrations.size());
    // The user is still a BSTR variant, holding an empty string, not VT_EMPTY.
    EXPECT_EQ("VT_BSTR(\"\")", registrations[0].user);
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
}

TEST_P(GroupLookupFails, AFailedRegistrationIsTracedAndReturned)
{
    GetParam().provoke();
    // Even without the group's name, a failing registration is traced once and its HRESULT
    // returned.
    recorder_.Inject("ITaskFolder::RegisterTaskDefinition", E_INVALIDARG);

    EXPECT_EQ(E_INVALIDARG, Enable());

    EXPECT_EQ(std::vector<std::string>{TraceText(kEnable, "Error saving the Task : 80070057")}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupLookupFails, ::testing::ValuesIn(kGroupLookupCases),
                         RowName());

// Success codes other than S_OK from RegisterTaskDefinition must come back from the int-returning
// call as 0, not as the code itself.
class RegistrationSuccessCode : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<HRESULT> {};

TEST_P(RegistrationSuccessCode, IsReturnedAsExactlyZero)
{
    recorder_.Inject("ITaskFolder::RegisterTaskDefinition", GetParam());

    // Every object must still be released when the registration answers with a non-zero success
    // code.
    EXPECT_EQ(0, Enable());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

// S_FALSE, and SCHED_S_TASK_HAS_NOT_RUN.
INSTANTIATE_TEST_SUITE_P(Codes, RegistrationSuccessCode, ::testing::Values(S_FALSE, static_cast<HRESULT>(0x00041303)));

// Failures that are only traced, or not even looked at, do not keep the
// task from being registered.
TEST_F(EnableLogonStartupWithFake, PrincipalIdAndLogonTypeFailuresAreTracedAndPassedOver)
{
    // Both principal failures are traced, in the order the steps run, and the worker goes on.
    recorder_.Inject("IPrincipal::put_Id", E_FAIL);
    recorder_.Inject("IPrincipal::put_LogonType", E_NOTIMPL);

    EXPECT_EQ(0, Enable());

    EXPECT_EQ((std::vector<std::string>{TraceText(kEnable, "Cannot put the principal ID: 80004005"),
                                        TraceText(kEnable, "Cannot put principal logon type: 80004001")}),
              TraceLines());
    EXPECT_TRUE(Registered());
    // RunLevel is still set after the two failed puts, showing the principal step was not
    // abandoned.
    EXPECT_EQ("1", RegisteredProperties()["Principal.RunLevel"]);
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

TEST_F(EnableLogonStartupWithFake, SettingFailuresOtherThanIdleSettingsAreNotLookedAt)
{
    // The six setters fail untraced; get_IdleSettings is left alone because a failure there ends
    // the worker (see the IdleSettings exit case).
    for (const char* method : {"ITaskSettings::put_AllowHardTerminate", "ITaskSettings::put_DisallowStartIfOnBatteries",
                               "ITaskSettings::put_StopIfGoingOnBatteries", "ITaskSettings::put_ExecutionTimeLimit",
                               "ITaskSettings::put_MultipleInstances", "IIdleSettings::put_StopOnIdleEnd"})
        recorder_.Inject(method, E_NOTIMPL);

    EXPECT_EQ(0, Enable());

    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_TRUE(Registered());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

// Each exit of the worker after the set-up: the failing call's HRESULT is
// returned after its trace, and what the exit names is released, in order,
// before the owed CoUninitialize. An object that its step releases whatever
// the call returned is released before the trace; the exit's own releases
// follow the trace.
struct WorkerExitCase {
    const char* name;
    const char* method;  // the call made to fail
    HRESULT result;
    const char* trace;   // after "<LogonStart> EnableLogonStartup - "
    std::vector<std::string> after;  // after the failing call; kTraced stands for the trace line
};

// kTraced is a marker that the test replaces with the trace's line in the call log before
// comparing.
const char kTraced[] = "(the trace line)";

// Worked reading of two rows: for NewTask the service is released before the trace, then the
// folder, and no definition exists yet to release; for Path the trace comes first, then the exec
// action, the folder and the definition.
const WorkerExitCase kWorkerExitCases[] = {
    {"NewTask", "ITaskService::NewTask", E_ACCESSDENIED,
     "Failed to CoCreate an instance of the TaskService class: 80070005",
     {"ITaskService released", kTraced, "ITaskFolder released"}},
    {"RegistrationInfo", "ITaskDefinition::get_RegistrationInfo", E_FAIL, "Cannot get identification pointer: 80004005",
     {kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"Author", "IRegistrationInfo::put_Author", E_INVALIDARG, "Cannot put identification info: 80070057",
     {kTraced, "IRegistrationInfo released", "ITaskFolder released", "ITaskDefinition released"}},
    {"Description", "IRegistrationInfo::put_Description", E_INVALIDARG, "Cannot put task description: 80070057",
     {kTraced, "IRegistrationInfo released", "ITaskFolder released", "ITaskDefinition released"}},
    {"TriggerCollection", "ITaskDefinition::get_Triggers", E_FAIL, "Cannot get trigger collection: 80004005",
     {kTraced, "ITaskDefinition released", "ITaskFolder released"}},
    {"LogonTrigger", "ITriggerCollection::Create", E_NOTIMPL, "Cannot add logon trigger to the Task 80004001",
     {"ITriggerCollection released", kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"Principal", "ITaskDefinition::get_Principal", E_FAIL, "Cannot get principal pointer: 80004005",
     {kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"RunLevel", "IPrincipal::put_RunLevel", E_ACCESSDENIED, "Cannot put principal run level: 80070005",
     {"IPrincipal released", kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"Settings", "ITaskDefinition::get_Settings", E_FAIL, "Cannot get settings pointer: 80004005",
     {kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"IdleSettings", "ITaskSettings::get_IdleSettings", E_NOTIMPL, "Cannot put setting info: 80004001",
     {"ITaskSettings released", kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"ActionCollection", "ITaskDefinition::get_Actions", E_FAIL, "Cannot get Task collection pointer: 80004005",
     {kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"Action", "IActionCollection::Create", E_INVALIDARG, "Cannot create ActionCollection: 80070057",
     {"IActionCollection released", kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"ExecAction", "IAction::QueryInterface", E_NOINTERFACE, "Cannot get IID_IExecAction Interface: 80004002",
     {"IExecAction released", kTraced, "ITaskFolder released", "ITaskDefinition released"}},
    {"Path", "IExecAction::put_Path", E_INVALIDARG, "Cannot set path of executable: 80070057",
     {kTraced, "IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"Arguments", "IExecAction::put_Arguments", E_INVALIDARG, "Cannot set arguments of executable: 80070057",
     {kTraced, "IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"Registration", "ITaskFolder::RegisterTaskDefinition", E_ACCESSDENIED, "Error saving the Task : 80070005",
     {kTraced, "ITaskFolder released", "ITaskDefinition released"}},
};

class WorkerExit : public EnableLogonStartupWithFake, public ::testing::WithParamInterface<WorkerExitCase> {};

TEST_P(WorkerExit, ReturnsTheFailureAfterReleasingWhatTheExitNames)
{
    const WorkerExitCase& c = GetParam();
    // The old task is seeded so that the last check can show the deletion ran before the failure.
    recorder_.AddTask(kTask);
    recorder_.Inject(c.method, c.result);
    // Trace lines are written into the call log, which lets the expected sequence place each trace
    // between the releases.
    LogTraceLinesInto(&recorder_);

    EXPECT_EQ(c.result, Enable());

    // The comparison starts at the failing call, so the prefix before it, which differs by row, is
    // not pinned here.
    std::vector<std::string> fromFailure = LinesFrom(Calls(), std::string(c.method) + "(");
    ASSERT_FALSE(fromFailure.empty()) << c.method << " was not called";
    // The failing call's own line is taken from the log, since its arguments differ from method to
    // method.
    std::vector<std::string> expected = {fromFailure.front()};
    for (const std::string& line : c.after)
        expected.push_back(line == kTraced ? TraceLogLine(TraceText(kEnable, c.trace)) : line);
    expected.push_back(kCoUninitializeLine);
    EXPECT_EQ(expected, fromFailure);
    EXPECT_EQ(std::vector<std::string>{TraceText(kEnable, c.trace)}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
    // CoInitializeEx runs once, and the single CoUninitialize at the end of the expected lines
    // balances it.
    EXPECT_EQ(1, CountLines(Calls(), kCoInitializeExLine));
    EXPECT_FALSE(Registered());
    // Each exit comes after the deletion, so neither the old task nor a new one is left in the
    // fake.
    EXPECT_FALSE(recorder_.HasTask(kTask)) << "the old task stays deleted, the new one unregistered";
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkerExit, ::testing::ValuesIn(kWorkerExitCases),
                         RowName());

}  // namespace

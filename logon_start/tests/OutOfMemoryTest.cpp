// A string argument that cannot be allocated ends the worker with
// E_OUTOFMEMORY: what it holds is released, the owed CoUninitialize made,
// and the call that needed the string is not made.
#include "LogonStartFixture.h"

#include <mutex>

namespace {

using fake_task_scheduler::Quoted;

// The allocation that fails: the nth one made from this text.
std::mutex g_mutex;
// Set by the test thread before the call and read on the module's worker thread, hence g_mutex
// around both.
std::wstring g_failingText;
int g_failingOccurrence = 0;
// Counts only allocations of g_failingText, not all allocations, so occurrence 2 means the second
// time that same text is allocated.
int g_seen = 0;

BSTR AllocateUnlessChosen(const OLECHAR* text)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The null check keeps a null text from being compared as a string, and ++g_seen runs only
        // on a match. Example: EnableTaskNameToRegister sets occurrence 2, so the task name's
        // first allocation (for the delete) succeeds and its second (for the registration) fails.
        if (text && g_failingText == text && ++g_seen == g_failingOccurrence)
            return nullptr;
    }
    // Runs outside the lock; every other allocation gets the real SysAllocString from the table
    // saved before the wrappers went in.
    return RecordingPlatform::real().SysAllocString(text);
}

struct OutOfMemoryCase {
    const char* name;
    const EntryPoint* entry;
    const wchar_t* text;  // null: the Administrators group's name
    int occurrence;
    const char* lastCall;  // the last call logged before the releases
    std::vector<std::string> releases;
};

// A text the module allocates twice is told apart by occurrence: the empty text fails as the
// arguments at 1 and as the security descriptor at 2.
const OutOfMemoryCase kOutOfMemoryCases[] = {
    {"DisableRootFolderPath", &kDisable, L"\\", 1, "ITaskService::Connect(", {"ITaskService released"}},
    {"DisableTaskName", &kDisable, L"Quillon", 1, "ITaskService::GetFolder(",
     {"ITaskService released", "ITaskFolder released"}},
    {"EnableRootFolderPath", &kEnable, L"\\", 1, "ITaskService::Connect(", {"ITaskService released"}},
    {"EnableTaskNameToDelete", &kEnable, L"Ventrel Lumora", 1, "ITaskService::GetFolder(",
     {"ITaskService released", "ITaskFolder released"}},
    {"EnableAuthor", &kEnable, L"Ostrova Computer Inc.", 1, "ITaskDefinition::get_RegistrationInfo(",
     {"IRegistrationInfo released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableDescription", &kEnable, L"Starts at logon", 1, "IRegistrationInfo::put_Author(",
     {"IRegistrationInfo released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnablePrincipalId", &kEnable, L"Principal1", 1, "ITaskDefinition::get_Principal(",
     {"IPrincipal released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableExecutionTimeLimit", &kEnable, L"PT0S", 1, "ITaskSettings::put_StopIfGoingOnBatteries(",
     {"ITaskSettings released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnablePath", &kEnable, kTrayPath, 1, "IAction::QueryInterface(",
     {"IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableArguments", &kEnable, L"", 1, "IExecAction::put_Path(",
     {"IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableTaskNameToRegister", &kEnable, L"Ventrel Lumora", 2, "IExecAction::put_Arguments(",
     {"IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableUserName", &kEnable, nullptr, 1, "IExecAction::put_Arguments(",
     {"IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
    {"EnableSecurityDescriptor", &kEnable, L"", 2, "IExecAction::put_Arguments(",
     {"IExecAction released", "ITaskFolder released", "ITaskDefinition released"}},
};

class OutOfMemory : public LogonStartFixture, public ::testing::WithParamInterface<OutOfMemoryCase> {};

TEST_P(OutOfMemory, EndsTheWorkerAfterReleasingWhatItHolds)
{
    const OutOfMemoryCase& c = GetParam();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A null row text stands for the group's local name, which differs between systems, so it
        // is looked up here rather than written into the table.
        g_failingText = c.text ? c.text : AdministratorsGroupName();
        g_failingOccurrence = c.occurrence;
        g_seen = 0;
    }
    // Set after SetUp, whose RecordingPlatform reset the answers; its destructor resets them
    // again, so the hook ends with the test.
    RecordingPlatform::answers().sysAllocString = AllocateUnlessChosen;
    // Called directly rather than through c.entry->call, because kEnable passes a null
    // description, which would leave the EnableDescription row no allocation to fail.
    int result = c.entry == &kDisable
                     ? DisableLogonStartup(L"Quillon")
                     : EnableLogonStartup(L"Ventrel Lumora", L"Ostrova Computer Inc.", L"Starts at logon", kTrayPath, 1);

    EXPECT_EQ(E_OUTOFMEMORY, result);
    std::vector<std::string> fromLastCall = LinesFrom(Calls(), c.lastCall);
    ASSERT_FALSE(fromLastCall.empty()) << c.lastCall << " was not called";
    // The first expected line is the logged last call itself, whatever its arguments, so only the
    // tail is pinned. For DisableTaskName the tail is GetFolder(...), ITaskService released,
    // ITaskFolder released, CoUninitialize(), and nothing after, which shows that the call needing
    // the string never ran.
    std::vector<std::string> expected = {fromLastCall.front()};
    expected.insert(expected.end(), c.releases.begin(), c.releases.end());
    expected.push_back(kCoUninitializeLine);
    EXPECT_EQ(expected, fromLastCall);
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
    // A leftover handle would make the module look busy to the next call.
    EXPECT_EQ(nullptr, LogonStartParams.hWorkerThread);
}

// Each test's name ends in its row's name, e.g.
// Cases/OutOfMemory.EndsTheWorkerAfterReleasingWhatItHolds/EnablePath.
INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemory, ::testing::ValuesIn(kOutOfMemoryCases),
                         RowName());

}  // namespace

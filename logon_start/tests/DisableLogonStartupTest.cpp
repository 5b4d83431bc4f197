// Removal of a task by name, against the recording fake.
#include "LogonStartFixture.h"

namespace {

using fake_task_scheduler::Quoted;

using DisableLogonStartupWithFake = LogonStartFixture;

// The task is seeded so that the HasTask check below shows DeleteTask removed it from the fake's
// store, not that it was never there.
TEST_F(DisableLogonStartupWithFake, DeletesTheTaskThenReleasesServiceFolderAndCom)
{
    recorder_.AddTask(L"Quillon");

    EXPECT_EQ(0, DisableLogonStartup(L"Quillon"));

    std::vector<std::string> expected = SetUpLines(kDisable);
    // After the set-up lines the worker deletes, then releases the service before the folder, and
    // one CoUninitialize closes the log; any other release order fails the whole-vector
    // comparison.
    expected.insert(expected.end(), {"ITaskFolder::DeleteTask(\"Quillon\", 0)", "ITaskService released",
                                     "ITaskFolder released", kCoUninitializeLine});
    EXPECT_EQ(expected, Calls());
    EXPECT_FALSE(recorder_.HasTask(L"Quillon"));
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

// Once the root folder is reached the call succeeds, whatever the deletion
// gave.
struct DeletionCase {
    const char* name;
    const wchar_t* taskName;
    bool taskExists;
    HRESULT injected;  // S_OK: none
};

// Each row gives DeleteTask a failing outcome: nothing to find, an empty name, or an injected
// error; every row must still return 0 and trace nothing.
const DeletionCase kDeletionCases[] = {
    {"MissingTask", L"Quillon", false, S_OK},
    {"EmptyName", L"", false, S_OK},
    {"DeleteTaskFails", L"Quillon", true, E_ACCESSDENIED},
};

class DeletionResultIgnored : public LogonStartFixture, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(DeletionResultIgnored, ReturnsZero)
{
    const DeletionCase& c = GetParam();
    if (c.taskExists)
        recorder_.AddTask(c.taskName);
    // S_OK doubles as "inject nothing", so a row cannot inject a success code.
    if (c.injected != S_OK)
        recorder_.Inject("ITaskFolder::DeleteTask", c.injected);

    EXPECT_EQ(0, DisableLogonStartup(c.taskName));

    // Only the lines from DeleteTask onward are compared; the set-up prefix is left to the first
    // test.
    std::vector<std::string> expectedTail = {"ITaskFolder::DeleteTask(" + Quoted(c.taskName) + ", 0)",
                                             "ITaskService released", "ITaskFolder released", kCoUninitializeLine};
    EXPECT_EQ(expectedTail, LinesFrom(Calls(), "ITaskFolder::DeleteTask("));
    EXPECT_EQ(std::vector<std::string>{}, TraceLines());
    EXPECT_EQ(std::vector<std::string>{}, recorder_.UnreleasedObjects());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletionResultIgnored, ::testing::ValuesIn(kDeletionCases),
                         RowName());

}  // namespace

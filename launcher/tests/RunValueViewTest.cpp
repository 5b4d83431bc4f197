// Launcher before Vista keeps to its own registry view: the shipped 32-bit
// Launcher on 64-bit Windows writes and deletes "QuillonTray" in the 32-bit
// view (Wow6432Node), where a 32-bit release's Run values are, and leaves
// the 64-bit view as it found it. The x86_64 test build likewise keeps to
// the 64-bit view.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LauncherProcess.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace launcher_test {
namespace {

// The view that this test and the Launcher beside it do not read.
constexpr REGSAM kOtherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

// Every value of the Run key in one view: name and data.
std::map<std::wstring, std::wstring> RunValues(REGSAM view)
{
    std::map<std::wstring, std::wstring> values;
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_QUERY_VALUE | view, key.put()) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = ARRAYSIZE(name);
        wchar_t data[1024] = {};
        DWORD size = sizeof(data) - sizeof(wchar_t);
        if (RegEnumValueW(key.get(), i, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS)
            break;
        values[std::wstring(name, nameLength)] = data;
    }
    return values;
}

LONG SetRunValue(REGSAM view, const std::wstring& data)
{
    UniqueHKey key;
    LONG status =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    return RegSetValueExW(key.get(), kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

void DeleteRunValue(REGSAM view)
{
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE | view, key.put()) == ERROR_SUCCESS)
        RegDeleteValueW(key.get(), kRunValueName);
}

struct ViewCase {
    const char* name;
    std::wstring tail;
    bool written;  // else deleted
};

class RunValueView : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override { ReportWindowsXpToLauncher(true); }
    void TearDown() override
    {
        DeleteRunValue(0);
        DeleteRunValue(kOtherView);
        ReportWindowsXpToLauncher(false);
    }
};

TEST_P(RunValueView, OnlyTheOwnViewChanges)
{
    const ViewCase& c = GetParam();
    ASSERT_EQ(ERROR_SUCCESS, SetRunValue(0, L"old value"));
    // A value of the same name that software of the other bitness wrote.
    ASSERT_EQ(ERROR_SUCCESS, SetRunValue(kOtherView, L"the other view's own value"));
    ASSERT_EQ(L"old value", RunValues(0)[kRunValueName]) << "the two views must be views of their own";
    const std::map<std::wstring, std::wstring> otherBefore = RunValues(kOtherView);
    std::wstring exe = InstallLauncherCopy(L"C:\\Program Files\\Ventrel Lumora");

    auto run = RunLauncher(exe, c.tail);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);

    std::map<std::wstring, std::wstring> own = RunValues(0);
    if (c.written) {
        EXPECT_EQ(L"\"C:\\Program Files\\Ventrel Lumora\\Quillon.exe\"", own[kRunValueName]);
    } else {
        EXPECT_EQ(0u, own.count(kRunValueName)) << "the value should be deleted";
    }
    EXPECT_EQ(otherBefore, RunValues(kOtherView)) << "the other view's Run key must stay as it was";
}

INSTANTIATE_TEST_SUITE_P(Runs, RunValueView,
                         ::testing::Values(ViewCase{"writes", L"C:\\Program Files\\Ventrel Lumora\\Quillon.exe", true},
                                           ViewCase{"deletes", L"", false}),
                         testing_support::RowName());

}  // namespace
}  // namespace launcher_test

// Run twice by ctest: under the prefix's default Windows version (7), and with
// Wine told to report Windows XP to this program (the *WindowsXp* cases).
#include "IsVistaOrLater.h"

#include <gtest/gtest.h>

#include "ImportPatch.h"
#include "TestNames.h"

namespace {

TEST(IsVistaOrLater, TrueUnderDefaultWindowsVersion)
{
    ASSERT_GE(LOBYTE(LOWORD(GetVersion())), 6) << "the prefix should report Windows 7";
    EXPECT_EQ(TRUE, IsVistaOrLater());
}

TEST(IsVistaOrLater, FalseUnderWindowsXp)
{
    ASSERT_EQ(5, LOBYTE(LOWORD(GetVersion()))) << "Wine should report Windows XP to this program";
    EXPECT_EQ(FALSE, IsVistaOrLater());
}

// What the version query reports, and the answer it must give. Wine reports
// only NT versions and fails only on a wrong structure size, so these come
// from a stand-in for this program's import of GetVersionExW.
struct ReportedVersion {
    const char* name;
    const char* reason;
    BOOL succeeds;
    DWORD platformId;
    DWORD majorVersion;
    BOOL expected;
};

const ReportedVersion kReportedVersions[] = {
    {"NT 6", "Vista is NT 6.0", TRUE, VER_PLATFORM_WIN32_NT, 6, TRUE},
    {"NT 5", "XP and Server 2003 are NT 5", TRUE, VER_PLATFORM_WIN32_NT, 5, FALSE},
    {"version 6 not NT", "only the NT platform counts", TRUE, VER_PLATFORM_WIN32_WINDOWS, 6, FALSE},
    {"query fails after filling in NT 6", "what a failed call leaves in the structure is not to be read", FALSE,
     VER_PLATFORM_WIN32_NT, 6, FALSE},
};

const ReportedVersion* g_reported = nullptr;

BOOL WINAPI ReportVersion(LPOSVERSIONINFOW info)
{
    info->dwPlatformId = g_reported->platformId;
    info->dwMajorVersion = g_reported->majorVersion;
    info->dwMinorVersion = 0;
    if (!g_reported->succeeds)
        SetLastError(ERROR_INVALID_PARAMETER);
    return g_reported->succeeds;
}

class IsVistaOrLaterReported : public ::testing::TestWithParam<ReportedVersion> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(query_.Applied());
        g_reported = &GetParam();
    }
    void TearDown() override { g_reported = nullptr; }

private:
    ImportPatch query_{"KERNEL32.dll", "GetVersionExW", reinterpret_cast<void*>(&ReportVersion)};
};

TEST_P(IsVistaOrLaterReported, AnswersForTheReportedVersion)
{
    SCOPED_TRACE(GetParam().reason);
    EXPECT_EQ(GetParam().expected, IsVistaOrLater());
}

INSTANTIATE_TEST_SUITE_P(Versions, IsVistaOrLaterReported, ::testing::ValuesIn(kReportedVersions),
                         testing_support::RowName());

}  // namespace

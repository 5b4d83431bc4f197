// Run twice by ctest: under the prefix's default Windows version (7), and with
// Wine told to report Windows XP to this program (the *WindowsXp* cases).
#include "IsVistaOrLater.h"

#include <gtest/gtest.h>

#include "ImportPatch.h"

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
    BOOL succeeds;
    DWORD platformId;
    DWORD majorVersion;
    BOOL expected;
};

const ReportedVersion kReportedVersions[] = {
    {"Nt6", TRUE, VER_PLATFORM_WIN32_NT, 6, TRUE},
    {"Nt5", TRUE, VER_PLATFORM_WIN32_NT, 5, FALSE},
    {"Version6NotNt", TRUE, VER_PLATFORM_WIN32_WINDOWS, 6, FALSE},
    // What a failed call leaves in the structure is not to be read.
    {"QueryFailsAfterFillingInNt6", FALSE, VER_PLATFORM_WIN32_NT, 6, FALSE},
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
    EXPECT_EQ(GetParam().expected, IsVistaOrLater());
}

INSTANTIATE_TEST_SUITE_P(Versions, IsVistaOrLaterReported, ::testing::ValuesIn(kReportedVersions),
                         [](const ::testing::TestParamInfo<ReportedVersion>& row) { return std::string(row.param.name); });

}  // namespace

// The two paths Setup forms, including the folders that do not fit: a path
// is never formed from a cut folder.
#include "InstallPaths.h"
#include "ImportPatch.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SystemFolderRow {
    const char* name;
    std::wstring windowsFolder;  // what GetWindowsDirectoryW wrote
    UINT result;                 // what it returned; 0: use the folder's length
    bool formed;
    std::wstring expected;       // the buffer afterwards
};

class AppendSystemFolderRows : public testing::TestWithParam<SystemFolderRow> {};

TEST_P(AppendSystemFolderRows, AppendsOnlyWhenItFits)
{
    const SystemFolderRow& row = GetParam();
    wchar_t buffer[MAX_PATH] = {};
    ASSERT_LT(row.windowsFolder.size(), static_cast<size_t>(MAX_PATH));
    row.windowsFolder.copy(buffer, row.windowsFolder.size());
    UINT result = row.result ? row.result : static_cast<UINT>(row.windowsFolder.size());

    EXPECT_EQ(row.formed ? TRUE : FALSE, AppendSystemFolder(buffer, MAX_PATH, result));
    EXPECT_EQ(row.expected, std::wstring(buffer));
}

const std::wstring k250(250, L'w');
const std::wstring k251(251, L'w');

const SystemFolderRow kSystemFolderRows[] = {
    {"usual_folder", L"C:\\windows", 0, true, L"C:\\windows\\system32"},
    {"longest_that_fits_250", L"C:\\" + k250.substr(3), 0, true, L"C:\\" + k250.substr(3) + L"\\system32"},
    {"one_too_long_251", L"C:\\" + k251.substr(3), 0, false, L"C:\\" + k251.substr(3)},
    {"folder_not_read", L"", 0, false, L""},
    {"folder_did_not_fit_buffer", L"", 300, false, L""},
    {"result_exactly_buffer_size", L"", MAX_PATH, false, L""},
};

INSTANTIATE_TEST_SUITE_P(Rows, AppendSystemFolderRows, testing::ValuesIn(kSystemFolderRows),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GetUninstallerFolder, IsTheSystemFolderOfThisMachine)
{
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(GetUninstallerFolder(folder));
    wchar_t windows[MAX_PATH];
    UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::wstring(windows) + L"\\system32", folder);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder));
}

struct PackageRow {
    const char* name;
    std::wstring modulePath;
    DWORD result;       // GetModuleFileNameW's; 0xFFFFFFFF: the path's length
    size_t packageSize;
    bool formed;
    std::wstring expected;
};

class FormPackagePathRows : public testing::TestWithParam<PackageRow> {};

TEST_P(FormPackagePathRows, FormsThePathBesideTheProgramOrNone)
{
    const PackageRow& row = GetParam();
    std::wstring package(row.packageSize + 8, L'#');  // room to see a write past the end
    DWORD result = row.result == 0xFFFFFFFF ? static_cast<DWORD>(row.modulePath.size()) : row.result;

    BOOL formed = FormPackagePath(row.modulePath.c_str(), result, kModulePathSize, &package[0], row.packageSize);

    EXPECT_EQ(row.formed ? TRUE : FALSE, formed);
    EXPECT_EQ(row.expected, std::wstring(package.c_str()));
    EXPECT_EQ(std::wstring(8, L'#'), package.substr(row.packageSize)) << "written past the buffer";
}

// A folder whose package path takes 1023 characters, the most that fits.
const std::wstring kDeepFolder = L"C:\\" + std::wstring(1023 - 3 - 13, L'd');

const PackageRow kPackageRows[] = {
    {"usual_path", L"C:\\Media\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, true, L"C:\\Media\\data\\409.msi"},
    {"drive_root", L"D:\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, true, L"D:\\data\\409.msi"},
    {"network_share", L"\\\\server\\share\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, true,
     L"\\\\server\\share\\data\\409.msi"},
    {"no_backslash_gives_an_empty_folder", L"Setup.exe", 0xFFFFFFFF, kPackagePathSize, true, L"\\data\\409.msi"},
    {"longest_package_path_that_fits", kDeepFolder + L"\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, true,
     kDeepFolder + L"\\data\\409.msi"},
    {"package_path_one_too_long", kDeepFolder + L"x\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, false, L""},
    {"program_path_filled_its_buffer", std::wstring(L"C:\\") + std::wstring(kModulePathSize - 4, L'p'),
     kModulePathSize, kPackagePathSize, false, L""},
    {"program_path_not_read", L"", 0, kPackagePathSize, false, L""},
    {"small_package_buffer", L"C:\\Media\\Setup.exe", 0xFFFFFFFF, 10, false, L""},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormPackagePathRows, testing::ValuesIn(kPackageRows),
                         [](const auto& row) { return std::string(row.param.name); });

// With no memory for the strings that carry the paths, no path is formed: an
// empty folder would put the package at the root of the current drive.
TEST(FormPackagePath, WithoutMemoryFormsNoPath)
{
    wchar_t package[kPackagePathSize];
    BOOL formed = TRUE;
    BOOL found = TRUE;
    {
        NoHeapMemory noMemory;
        ASSERT_TRUE(noMemory.Applied());
        formed = FormPackagePath(L"C:\\Media\\Setup.exe", 18, kModulePathSize, package, kPackagePathSize);
        found = GetPackagePath(package);
    }
    EXPECT_FALSE(formed);
    EXPECT_FALSE(found);
    EXPECT_EQ(std::wstring(), package);
}

TEST(GetPackagePath, LiesBesideThisProgram)
{
    wchar_t package[kPackagePathSize];
    ASSERT_TRUE(GetPackagePath(package));
    EXPECT_EQ(testing_files::ProgramFolder() + L"\\data\\409.msi", package);
}

}  // namespace

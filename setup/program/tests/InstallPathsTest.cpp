// The two paths Setup forms, including the folders that do not fit: a path
// is never formed from a cut folder.
#include "InstallPaths.h"
#include "ImportPatch.h"
#include "ProgramFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SystemFolderRow {
    const char* name;
    const char* reason;
    std::wstring windowsFolder;  // what GetWindowsDirectoryW wrote
    // A row value of 0 stands for the folder's length, which is what GetWindowsDirectoryW returns
    // on success.
    UINT result;                 // what it returned; 0: use the folder's length
    bool formed;
    // What the buffer must hold afterwards: either the appended path or the folder untouched.
    std::wstring expected;       // the buffer afterwards
};

class AppendSystemFolderRows : public testing::TestWithParam<SystemFolderRow> {};

TEST_P(AppendSystemFolderRows, AppendsOnlyWhenItFits)
{
    const SystemFolderRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    wchar_t buffer[MAX_PATH] = {};
    ASSERT_LT(row.windowsFolder.size(), static_cast<size_t>(MAX_PATH));
    // The buffer was zeroed above, so the copied folder is terminated without writing one.
    row.windowsFolder.copy(buffer, row.windowsFolder.size());
    UINT result = row.result ? row.result : static_cast<UINT>(row.windowsFolder.size());

    EXPECT_EQ(row.formed ? TRUE : FALSE, AppendSystemFolder(buffer, MAX_PATH, result));
    EXPECT_EQ(row.expected, std::wstring(buffer));
}

// "C:\" plus substr(3) keeps the total folder length at 250 and 251 characters respectively.
const std::wstring k250(250, L'w');
const std::wstring k251(251, L'w');

// Boundary example: 250 + 9 + 1 = 260 = MAX_PATH fits exactly, while 251 needs 261 and is refused.
// A result of MAX_PATH itself counts as not fitting.
const SystemFolderRow kSystemFolderRows[] = {
    {"usual folder", "the Windows folder and \\system32", L"C:\\windows", 0, true, L"C:\\windows\\system32"},
    {"longest that fits 250", "250 characters, \\system32 and the terminator fill the buffer",
     L"C:\\" + k250.substr(3), 0, true, L"C:\\" + k250.substr(3) + L"\\system32"},
    {"one too long 251", "no room is left for the terminator", L"C:\\" + k251.substr(3), 0, false,
     L"C:\\" + k251.substr(3)},
    {"folder not read", "the result 0 says the folder was not read", L"", 0, false, L""},
    {"folder did not fit buffer", "a result above the buffer's size is the size the folder needs", L"", 300, false,
     L""},
    {"result exactly buffer size", "the size needed with the terminator: the folder did not fit", L"", MAX_PATH,
     false, L""},
};

INSTANTIATE_TEST_SUITE_P(Rows, AppendSystemFolderRows, testing::ValuesIn(kSystemFolderRows),
                         testing_support::RowName());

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
    const char* reason;
    std::wstring modulePath;
    // 0xFFFFFFFF is only a row marker, replaced by the path's length before the call.
    DWORD result;       // GetModuleFileNameW's; 0xFFFFFFFF: the path's length
    size_t packageSize;
    bool formed;
    std::wstring expected;
};

class FormPackagePathRows : public testing::TestWithParam<PackageRow> {};

TEST_P(FormPackagePathRows, FormsThePathBesideTheProgramOrNone)
{
    const PackageRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    // Eight extra '#' after the stated size show any write past the buffer given to
    // FormPackagePath.
    std::wstring package(row.packageSize + 8, L'#');  // room to see a write past the end
    DWORD result = row.result == 0xFFFFFFFF ? static_cast<DWORD>(row.modulePath.size()) : row.result;

    BOOL formed = FormPackagePath(row.modulePath.c_str(), result, kModulePathSize, &package[0], row.packageSize);

    EXPECT_EQ(row.formed ? TRUE : FALSE, formed);
    EXPECT_EQ(row.expected, std::wstring(package.c_str()));
    EXPECT_EQ(std::wstring(8, L'#'), package.substr(row.packageSize)) << "written past the buffer";
}

// A folder whose package path takes 1023 characters, the most that fits.
const std::wstring kDeepFolder = L"C:\\" + std::wstring(1023 - 3 - 13, L'd');

// kDeepFolder has 3 + 1007 = 1010 characters; "\data\409.msi" adds 13 for 1023, and with the
// terminator that fills 1024 = kPackagePathSize. One more 'x' does not fit. The filled-buffer row
// has 3 + 1020 = 1023 characters with a result of 1024 = kModulePathSize, so it is rejected.
// "C:\Media\data\409.msi" has 21 characters, too many for a buffer of 10.
const PackageRow kPackageRows[] = {
    {"usual path", "the program's folder and data\\409.msi", L"C:\\Media\\Setup.exe", 0xFFFFFFFF, kPackagePathSize,
     true, L"C:\\Media\\data\\409.msi"},
    {"drive root", "a program at a drive's root has the root as its folder", L"D:\\Setup.exe", 0xFFFFFFFF,
     kPackagePathSize, true, L"D:\\data\\409.msi"},
    {"network share", "a share's folder is a folder like any other", L"\\\\server\\share\\Setup.exe", 0xFFFFFFFF,
     kPackagePathSize, true, L"\\\\server\\share\\data\\409.msi"},
    {"no backslash gives an empty folder", "the folder is the text before the last backslash", L"Setup.exe",
     0xFFFFFFFF, kPackagePathSize, true, L"\\data\\409.msi"},
    {"longest package path that fits", "1023 characters and the terminator fill the buffer",
     kDeepFolder + L"\\Setup.exe", 0xFFFFFFFF, kPackagePathSize, true, kDeepFolder + L"\\data\\409.msi"},
    {"package path one too long", "a package path that would be cut is not formed", kDeepFolder + L"x\\Setup.exe",
     0xFFFFFFFF, kPackagePathSize, false, L""},
    {"program path filled its buffer", "a program path that fills its buffer may have been cut",
     std::wstring(L"C:\\") + std::wstring(kModulePathSize - 4, L'p'), kModulePathSize, kPackagePathSize, false, L""},
    {"program path not read", "the result 0 says the program path was not read", L"", 0, kPackagePathSize, false,
     L""},
    {"small package buffer", "the package path does not fit a buffer of 10", L"C:\\Media\\Setup.exe", 0xFFFFFFFF, 10,
     false, L""},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormPackagePathRows, testing::ValuesIn(kPackageRows), testing_support::RowName());

// With no memory for the strings that carry the paths, no path is formed: an
// empty folder would put the package at the root of the current drive.
TEST(FormPackagePath, WithoutMemoryFormsNoPath)
{
    wchar_t package[kPackagePathSize];
    BOOL formed = TRUE;
    BOOL found = TRUE;
    {
        // Held only for the inner block, so just the two calls run under it.
        NoHeapMemory noMemory;
        ASSERT_TRUE(noMemory.Applied());
        formed = FormPackagePath(L"C:\\Media\\Setup.exe", 18, kModulePathSize, package, kPackagePathSize);
        // GetPackagePath empties the buffer before anything can fail, so the empty result below
        // holds even though FormPackagePath wrote into it first.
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
    // The path is formed from this test program's own file, so it lies beside the test executable.
    EXPECT_EQ(testing_files::ProgramFolder() + L"\\data\\409.msi", package);
}

}  // namespace

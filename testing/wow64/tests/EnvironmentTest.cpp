// What a test program sees of the machine it runs on: the i686 test build
// must run as a 32-bit program on 64-bit Windows (in WoW64), as the shipped
// programs do, and the x86_64 build as a 64-bit program. Every other test of
// the i686 build relies on this: were the prefix a 32-bit one, its fixtures
// would sit where no 64-bit Windows puts them.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "SystemNames.h"
#include "TextFiles.h"
#include "UniqueResource.h"

namespace {

using testing_support::ShellFolder;

constexpr bool k32Bit = sizeof(void*) == 4;
constexpr REGSAM kOwnView = k32Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
constexpr REGSAM kOtherView = k32Bit ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
constexpr wchar_t kProbeKey[] = L"SOFTWARE\\Ventrel Environment Probe";

bool KeyExists(REGSAM view)
{
    UniqueHKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProbeKey, 0, KEY_READ | view, key.put()) == ERROR_SUCCESS;
}

TEST(Environment, ProgramRunsInWow64ExactlyWhenItIs32Bit)
{
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_EQ(k32Bit, wow64 != FALSE);
    wchar_t folder[MAX_PATH] = L"";
    EXPECT_NE(0u, GetSystemWow64DirectoryW(folder, MAX_PATH)) << "a 64-bit system has a SysWOW64 folder";
}

TEST(Environment, ProgramFilesIsTheFolderOfTheProgramsBitness)
{
    const std::wstring programFiles = ShellFolder(CSIDL_PROGRAM_FILES);
    EXPECT_EQ(k32Bit ? L"C:\\Program Files (x86)" : L"C:\\Program Files", programFiles);
    EXPECT_EQ(programFiles + L"\\Common Files", ShellFolder(CSIDL_PROGRAM_FILES_COMMON));
}

TEST(Environment, HklmSoftwareIsTheViewOfTheProgramsBitness)
{
    {
        UniqueHKey key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProbeKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 key.put(), nullptr));
    }
    EXPECT_TRUE(KeyExists(kOwnView));
    EXPECT_FALSE(KeyExists(kOtherView));
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kProbeKey, kOwnView, 0);
}

TEST(Environment, System32IsTheSystemFolderOfTheProgramsBitness)
{
    wchar_t system[MAX_PATH] = L"";
    ASSERT_NE(0u, GetSystemDirectoryW(system, MAX_PATH));
    const std::wstring name = L"\\ventrel-environment-probe.txt";
    const std::wstring written = std::wstring(system) + name;
    ASSERT_TRUE(testing_files::WriteTextFile(written, "probe"));
    wchar_t windows[MAX_PATH] = L"";
    ASSERT_NE(0u, GetWindowsDirectoryW(windows, MAX_PATH));
    // Sysnative names the 64-bit system folder from a 32-bit program only.
    const std::wstring landed = std::wstring(windows) + (k32Bit ? L"\\SysWOW64" : L"\\System32") + name;
    const std::wstring elsewhere = std::wstring(windows) + (k32Bit ? L"\\Sysnative" : L"\\SysWOW64") + name;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(landed.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(elsewhere.c_str()));
    DeleteFileW(written.c_str());
}

}  // namespace

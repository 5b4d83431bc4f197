// Launcher before Vista: the machine Run value "QuillonTray".
#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <string>

#include "LauncherProcess.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace launcher_test {
namespace {

// Written before runs where the test expects Launcher to leave the value alone, so an unchanged
// value reads back as exactly this text; sizeof counts the terminator, 10 wide characters or 20
// bytes.
const wchar_t kOldData[] = L"old value";

// What ReadRunValue found; present stays false and text empty when the value is missing or too
// large for its buffer.
struct RunValue {
    bool present = false;
    DWORD type = 0;
    DWORD size = 0;
    std::wstring text;
};

RunValue ReadRunValue()
{
    RunValue v;
    wchar_t data[1024] = {};
    // One wchar_t of the zeroed buffer is held back, so data always ends in a null even when the
    // stored data has none.
    DWORD size = sizeof(data) - sizeof(wchar_t);
    // RRF_RT_ANY accepts any type, so a wrong type shows up in the type check rather than as a
    // failed read; RRF_NOEXPAND keeps expandable strings as stored.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName, RRF_RT_ANY | RRF_NOEXPAND, &v.type, data, &size) ==
        ERROR_SUCCESS) {
        v.present = true;
        // The byte count the read reports, which the length test compares with the text and its
        // terminator.
        v.size = size;
        v.text = data;
    }
    return v;
}

// Replaces the full name that the loader of a started process keeps for its
// image by name (no longer than the name it had), so that the process's
// GetModuleFileNameW(nullptr) returns name; an empty name makes it return 0.
bool ReplaceImageName(HANDLE process, void* imageBase, const std::wstring& name)
{
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return false;
    PEB peb = {};
    PEB_LDR_DATA loaderData = {};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), nullptr) ||
        !ReadProcessMemory(process, peb.Ldr, &loaderData, sizeof(loaderData), nullptr))
        return false;
    // Address of the list head inside the child, built from the child's Ldr pointer; it is only
    // compared, never read through.
    LIST_ENTRY* const head = &peb.Ldr->InMemoryOrderModuleList;  // in the child
    // Each entry is copied from the child in turn; the walk ends at the head, at a null link, or
    // at the entry whose DllBase is the image.
    for (LIST_ENTRY* link = loaderData.InMemoryOrderModuleList.Flink; link && link != head;) {
        auto* remote = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
        LDR_DATA_TABLE_ENTRY entry = {};
        if (!ReadProcessMemory(process, remote, &entry, sizeof(entry), nullptr))
            return false;
        if (entry.DllBase == imageBase) {
            // Bytes without the terminator; for example "Launcher.exe" gives 24.
            const USHORT length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
            // A longer name would not fit the child's existing buffer.
            if (length > entry.FullDllName.Length)
                return false;
            // An empty name changes the length alone.
            if (length != 0 && !WriteProcessMemory(process, entry.FullDllName.Buffer, name.c_str(),
                                                   length + sizeof(wchar_t), nullptr))
                return false;
            // Writes the Length field of the child's entry, not of the local copy, so the loader
            // sees the new length.
            return WriteProcessMemory(process, &remote->FullDllName.Length, &length, sizeof(length), nullptr) != FALSE;
        }
        // The next link comes from the copied entry and is a child address again.
        link = entry.InMemoryOrderLinks.Flink;
    }
    return false;
}

// An ASSERT here only leaves this helper; the calling test goes on.
void WriteOldRunValue()
{
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName, REG_SZ, kOldData, sizeof(kOldData)));
}

class RunValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Launcher sees Windows XP for the whole test; TearDown turns this back off.
        ReportWindowsXpToLauncher(true);
        UniqueHKey key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 key.put(), nullptr));
        // The result is ignored: a value that is already missing is the state wanted.
        RegDeleteValueW(key.get(), kRunValueName);
    }
    void TearDown() override
    {
        // Removes whatever the run wrote, so the next test starts without the value.
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName);
        ReportWindowsXpToLauncher(false);
    }
};

struct LengthCase {
    const char* name;
    std::wstring tail;
    bool written;
};

class RunValueByTailLength : public RunValueTest, public ::testing::WithParamInterface<LengthCase> {};

// The value written is always the quoted path beside the installed copy, never the tail; the rows
// expect deletion for tails of up to sixteen characters, whatever they hold, and a write from
// seventeen on.
TEST_P(RunValueByTailLength, OnlyTheLengthDecides)
{
    const LengthCase& c = GetParam();
    WriteOldRunValue();
    std::wstring exe = InstallLauncherCopy(L"C:\\Program Files\\Ventrel Lumora");

    auto run = RunLauncher(exe, c.tail);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0u, run.exitCode);

    RunValue v = ReadRunValue();
    if (c.written) {
        ASSERT_TRUE(v.present);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), v.type);
        // Quoted: the folder holds a blank, and the value is a command line.
        EXPECT_EQ(L"\"C:\\Program Files\\Ventrel Lumora\\Quillon.exe\"", v.text);
        // Here 45 characters plus the terminator, 92 bytes.
        EXPECT_EQ((v.text.size() + 1) * sizeof(wchar_t), v.size) << "the stored size counts the terminating null";
    } else {
        EXPECT_FALSE(v.present) << "value should be deleted";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tails, RunValueByTailLength,
    ::testing::Values(LengthCase{"empty", L"", false}, LengthCase{"one character", L"x", false},
                      LengthCase{"sixteen characters", L"0123456789abcdef", false},
                      LengthCase{"seventeen characters", L"0123456789abcdefg", true},
                      LengthCase{"path elsewhere, value still beside Launcher", L"D:\\Other\\Place\\Tray.exe", true},
                      LengthCase{"sixteen blanks and quotes", L"\"   \"  \"   \"   ", false}),
    testing_support::RowName());

TEST_F(RunValueTest, RunValueThatWouldBeCutIsNotWritten)
{
    // Folder of 246 characters: Launcher's own path (259) still fits its
    // buffer, but the quoted value (260 and the terminator) does not.
    std::wstring folder = L"C:\\";
    // "C:\" padded with 'd' to exactly 246 characters; the loop stops there, so the resize changes
    // nothing.
    while (folder.size() < 246)
        folder += L"d";
    folder.resize(246);
    WriteOldRunValue();
    std::wstring exe = InstallLauncherCopy(folder);
    // The 246-character folder, a backslash and a 12-character file name.
    ASSERT_EQ(259u, exe.size());

    auto run = RunLauncher(exe, L"C:\\some\\long\\path\\Quillon.exe");
    ASSERT_TRUE(run.started) << GetLastError();
    EXPECT_EQ(0u, run.exitCode);
    // Neither written nor deleted: the old value is still there.
    EXPECT_EQ(kOldData, ReadRunValue().text) << "a cut path names another file";
}

// One character shorter, the quoted value is 1+245+1+11+1 = 259 characters, 260 with its
// terminator, and fits. No old value is set, so any text read back was written by this run.
TEST_F(RunValueTest, LongestFolderThatFitsIsWritten)
{
    std::wstring folder = L"C:\\";
    while (folder.size() < 245)
        folder += L"e";
    std::wstring exe = InstallLauncherCopy(folder);

    auto run = RunLauncher(exe, L"C:\\some\\long\\path\\Quillon.exe");
    ASSERT_TRUE(run.started);
    RunValue v = ReadRunValue();
    EXPECT_EQ(L"\"" + folder + L"\\Quillon.exe\"", v.text);
    EXPECT_EQ(259u, v.text.size());
}

// Launcher takes the folder of the Run value's program from its own module
// path, as the loader keeps it; here the loader is made to keep another.
struct ImageNameCase {
    const char* name;
    const wchar_t* folder;     // where the copy of Launcher runs from
    const wchar_t* imageName;  // what the loader keeps as its full name
    const wchar_t* expected;   // the Run value afterwards
    const char* reason;
};

// An empty image name leaves the old value in place; a name without a backslash is taken whole as
// the folder.
const ImageNameCase kImageNameCases[] = {
    {"cannot name its own file", L"C:\\Launcher Unnamed", L"", kOldData,
     "without its folder Launcher would name \\Quillon.exe"},
    {"module path without a backslash", L"C:\\Launcher Bare", L"Launcher.exe", L"\"Launcher.exe\\Quillon.exe\"",
     "nothing is cut without a backslash"},
};

class RunValueByImageName : public RunValueTest, public ::testing::WithParamInterface<ImageNameCase> {};

TEST_P(RunValueByImageName, NamesTheFolderOfTheModulePath)
{
    const ImageNameCase& c = GetParam();
    WriteOldRunValue();
    std::wstring exe = InstallLauncherCopy(c.folder);
    bool replaced = false;
    testing_support::DebuggedRunOptions options;
    // Runs at the child's loader breakpoint; the references it captures stay valid because
    // RunLauncher returns before this test does.
    options.atLoaderBreakpoint = [&replaced, &c](HANDLE process, void* imageBase) {
        replaced = ReplaceImageName(process, imageBase, c.imageName);
    };

    auto run = RunLauncher(exe, L"C:\\some\\long\\path\\Quillon.exe", options);
    ASSERT_TRUE(run.started);
    // Without the replacement the checks below would test Launcher's real path.
    ASSERT_TRUE(replaced);
    EXPECT_EQ(0u, run.exitCode);
    // Launcher still traces one line; 10 is SW_SHOWDEFAULT, the state seen when the starter gives
    // none.
    EXPECT_EQ(std::vector<std::string>{"<Quillon><Launcher> nCmdShow = 10\n"}, run.lines);
    EXPECT_EQ(c.expected, ReadRunValue().text) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(ImageNames, RunValueByImageName, ::testing::ValuesIn(kImageNameCases),
                         testing_support::RowName());

TEST_F(RunValueTest, MissingRunKeyEndsTheRunWithExitCodeZero)
{
    // Keep the key's other values to put them back afterwards.
    UniqueHKey saved;
    // A scratch key keeps a copy of the Run key's values, so the machine's other Run entries come
    // back after the test.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LauncherTestSavedRun", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, saved.put(), nullptr));
    {
        UniqueHKey run;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_ALL_ACCESS, run.put()));
        ASSERT_EQ(ERROR_SUCCESS, RegCopyTreeW(run.get(), nullptr, saved.get()));
    }
    // From here on the Run key is gone; the checks use EXPECT so that a failure still reaches the
    // restore below.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_LOCAL_MACHINE, kRunKey));
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kRunKey);

    std::wstring exe = InstallLauncherCopy(L"C:\\Launcher NoKey");
    auto result = RunLauncher(exe, L"C:\\some\\long\\path\\Quillon.exe");
    EXPECT_TRUE(result.started);
    EXPECT_EQ(0u, result.exitCode);
    UniqueHKey reopened;
    // The key must still be missing after the run.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, reopened.put()))
        << "Launcher must not create the key";

    UniqueHKey run;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             run.put(), nullptr));
    // Copies the saved values back; the scratch key's handle is closed before that key is deleted.
    RegCopyTreeW(saved.get(), nullptr, run.get());
    saved.reset();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LauncherTestSavedRun");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LauncherTestSavedRun");
}

}  // namespace
}  // namespace launcher_test

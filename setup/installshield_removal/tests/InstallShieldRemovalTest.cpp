// RemoveInstallShieldPackage on a real fixture in the test's Wine prefix:
// the old release's Start-menu shortcut pointing into its installation
// folder, its Run values, its "Lumora" task in the prefix's Task Scheduler
// and its Uninstall key. ctest runs the program twice: under the prefix's
// Windows 7, and with Windows XP reported to it (the *WindowsXp* cases).
#include "InstallShieldRemoval.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "HostLinks.h"
#include "IsVistaOrLater.h"
#include "RegistryLinks.h"
#include "RegistryValue.h"
#include "ScratchFiles.h"
#include "ShellLinks.h"
#include "SystemNames.h"
#include "TaskSchedulerClient.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace {

using scratch::Exists;
using task_scheduler::DeleteTask;
using task_scheduler::RegisterTask;
using task_scheduler::TaskExists;
using testing_support::Narrow;
using testing_support::ShellFolder;

// Run values below HKLM: the two logon-start values the removal takes before Vista, the tray
// value, and a neighbour that must survive.
constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The old release's Uninstall entry. Run passes this path, and ExpectRemoved expects it gone on
// every path.
constexpr wchar_t kUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{5E2A7C14-8B3D-4F6A-9C21-7D4E0B3A6F58}";
// Another product's entry beside the release's, which every call must leave.
constexpr wchar_t kNeighbourUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon Neighbour";
// A key outside the Uninstall key: the target the registry links lead to, and a path no call may
// delete.
constexpr wchar_t kCanaryKey[] = L"SOFTWARE\\Ventrel Canary";
// The "shell-link object not created" row points this server registration at a DLL that does not
// exist, so creating the shell-link object fails.
constexpr wchar_t kShellLinkServer[] =
    L"SOFTWARE\\Classes\\CLSID\\{00021401-0000-0000-C000-000000000046}\\InprocServer32";

// Writes a REG_SZ Run value. The size counts the terminator in bytes, so "C:\Other\tool.exe" (17
// characters) is stored as 36 bytes. Failures go unreported.
void SetRunValue(const wchar_t* name, const std::wstring& data)
{
    UniqueHKey key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

// True when the Run value exists, whatever its type.
bool RunValueExists(const wchar_t* name)
{
    return RegGetValueW(HKEY_LOCAL_MACHINE, kRunKey, name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteRunValue(const wchar_t* name) { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, name); }

// Opens without REG_OPTION_OPEN_LINK, so a path through a registry link reports the key the link
// leads to.
bool KeyExists(const wchar_t* path)
{
    UniqueHKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

// Creates the key below HKLM with its parents, and gives it a DisplayName only when one is passed.
void MakeKey(const std::wstring& path, const wchar_t* displayName)
{
    UniqueHKey key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    if (displayName)
        RegSetValueExW(key.get(), L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(displayName),
                       static_cast<DWORD>((wcslen(displayName) + 1) * sizeof(wchar_t)));
}

// What one call is expected to have removed; everything else stays.
struct Removed {
    bool logonStart;     // the task on Vista and later, the two Run values before
    bool trayValue;      // Run value "QuillonTray"
    bool installFolder;  // the folder of the shortcut's target
    bool shortcut;
};

// Each test starts and ends with Clean, so nothing a failed row leaves behind reaches the next
// one. SetUp takes the paths from the shell.
class InstallShieldRemoval : public testing::Test {
protected:
    void SetUp() override
    {
        programs_ = ShellFolder(CSIDL_COMMON_PROGRAMS);
        shortcutFolder_ = programs_ + L"\\Ventrel Utility";
        installParent_ = ShellFolder(CSIDL_PROGRAM_FILES) + L"\\Ventrel Utility";
        installFolder_ = installParent_ + L"\\Lumora";
        // With no all-users Programs folder, every shortcut path below would start at the drive
        // root.
        ASSERT_FALSE(programs_.empty());
        // Cleaning first too means leftovers from an aborted earlier run cannot change this test's
        // outcome.
        Clean();
    }
    void TearDown() override { Clean(); }

    void Clean()
    {
        // Removes the shortcut folder and the whole install parent, the Other Product neighbour
        // included; Build makes both again.
        scratch::DeleteTree(shortcutFolder_);
        scratch::DeleteTree(installParent_);
        for (const wchar_t* name : {L"Ventrel Lumora", L"Lumora", L"QuillonTray", L"OtherTool"})
            DeleteRunValue(name);
        // Both tasks go. "Lumora" is what a removal may delete, and "Ventrel Lumora" is what it
        // must keep.
        DeleteTask(L"Lumora");
        DeleteTask(L"Ventrel Lumora");
        // Links first: a deletion of the tree would follow them.
        for (const std::wstring& link : LinkPlaces())
            registry_links::Delete(link);
        // The tree call and the key call together leave no entry, whatever a fixture made below
        // it.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstallKey);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kNeighbourUninstallKey);
    }

    // The old release as its installer and tray program left it, and a few
    // neighbours that must stay.
    void Build(const std::wstring& shortcutName = L"Lumora.lnk")
    {
        // The shortcut's target. The removal takes the installation folder from its folder part.
        scratch::MakeFile(installFolder_ + L"\\Quillon.exe");
        // A read-only file, which a full removal still has to delete.
        scratch::MakeFile(installFolder_ + L"\\Lumora.exe", "x", FILE_ATTRIBUTE_READONLY);
        scratch::MakeFile(installFolder_ + L"\\.settings");
        // A subfolder. While the folder stays, ExpectRemoved checks this file to show nothing
        // inside it was taken either.
        scratch::MakeFile(installFolder_ + L"\\Help\\index.htm");
        // A neighbour in the same parent, which must stay: only the target's own folder may go.
        scratch::MakeFile(installParent_ + L"\\Other Product\\keep.txt");
        // Keeps the Ventrel Utility folder from being empty once the shortcut goes.
        scratch::MakeFile(shortcutFolder_ + L"\\Readme.txt");
        // The default name "Lumora.lnk" differs in letter case from the "Lumora.Lnk" that
        // SearchedLine shows.
        shortcut_ = shortcutFolder_ + L"\\" + shortcutName;
        ASSERT_TRUE(shell_links::MakeShellLink(shortcut_, installFolder_ + L"\\Quillon.exe"));

        // Two logon-start values and the tray value all point into the installation folder.
        // OtherTool points elsewhere and must stay.
        SetRunValue(L"Ventrel Lumora", installFolder_ + L"\\Quillon.exe");
        SetRunValue(L"Lumora", installFolder_ + L"\\Quillon.exe");
        SetRunValue(L"QuillonTray", installFolder_ + L"\\Quillon.exe");
        SetRunValue(L"OtherTool", L"C:\\Other\\tool.exe");
        // Both tasks are made on every system; before Vista, ExpectRemoved expects them untouched.
        ASSERT_TRUE(RegisterTask(L"Lumora", installFolder_ + L"\\Quillon.exe"));
        ASSERT_TRUE(RegisterTask(L"Ventrel Lumora", installFolder_ + L"\\Quillon.exe"));
        // Confirms the scheduler really holds the task, so its absence after a run means it was
        // removed.
        ASSERT_TRUE(TaskExists(L"Lumora"));

        MakeKey(kUninstallKey, L"Ventrel Lumora");
        // Subkeys two deep, so deleting the entry has to go down the tree.
        MakeKey(std::wstring(kUninstallKey) + L"\\Components\\Main", nullptr);
        MakeKey(std::wstring(kUninstallKey) + L"\\Features", nullptr);
        MakeKey(kNeighbourUninstallKey, L"Quillon Neighbour");
    }

    void Run()
    {
        // Captures only the debug output of this one call, line by line, for the tests to compare.
        testing_support::DebugOutputCapture capture;
        // The entry's path as FindInstalledVersion would form it.
        RemoveInstallShieldPackage(CString(kUninstallKey));
        lines_ = capture.Lines();
    }

    std::string SearchedLine() const
    {
        // The searched name is always "Lumora.Lnk", whatever letter case the file on disk has.
        return "<Quillon><Pakwell> szLnk = " + Narrow(shortcutFolder_) + "\\Lumora.Lnk\n";
    }
    // The found line shows the name as stored on disk, for instance "LUMORA.LNK" in the
    // letter-case test.
    std::string FoundLine(const std::wstring& storedName = L"Lumora.lnk") const
    {
        return "<Quillon><Pakwell> szLnk after FindFirstFile = " + Narrow(shortcutFolder_) + "\\" + Narrow(storedName) +
               "\n";
    }

    void ExpectRemoved(const Removed& removed) const
    {
        // Logon start means the "Lumora" task on Vista and later and the two Run values before it.
        // The other kind must stay on each system.
        if (IsVistaOrLater()) {
            EXPECT_EQ(removed.logonStart, !TaskExists(L"Lumora")) << "task Lumora";
            EXPECT_TRUE(RunValueExists(L"Ventrel Lumora")) << "Run values stay on Vista and later";
            EXPECT_TRUE(RunValueExists(L"Lumora")) << "Run values stay on Vista and later";
        } else {
            EXPECT_TRUE(TaskExists(L"Lumora")) << "no task is touched before Vista";
            EXPECT_EQ(removed.logonStart, !RunValueExists(L"Ventrel Lumora")) << "Run value Ventrel Lumora";
            EXPECT_EQ(removed.logonStart, !RunValueExists(L"Lumora")) << "Run value Lumora";
        }
        EXPECT_EQ(removed.trayValue, !RunValueExists(L"QuillonTray")) << "Run value QuillonTray";
        EXPECT_EQ(removed.installFolder, !Exists(installFolder_)) << "installation folder";
        // When the folder stays, a file deep inside it must stay too, so nothing was taken from it
        // piece by piece.
        if (!removed.installFolder) {
            EXPECT_TRUE(Exists(installFolder_ + L"\\Help\\index.htm"));
        }
        EXPECT_EQ(removed.shortcut, !Exists(shortcut_)) << "shortcut";

        // On every path.
        EXPECT_FALSE(KeyExists(kUninstallKey)) << "the release's Uninstall key";
        // Neighbours of each kind that every call must leave: another entry, another Run value,
        // the current release's task, the shortcut folder's other file and the other product's
        // file.
        EXPECT_TRUE(KeyExists(kNeighbourUninstallKey));
        EXPECT_TRUE(RunValueExists(L"OtherTool"));
        EXPECT_TRUE(TaskExists(L"Ventrel Lumora")) << "the current release's task";
        EXPECT_TRUE(Exists(shortcutFolder_ + L"\\Readme.txt")) << "the Ventrel Utility folder stays as it was";
        EXPECT_TRUE(Exists(installParent_ + L"\\Other Product\\keep.txt"));
    }

    void RunHowFarTable();

    // Where the registry-link fixtures put their links.
    static std::vector<std::wstring> LinkPlaces()
    {
        const std::wstring entry = kUninstallKey;
        return {entry + L"\\Link", entry + L"\\Components\\Main\\Link", entry};
    }

    std::wstring programs_;
    std::wstring shortcutFolder_;
    std::wstring shortcut_;
    std::wstring installParent_;
    std::wstring installFolder_;
    // Debug output lines of the last Run.
    std::vector<std::string> lines_;
};

// ---------------------------------------------------------------------------
// What one call removes, by how far it gets

struct HowFarRow {
    // Shown by SCOPED_TRACE when a row fails.
    const char* name;
    // Prepares the row and returns what puts the machine back afterwards.
    std::function<std::function<void()>(InstallShieldRemoval&, const std::wstring& shortcut)> arrange;
    Removed removed;
    int traceLines;  // 0: none; 1: the searched path; 2: and the found one
};

// Rows go from stopping earliest to getting all the way through. Each rebuilds the fixture, sets
// how far the call can get, runs it, restores the machine, then compares the trace lines and what
// went.
void InstallShieldRemoval::RunHowFarTable()
{
    // A copy captured by value, so the first row's move and its restorer name the same folder.
    const std::wstring programs = programs_;
    const std::vector<HowFarRow> rows = {
        {"no Programs folder",
         [programs](InstallShieldRemoval&, const std::wstring&) -> std::function<void()> {
             // With the all-users Programs folder moved away, the call traces nothing and removes
             // nothing but the Uninstall key. The shortcut stays too.
             const std::wstring away = programs + L".away";
             EXPECT_TRUE(MoveFileW(programs.c_str(), away.c_str()));
             return [programs, away] { MoveFileW(away.c_str(), programs.c_str()); };
         },
         {false, false, false, false}, 0},
        {"no shortcut found",
         [](InstallShieldRemoval&, const std::wstring& shortcut) -> std::function<void()> {
             // Without the shortcut only the searched path is traced. The shortcut field is true
             // only because the file is absent.
             DeleteFileW(shortcut.c_str());
             return [] {};
         },
         {false, false, false, true}, 1},
        {"shell-link object not created",
         [](InstallShieldRemoval&, const std::wstring&) -> std::function<void()> {
             // Held in a shared_ptr so the copyable restorer can release the RegistryValue, and
             // with it the changed registration.
             auto server = std::make_shared<RegistryValue>(HKEY_LOCAL_MACHINE, kShellLinkServer, nullptr);
             server->Set(REG_SZ, L"no-such-shell-link-server.dll");
             return [server]() mutable { server.reset(); };
         },
         {false, false, false, true}, 2},
        {"file that is no shell link",
         [](InstallShieldRemoval&, const std::wstring& shortcut) -> std::function<void()> {
             // The shortcut becomes plain text, found but not loadable. In this row and the one
             // before, the file still goes while logon start, tray value and folder stay.
             scratch::MakeFile(shortcut, "not a shell link");
             return [] {};
         },
         {false, false, false, true}, 2},
        {"target path read",
         [](InstallShieldRemoval&, const std::wstring&) -> std::function<void()> { return [] {}; },
         {true, true, true, true}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clean();
        Build();
        // Arranged after Build, so each row changes the finished fixture.
        std::function<void()> restore = row.arrange(*this, shortcut_);

        Run();

        // Restored before the checks, because ExpectRemoved looks for the shortcut below the real
        // Programs folder, which the first row moved away.
        restore();
        std::vector<std::string> expected;
        // traceLines picks the leading lines: 1 gives the searched line only, 2 gives both.
        if (row.traceLines >= 1)
            expected.push_back(SearchedLine());
        if (row.traceLines >= 2)
            expected.push_back(FoundLine());
        EXPECT_EQ(expected, lines_);
        ExpectRemoved(row.removed);
    }
}

TEST_F(InstallShieldRemoval, RemovesByHowFarItGets)
{
    // This run must see Vista or later; the Windows XP run covers the other branch of
    // ExpectRemoved.
    ASSERT_TRUE(IsVistaOrLater());
    RunHowFarTable();
}

TEST_F(InstallShieldRemoval, RemovesByHowFarItGetsWindowsXp)
{
    // The low byte of the version's low word is the major version, 5 for Windows XP.
    ASSERT_EQ(5, LOBYTE(LOWORD(GetVersion()))) << "Wine should report Windows XP to this program";
    ASSERT_FALSE(IsVistaOrLater());
    RunHowFarTable();
}

// ---------------------------------------------------------------------------
// The shortcut's name and its target

TEST_F(InstallShieldRemoval, StoredNameInOtherLetterCaseIsFoundLoadedAndDeleted)
{
    // The shortcut is stored as "LUMORA.LNK" while the search asks for "Lumora.Lnk".
    Build(L"LUMORA.LNK");

    Run();

    EXPECT_EQ((std::vector<std::string>{SearchedLine(), FoundLine(L"LUMORA.LNK")}), lines_);
    // No lower-case copy is left behind either.
    EXPECT_FALSE(Exists(shortcutFolder_ + L"\\Lumora.lnk"));
    ExpectRemoved({true, true, true, true});
}

struct TargetRow {
    const char* name;
    std::function<std::string(const std::wstring& installFolder)> target;  // as the shortcut stores it
    const char* ignoredFolder;  // the folder RemoveFolder ignores, or null
    // Whether the installation folder, as the target's folder, goes.
    bool installFolderRemoved;
};

TEST_F(InstallShieldRemoval, TargetsThatGiveNoFolderOrTheInstallationFolder)
{
    // The folder part is empty for the first two rows, a drive root for the third, and the whole
    // installation folder for the last. That last row traces no ignore line and loses the folder.
    const std::vector<TargetRow> rows = {
        {"no file-system path", [](const std::wstring&) { return std::string(); }, "", false},
        {"no backslash", [](const std::wstring&) { return std::string("Quillon.exe"); }, "", false},
        {"in a drive's root", [](const std::wstring&) { return std::string("C:\\Quillon.exe"); }, "C:", false},
        {"ending with a backslash", [](const std::wstring& folder) { return Narrow(folder) + "\\"; }, nullptr, true},
    };
    // The current directory holds a Quillon.exe, so a target resolved against it would reach a
    // file that must stay.
    scratch::Folder current(L"InstallShieldCurrent");
    scratch::CurrentDirectory inCurrent(current.path());
    scratch::MakeFile(current / L"Quillon.exe");
    // A canary in the drive root for the row whose folder is "C:".
    scratch::MakeFile(L"C:\\removal-canary.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clean();
        Build();
        ASSERT_TRUE(shell_links::WriteRawShortcut(shortcut_, row.target(installFolder_)));

        Run();

        std::vector<std::string> expected = {SearchedLine(), FoundLine()};
        if (row.ignoredFolder)
            expected.push_back(std::string("<Quillon><Pakwell> RemoveFolder, ignore \"") + row.ignoredFolder +
                               "\" folder\n");
        EXPECT_EQ(expected, lines_);
        // Logon start, tray value and shortcut go whatever the target.
        ExpectRemoved({true, true, row.installFolderRemoved, true});
        EXPECT_TRUE(Exists(current / L"Quillon.exe"));
        EXPECT_TRUE(Exists(L"C:\\removal-canary.txt"));
    }
    DeleteFileW(L"C:\\removal-canary.txt");
}

TEST_F(InstallShieldRemoval, TargetWithVariableReachesRemoveFolderUnexpanded)
{
    // The unexpanded folder is a relative path, which RemoveFolder refuses.
    // Here it names a real folder below the current directory, while the
    // expanded one is the real installation folder: neither goes.
    scratch::Folder current(L"InstallShieldVariable");
    scratch::CurrentDirectory inCurrent(current.path());
    // A real folder below the current directory, named by the unexpanded path.
    const std::wstring literal = current / L"%ProgramFiles%\\Ventrel Utility\\Lumora";
    scratch::MakeFile(literal + L"\\Quillon.exe");
    Build();
    // The shortcut stores the target with the variable unexpanded.
    ASSERT_TRUE(shell_links::WriteRawShortcut(shortcut_, "%ProgramFiles%\\Ventrel Utility\\Lumora\\Quillon.exe"));

    Run();

    EXPECT_EQ((std::vector<std::string>{SearchedLine(), FoundLine(),
                                        "<Quillon><Pakwell> RemoveFolder, ignore \"%ProgramFiles%\\Ventrel "
                                        "Utility\\Lumora\" folder\n"}),
              lines_);
    // The literal folder stays, and ExpectRemoved checks that the real installation folder stays
    // as well.
    EXPECT_TRUE(Exists(literal + L"\\Quillon.exe"));
    ExpectRemoved({true, true, false, true});
}

// The key path comes from FindInstalledVersion as a copy; one that could not
// be made (no memory) is empty, and an empty path names the whole hive.
struct KeyPathRow {
    const char* name;
    std::wstring keyPath;
};

TEST_F(InstallShieldRemoval, OnlyAnUninstallEntryIsDeleted)
{
    const std::wstring uninstall = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    // Each row breaks the rule that the path be the Uninstall key, a backslash and one subkey
    // name: no prefix, another prefix, no backslash, nothing after it, or a second backslash.
    const std::vector<KeyPathRow> rows = {
        {"empty path", L""},
        {"a key outside the Uninstall key", kCanaryKey},
        {"the Uninstall key itself", uninstall},
        {"the Uninstall key with a backslash", uninstall + L"\\"},
        {"a key below an entry", std::wstring(kUninstallKey) + L"\\Features"},
    };
    // The canary must survive every row, the empty path included.
    MakeKey(kCanaryKey, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clean();
        Build();

        // Called with the row's path instead of the entry's; no trace is captured.
        RemoveInstallShieldPackage(CString(row.keyPath.c_str()));

        EXPECT_TRUE(KeyExists(kCanaryKey));
        EXPECT_TRUE(KeyExists(kNeighbourUninstallKey));
        // Since no path is accepted, the release's own entry and its subkeys stay as well.
        EXPECT_TRUE(KeyExists(kUninstallKey));
        EXPECT_TRUE(KeyExists((std::wstring(kUninstallKey) + L"\\Features").c_str()));
    }
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kCanaryKey);
}

TEST_F(InstallShieldRemoval, ShortcutPathThatDoesNotFitIsNotSearchedFor)
{
    // An all-users Programs folder of 236 characters: with
    // "\Ventrel Utility\Lumora.Lnk" the path has 263, and cut to the 259
    // that szLnk holds it would name "...\Ventrel Utility\Lumora", which
    // is here a shortcut too.
    std::wstring longPrograms = L"C:\\Long Programs";
    // Each step adds a backslash and up to 30 'p's, the last one shortened. From 16 characters the
    // length goes 47, 78, … 233, then a backslash and two 'p's make 236.
    while (longPrograms.size() < 236)
        longPrograms += L"\\" + std::wstring(std::min<size_t>(30, 236 - longPrograms.size() - 1), L'p');
    ASSERT_EQ(236u, longPrograms.size());
    scratch::MakeFolder(longPrograms);
    RegistryValue commonPrograms(HKEY_LOCAL_MACHINE,
                                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                 L"Common Programs");
    commonPrograms.Set(REG_SZ, longPrograms);
    // The shell must report the long folder, or the test would check nothing.
    ASSERT_EQ(longPrograms, ShellFolder(CSIDL_COMMON_PROGRAMS));
    Build();
    const std::wstring longShortcut = longPrograms + L"\\Ventrel Utility\\Lumora.Lnk";
    // The name the cut path would reach.
    const std::wstring cutShortcut = longPrograms + L"\\Ventrel Utility\\Lumora";
    const std::string target = Narrow(installFolder_) + "\\Quillon.exe";
    scratch::MakeFolder(longPrograms + L"\\Ventrel Utility");
    ASSERT_TRUE(shell_links::WriteRawShortcut(scratch::LongPath(longShortcut), target));
    // Both shortcuts point at the real installation folder, so loading either would lead to its
    // removal.
    ASSERT_TRUE(shell_links::WriteRawShortcut(scratch::LongPath(cutShortcut), target));

    Run();

    // One line, the path as built. No found line follows, so neither shortcut is found, loaded or
    // deleted, and nothing else goes.
    ASSERT_EQ(1u, lines_.size());
    EXPECT_EQ(0u, lines_[0].find("<Quillon><Pakwell> szLnk = C:\\Long Programs\\"));
    EXPECT_TRUE(Exists(longShortcut));
    EXPECT_TRUE(Exists(cutShortcut));
    ExpectRemoved({false, false, false, false});
    scratch::DeleteTree(L"C:\\Long Programs");
}

// The shell gives back the first 1,023 characters of a longer target, with
// success. Here they end inside the release folder's name, so that their
// folder part is the folder above it, which holds someone else's project.
TEST_F(InstallShieldRemoval, TargetLongerThanTheBufferRemovesNoFolder)
{
    Build();
    std::wstring above = installParent_ + L"\\Deep";
    // Adds a backslash and up to 100 'd's until the path has at least 900 characters; it ends at
    // 900 or 901.
    while (above.size() < 900)
        above += L"\\" + std::wstring(std::min<size_t>(100, 900 - above.size()), L'd');
    // "\Lumora" is 7 characters, so release is exactly 1033 characters whatever above's length.
    // Adding "\Quillon.exe" makes the target 1045.
    const std::wstring release = above + L"\\Lumora" + std::wstring(1033 - above.size() - 7, L'x');
    const std::wstring target = release + L"\\Quillon.exe";
    // The first 1023 characters then hold all of above and its backslash, and end inside the
    // release folder's name.
    ASSERT_LT(above.size() + 1, 1023u);
    ASSERT_GT(release.size(), 1023u);
    // A sibling inside above: what removing the cut path's folder would take.
    scratch::MakeFile(above + L"\\Sibling Project\\keep.txt");
    scratch::MakeFile(target);
    ASSERT_TRUE(shell_links::WriteRawShortcut(shortcut_, Narrow(target)));

    Run();

    EXPECT_EQ((std::vector<std::string>{SearchedLine(), FoundLine(),
                                        "<Quillon><Pakwell> RemoveInstallShieldPackage, ignore target path of 1023 "
                                        "characters or more\n"}),
              lines_);
    EXPECT_TRUE(Exists(above + L"\\Sibling Project\\keep.txt"));
    // The target stays too, since no folder is removed, though logon start, tray value and
    // shortcut still go.
    EXPECT_TRUE(Exists(target));
    ExpectRemoved({true, true, false, true});
}

// A link on the way to the shortcut would lead its search, load and
// deletion, and the folder its target names, elsewhere. (A shortcut that is
// itself a link to a file cannot be shown: Wine shows such a link as a
// plain file.)
TEST_F(InstallShieldRemoval, LinkOnTheWayToTheShortcutLeavesEverythingItReaches)
{
    // Where the links lead; the shortcuts there point into canaryFolder.
    const std::wstring elsewhere = L"C:\\Elsewhere Menu";
    const std::wstring canaryFolder = L"C:\\Elsewhere Program";
    const struct {
        const char* name;
        std::wstring programs;  // the all-users Programs folder the shell reports
        std::wstring link;      // made to stand for linkTarget
        std::wstring linkTarget;
        std::wstring shortcutFolder;  // where the shortcut really is
    } rows[] = {
        {"Ventrel Utility is a link", programs_, shortcutFolder_, elsewhere + L"\\Ventrel Utility",
         elsewhere + L"\\Ventrel Utility"},
        {"a folder above it is a link", L"C:\\Linked Menu\\Programs", L"C:\\Linked Menu", elsewhere,
         elsewhere + L"\\Programs\\Ventrel Utility"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clean();
        Build();
        // The real shortcut folder goes, so the first row's link can take its place.
        scratch::DeleteTree(shortcutFolder_);
        // The shortcut reached through the link points into this folder, which must survive.
        scratch::MakeFile(canaryFolder + L"\\Quillon.exe");
        scratch::MakeFile(row.shortcutFolder + L"\\Readme.txt");
        const std::wstring elsewhereShortcut = row.shortcutFolder + L"\\Lumora.lnk";
        ASSERT_TRUE(shell_links::WriteRawShortcut(elsewhereShortcut, Narrow(canaryFolder) + "\\Quillon.exe"));
        ASSERT_TRUE(host_links::MakeSymbolicLink(row.link, row.linkTarget));
        RegistryValue commonPrograms(HKEY_LOCAL_MACHINE,
                                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                     L"Common Programs");
        // Only the second row changes where the shell finds the Programs folder: to a path below
        // the linked folder.
        if (row.programs != programs_)
            commonPrograms.Set(REG_SZ, row.programs);
        ASSERT_EQ(row.programs, ShellFolder(CSIDL_COMMON_PROGRAMS));
        // The path the call builds and traces, seen through the link.
        const std::string searched = Narrow(row.programs) + "\\Ventrel Utility\\Lumora.Lnk";

        Run();

        // The call traces the searched path, then that it ignores the shortcut. No found line
        // appears, so nothing was loaded.
        EXPECT_EQ((std::vector<std::string>{"<Quillon><Pakwell> szLnk = " + searched + "\n",
                                            "<Quillon><Pakwell> RemoveInstallShieldPackage, ignore \"" + searched +
                                                "\" shortcut\n"}),
                  lines_);
        EXPECT_TRUE(Exists(elsewhereShortcut));
        EXPECT_TRUE(Exists(canaryFolder + L"\\Quillon.exe"));
        EXPECT_TRUE(Exists(installFolder_ + L"\\Quillon.exe"));
        // The run stops at the shortcut: tray value and installation folder stay, yet the
        // Uninstall key still goes.
        EXPECT_TRUE(RunValueExists(L"QuillonTray"));
        EXPECT_FALSE(KeyExists(kUninstallKey));
        // Removing the link must succeed, so the next row starts without it.
        EXPECT_TRUE(host_links::RemoveSymbolicLink(row.link));
        scratch::DeleteTree(elsewhere);
        scratch::DeleteTree(canaryFolder);
    }
}

// A registry link in the release's Uninstall entry, or the entry itself a
// link, must not lead the deletion to the key it points to.
TEST_F(InstallShieldRemoval, RegistryLinkNeverLeadsTheEntrysDeletionAway)
{
    const std::wstring entry = kUninstallKey;
    const struct {
        const char* name;
        std::wstring link;
        std::vector<std::wstring> gone;  // keys of the entry that go
        std::vector<std::wstring> stay;  // keys that the link keeps, itself among them
    } rows[] = {
        {"link in the entry", entry + L"\\Link", {entry + L"\\Features", entry + L"\\Components"},
         {entry, entry + L"\\Link"}},
        {"link deep in the entry", entry + L"\\Components\\Main\\Link", {entry + L"\\Features"},
         {entry, entry + L"\\Components\\Main", entry + L"\\Components\\Main\\Link"}},
        {"the entry is a link", entry, {}, {entry}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Clean();
        Build();
        MakeKey(std::wstring(kCanaryKey) + L"\\Inner", L"Canary");
        // When the entry itself is the link, the real entry has to go first so the link can be
        // made at its path.
        if (row.link == entry) {
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstallKey);
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
        }
        // Each link leads to the canary key, whose Inner subkey has a DisplayName.
        ASSERT_TRUE(registry_links::Make(row.link, registry_links::MachineKeyName(kCanaryKey)));
        ASSERT_TRUE(KeyExists((row.link + L"\\Inner").c_str())) << "the link leads to the canary";

        Run();

        // Only the last trace line is compared; the shortcut lines before it belong to the other
        // tests.
        EXPECT_EQ("<Quillon><Pakwell> RemoveInstallShieldPackage, ignore \"" + Narrow(row.link) + "\" link\n",
                  lines_.back());
        // The canary and its value survive, so the deletion never went through the link.
        EXPECT_TRUE(KeyExists((std::wstring(kCanaryKey) + L"\\Inner").c_str()));
        EXPECT_TRUE(RegGetValueW(HKEY_LOCAL_MACHINE, (std::wstring(kCanaryKey) + L"\\Inner").c_str(), L"DisplayName",
                                 RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS);
        // Keys with no link below them go. The link itself and every key above it stay, since the
        // link keeps them from being empty.
        for (const auto& key : row.gone)
            EXPECT_FALSE(registry_links::Exists(key)) << Narrow(key);
        for (const auto& key : row.stay)
            EXPECT_TRUE(registry_links::Exists(key)) << Narrow(key);
        EXPECT_TRUE(KeyExists(kNeighbourUninstallKey));
        // Links go before the next Clean, which removes them as well.
        registry_links::Delete(row.link);
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kCanaryKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kCanaryKey);
}

TEST_F(InstallShieldRemoval, VentrelUtilityFolderStaysWhenEmpty)
{
    Build();
    // Without Readme.txt the folder holds only the shortcut.
    DeleteFileW((shortcutFolder_ + L"\\Readme.txt").c_str());

    Run();

    // The folder stays even once it is empty.
    EXPECT_TRUE(Exists(shortcutFolder_));
    EXPECT_FALSE(Exists(shortcut_));
    EXPECT_FALSE(Exists(installFolder_));
    EXPECT_FALSE(KeyExists(kUninstallKey));
}

}  // namespace

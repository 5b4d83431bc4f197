// The installation road end to end: the real Setup.exe, started in the test
// prefix beside a package, against an earlier release of each kind. What it
// traced, what it left of the earlier release, whether the tray program
// still runs, and how the package was opened are checked on the machine.
#include <gtest/gtest.h>

#include "EarlierRelease.h"
#include "MachineState.h"
#include "SetupRun.h"
#include "StandInControl.h"
#include "TestNames.h"

namespace road {
namespace {

constexpr DWORD kRecordTimeoutMs = 30000;
// Where Wine looks up the Windows version it reports to Setup.exe.
constexpr wchar_t kSetupAppDefaults[] = L"Software\\Wine\\AppDefaults\\Setup.exe";
// Time for a posted close message to reach the tray stand-in, had one been
// posted.
constexpr DWORD kMessageGraceMs = 1000;

std::vector<std::string> Trace(const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back(kTracePrefix + text);
    return lines;
}

std::string LaunchLine(const SetupCopy& setup) { return "Try to launch " + Utf8(setup.PackagePath()) + "\n"; }

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  [" + line + "]\n";
    return text;
}

// Setup's sequence when there is no earlier release to remove.
std::vector<std::string> PackageOnly(const SetupCopy& setup)
{
    return {"Start Pakwell\n", "Install new version\n", LaunchLine(setup)};
}

// Its sequence when it removes an earlier release first, by the branch it
// takes ("Remove InstallShield-based package" or "Remove MSI-based package").
std::vector<std::string> RemovalFirst(const char* branch, const SetupCopy& setup)
{
    return {"Start Pakwell\n", "Need to remove previous version\n", branch, "Install new version\n",
            LaunchLine(setup)};
}

// How much of a run's trace its sequence accounts for.
enum class Traced {
    Only,         // every line: no other step traced anything
    AmongOthers,  // the lines of the sequence, in order, among those of other steps
};

// What every run of Setup is checked for first: it started, ended by
// itself with exit code 0, and traced its sequence. Its fatal failures end
// the test under ASSERT_NO_FATAL_FAILURE.
void ExpectRanThrough(const testing_support::DebuggedRun& run, const std::vector<std::string>& sequence,
                      Traced traced)
{
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << "Setup must end by itself: no message box may wait for an answer";
    EXPECT_EQ(0u, run.exitCode);
    if (traced == Traced::Only)
        EXPECT_EQ(Trace(sequence), run.lines) << "no other step may trace";
    else
        EXPECT_EQ(sequence, SequenceLines(run.lines)) << Join(run.lines);
}

// The tray program of the earlier release: the stand-in, listening for the
// close message, started from where the release installed it.
class TrayProgram {
public:
    explicit TrayProgram(const std::wstring& path)
        : scratch_(stand_in::UniqueName(L"TrayProgram")), ready_(L"tray-ready"), marker_(scratch_ / L"tray-ended.txt")
    {
        started_ = process_.Start(path, L"--close-window --ready-event " + ready_.Name() + L" --marker \"" + marker_ +
                                            L"\"") &&
                   ready_.Wait(20000);
    }
    bool Started() const { return started_; }
    bool IsRunning() const { return process_.IsRunning(); }
    bool WaitForExit(DWORD timeoutMs) const { return process_.WaitForExit(timeoutMs); }
    // "close-message" when it ended on the message, empty when terminated.
    std::string HowItEnded() const { return ReadTextFile(marker_); }

private:
    scratch::Folder scratch_;
    stand_in::NamedEvent ready_;
    std::wstring marker_;
    stand_in::Process process_;
    bool started_ = false;
};

class SetupRoad : public testing::Test {
protected:
    void SetUp() override { CleanMachine(); }
    void TearDown() override { CleanMachine(); }

    void CleanMachine()
    {
        RemoveInstallShieldRelease(release_);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, release_.uninstallKey, kOtherView);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, kOtherEntryKey);
        DeleteKeyTree(HKEY_CURRENT_USER, kSetupAppDefaults);
        if (KeyExists(HKEY_LOCAL_MACHINE, MsiReleaseUninstallKey()))
            RunMsiexec(std::wstring(L"/x ") + kMsiProductCode + L" /qn");
        if (KeyExists(HKEY_LOCAL_MACHINE, NewPackageUninstallKey()))
            RunMsiexec(std::wstring(L"/x ") + kNewPackageCode + L" /qn");
    }

    // Everything of the InstallShield-based release as it stands now.
    struct Snapshot {
        bool shortcut, neighbour, vendorFolder, installFolder, task, uninstallKey;
        bool runVentrelLumora, runLumora, runQuillonTray;
        std::vector<std::wstring> installTree;
    };
    Snapshot Take() const
    {
        return {PathExists(release_.shortcut),
                PathExists(release_.neighbour),
                PathExists(release_.vendorFolder),
                PathExists(release_.installFolder),
                TaskExists(L"Lumora"),
                KeyExists(HKEY_LOCAL_MACHINE, release_.uninstallKey),
                ValueExists(HKEY_LOCAL_MACHINE, kRunKey, L"Ventrel Lumora"),
                ValueExists(HKEY_LOCAL_MACHINE, kRunKey, L"Lumora"),
                ValueExists(HKEY_LOCAL_MACHINE, kRunKey, L"QuillonTray"),
                ListTree(release_.installFolder)};
    }

    const InstallShieldRelease release_ = DescribeInstallShieldRelease();
    const std::wstring kOtherEntryKey = std::wstring(kUninstallKey) + L"\\Ventrel Lumora 2.0.4.1";
};

// --- No usable earlier release -------------------------------------------

struct UnusableEntry {
    const char* name;
    bool writeEntry;
    VersionValue kind;
    const wchar_t* version;
    REGSAM view;  // where the entry is written: 0, the view Setup reads, or kOtherView
};

class NoUsableRelease : public SetupRoad, public testing::WithParamInterface<UnusableEntry> {};

// The pieces of an older release lie about, but no Uninstall entry that
// Setup reads names a version: Setup removes nothing, leaves the tray
// program running, and only opens the package. An entry in the other
// registry view belongs to a release of the other bitness, which this
// Setup does not see (the shipped 32-bit Setup reads the 32-bit view).
TEST_P(NoUsableRelease, OnlyOpensThePackage)
{
    const UnusableEntry& row = GetParam();
    ASSERT_TRUE(SeedInstallShieldPieces(release_, stand_in::StandInPath()));
    if (row.writeEntry) {
        ASSERT_TRUE(WriteUninstallEntry(release_.uninstallKey, row.kind, row.version, row.view));
    }
    TrayProgram tray(release_.trayProgram);
    ASSERT_TRUE(tray.Started());
    const Snapshot before = Take();
    ASSERT_EQ(row.writeEntry && row.view == 0, before.uninstallKey) << "the other view is a view of its own";

    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());
    PackageProbe probe({}, {});
    ASSERT_TRUE(probe.Installed());
    testing_support::DebuggedRun run = setup.Run(L" /qn");

    // No other step traced, so nothing was closed, terminated or removed.
    ASSERT_NO_FATAL_FAILURE(ExpectRanThrough(run, PackageOnly(setup), Traced::Only));
    std::string record = probe.WaitForRecord(kRecordTimeoutMs);
    bool found = false;
    EXPECT_EQ("/qn", PackageProbe::Parameters(record, setup.PackagePath(), &found));
    EXPECT_TRUE(found) << record;

    Sleep(kMessageGraceMs);
    EXPECT_TRUE(tray.IsRunning()) << "no close message, no termination";
    const Snapshot after = Take();
    EXPECT_TRUE(after.shortcut && after.installFolder && after.task && after.runVentrelLumora && after.runLumora &&
                after.runQuillonTray);
    EXPECT_EQ(before.installTree, after.installTree);
    EXPECT_EQ(row.writeEntry, KeyExists(HKEY_LOCAL_MACHINE, release_.uninstallKey, row.view));
}

const UnusableEntry kUnusableEntries[] = {
    {"no_entry", false, VersionValue::Missing, L""},
    {"entry_without_DisplayVersion", true, VersionValue::Missing, L""},
    {"empty_DisplayVersion", true, VersionValue::String, L""},
    {"DisplayVersion_not_a_string", true, VersionValue::Dword, L""},
    {"entry_of_2_0_3_only_in_the_other_registry_view", true, VersionValue::String, L"2.0.3", kOtherView},
};

INSTANTIATE_TEST_SUITE_P(Entries, NoUsableRelease, testing::ValuesIn(kUnusableEntries),
                         testing_support::RowName());

// --- The command-line tail reaches the package ---------------------------

struct TailCase {
    const char* name;
    std::wstring arguments;  // as written after the program path
    bool quotePath;
    std::string parameters;  // what the package must receive
};

class CommandLineTail : public SetupRoad, public testing::WithParamInterface<TailCase> {};

TEST_P(CommandLineTail, PackageReceivesExactlyTheTail)
{
    const TailCase& row = GetParam();
    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());
    ASSERT_EQ(std::wstring::npos, setup.ExePath().find(L' ')) << "an unquoted path must hold no blank";
    PackageProbe probe({}, {});
    ASSERT_TRUE(probe.Installed());

    testing_support::DebuggedRun run = setup.Run(row.arguments, row.quotePath);

    ASSERT_NO_FATAL_FAILURE(ExpectRanThrough(run, PackageOnly(setup), Traced::Only));
    std::string record = probe.WaitForRecord(kRecordTimeoutMs);
    bool found = false;
    EXPECT_EQ(row.parameters, PackageProbe::Parameters(record, setup.PackagePath(), &found));
    EXPECT_TRUE(found) << record;
}

const TailCase kTails[] = {
    {"no_arguments", L"", true, ""},
    {"only_blanks", L"   ", true, ""},
    {"quiet", L" /qn", true, "/qn"},
    {"blanks_and_quotes_kept_inside", L"   /l*v \"C:\\log file.txt\"  PROP=1 ", true,
     "/l*v \"C:\\log file.txt\"  PROP=1 "},
    {"unquoted_path_then_tab", L"\t/passive", false, "/passive"},
};

INSTANTIATE_TEST_SUITE_P(Tails, CommandLineTail, testing::ValuesIn(kTails),
                         testing_support::RowName());

// --- InstallShield-based release ----------------------------------------

struct InstallShieldCase {
    const char* name;
    const wchar_t* version;
    bool windowsXp;  // Setup.exe told by Wine that it runs on Windows XP
};

class InstallShieldBased : public SetupRoad, public testing::WithParamInterface<InstallShieldCase> {};

TEST_P(InstallShieldBased, IsTakenApartBeforeThePackageOpens)
{
    const InstallShieldCase& row = GetParam();
    ASSERT_TRUE(SeedInstallShieldPieces(release_, stand_in::StandInPath()));
    ASSERT_TRUE(WriteUninstallEntry(release_.uninstallKey, VersionValue::String, row.version));
    if (row.windowsXp) {
        ASSERT_TRUE(SetStringValue(HKEY_CURRENT_USER, kSetupAppDefaults, L"Version", L"winxp"));
    }
    TrayProgram tray(release_.trayProgram);
    ASSERT_TRUE(tray.Started());
    // Setup terminates the tray program at once, so a listener under
    // another name shows whether the close message was posted.
    TrayProgram listener(stand_in::StandInPath());
    ASSERT_TRUE(listener.Started());
    ASSERT_TRUE(Take().task) << "the fixture's logon task";

    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());
    PackageProbe probe({release_.uninstallKey}, {release_.installFolder, release_.shortcut});
    ASSERT_TRUE(probe.Installed());
    testing_support::DebuggedRun run = setup.Run(L" /qn");

    ASSERT_NO_FATAL_FAILURE(
        ExpectRanThrough(run, RemovalFirst("Remove InstallShield-based package", setup), Traced::AmongOthers));
    // The tray program is dealt with before the version decides the branch,
    // and the release is taken apart before the package is named.
    int need = FindLine(run.lines, "Need to remove previous version\n");
    int kill = FindLine(run.lines, "Original input list: Quillon.exe");
    int branch = FindLine(run.lines, "Remove InstallShield-based package");
    int shortcut = FindLine(run.lines, "szLnk = ");
    int install = FindLine(run.lines, "Install new version\n");
    EXPECT_TRUE(need < kill && kill < branch && branch < shortcut && shortcut < install) << Join(run.lines);

    EXPECT_TRUE(tray.WaitForExit(10000)) << "the tray program must be closed or terminated";
    std::string how = tray.HowItEnded();
    EXPECT_TRUE(how.empty() || how == "close-message") << how;
    EXPECT_TRUE(listener.WaitForExit(10000));
    EXPECT_EQ("close-message", listener.HowItEnded());

    const Snapshot after = Take();
    EXPECT_FALSE(after.shortcut);
    EXPECT_FALSE(after.installFolder) << "left: " << Utf8(after.installTree.empty() ? L"" : after.installTree[0]);
    // The logon start: the task on Vista and later, the two older Run
    // values before; "QuillonTray" on both.
    EXPECT_EQ(row.windowsXp, after.task);
    EXPECT_EQ(!row.windowsXp, after.runVentrelLumora);
    EXPECT_EQ(!row.windowsXp, after.runLumora);
    EXPECT_FALSE(after.runQuillonTray);
    EXPECT_FALSE(after.uninstallKey);
    EXPECT_TRUE(PathExists(release_.startMenuFolder)) << "\"Ventrel Utility\" stays";
    EXPECT_TRUE(after.neighbour);
    EXPECT_TRUE(after.vendorFolder) << "only the folder of the shortcut's target goes";

    std::string record = probe.WaitForRecord(kRecordTimeoutMs);
    EXPECT_EQ("absent", PackageProbe::Check(record, "key", release_.uninstallKey)) << record;
    EXPECT_EQ("absent", PackageProbe::Check(record, "path", release_.installFolder)) << record;
    EXPECT_EQ("absent", PackageProbe::Check(record, "path", release_.shortcut)) << record;
    bool found = false;
    EXPECT_EQ("/qn", PackageProbe::Parameters(record, setup.PackagePath(), &found));
}

const InstallShieldCase kInstallShieldCases[] = {
    {"version_2_0_3", L"2.0.3", false},
    {"version_2_0_missing_parts_count_0", L"2.0", false},
    {"version_2_0_3_on_windows_xp", L"2.0.3", true},
};

INSTANTIATE_TEST_SUITE_P(Releases, InstallShieldBased, testing::ValuesIn(kInstallShieldCases),
                         testing_support::RowName());

// --- MSI-based release --------------------------------------------------

TEST_F(SetupRoad, MsiBasedReleaseIsUninstalledBeforeThePackageOpens)
{
    ASSERT_EQ(0, RunMsiexec(L"/i \"" + BuildFolder() + L"\\EarlierMsiRelease.msi\" /qn"));
    ASSERT_EQ(L"2.0.4", GetStringValue(HKEY_LOCAL_MACHINE, MsiReleaseUninstallKey(), L"DisplayVersion").value_or(L""));
    const std::wstring trayPath = MsiReleaseFolder() + L"\\Quillon.exe";
    const std::wstring notes = MsiReleaseFolder() + L"\\ReleaseNotes.txt";
    ASSERT_TRUE(PathExists(notes));
    TrayProgram tray(trayPath);
    ASSERT_TRUE(tray.Started());

    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());
    PackageProbe probe({MsiReleaseUninstallKey()}, {notes, trayPath});
    ASSERT_TRUE(probe.Installed());
    testing_support::DebuggedRun run = setup.Run(L" /qn");

    ASSERT_NO_FATAL_FAILURE(
        ExpectRanThrough(run, RemovalFirst("Remove MSI-based package", setup), Traced::AmongOthers));
    int kill = FindLine(run.lines, "Original input list: Quillon.exe");
    int branch = FindLine(run.lines, "Remove MSI-based package");
    EXPECT_TRUE(kill >= 0 && kill < branch) << Join(run.lines);
    EXPECT_TRUE(tray.WaitForExit(10000));

    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, MsiReleaseUninstallKey()));
    EXPECT_FALSE(PathExists(notes));
    EXPECT_FALSE(PathExists(trayPath));
    // The package was opened only after the uninstaller had finished.
    std::string record = probe.WaitForRecord(kRecordTimeoutMs);
    EXPECT_EQ("absent", PackageProbe::Check(record, "key", MsiReleaseUninstallKey())) << record;
    EXPECT_EQ("absent", PackageProbe::Check(record, "path", notes)) << record;
    EXPECT_EQ("absent", PackageProbe::Check(record, "path", trayPath)) << record;
}

// An entry of 2.0.4 or later that Windows Installer does not know: the
// uninstaller fails, Setup goes on, and the entry stays (only the
// uninstaller removes an MSI-based release).
TEST_F(SetupRoad, MsiBranchGoesOnWhenTheUninstallerFails)
{
    ASSERT_TRUE(WriteUninstallEntry(kOtherEntryKey, VersionValue::String, L"2.0.4.1"));
    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());
    PackageProbe probe({}, {});
    ASSERT_TRUE(probe.Installed());
    testing_support::DebuggedRun run = setup.Run(L"");

    ASSERT_NO_FATAL_FAILURE(
        ExpectRanThrough(run, RemovalFirst("Remove MSI-based package", setup), Traced::AmongOthers));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kOtherEntryKey));
    bool found = false;
    PackageProbe::Parameters(probe.WaitForRecord(kRecordTimeoutMs), setup.PackagePath(), &found);
    EXPECT_TRUE(found) << "the package is opened all the same";
}

// --- The new package is a real Windows Installer package ----------------

struct PackageCase {
    const char* name;
    std::wstring arguments;
    bool silentPartInstalled;  // the component that installs only under /qn
};

class NewPackage : public SetupRoad, public testing::WithParamInterface<PackageCase> {};

TEST_P(NewPackage, IsInstalledWithSetupsParameters)
{
    const PackageCase& row = GetParam();
    SetupCopy setup(BuildFolder() + L"\\NewPackage.msi");
    ASSERT_TRUE(setup.Ready());

    testing_support::DebuggedRun run = setup.Run(row.arguments);

    ASSERT_NO_FATAL_FAILURE(ExpectRanThrough(run, PackageOnly(setup), Traced::Only));
    // Setup does not wait for the package; the installer finishes on its own.
    ASSERT_TRUE(WaitUntil([] { return KeyExists(HKEY_LOCAL_MACHINE, NewPackageUninstallKey()); }, 60000));
    WaitUntil([] { return stand_in::FindProcessByName(L"msiexec.exe") == 0; }, 60000);
    EXPECT_TRUE(PathExists(NewPackageFolder() + L"\\Installed.txt"));
    EXPECT_EQ(row.silentPartInstalled, PathExists(NewPackageFolder() + L"\\InstalledSilently.txt"));
}

const PackageCase kPackageCases[] = {
    {"quiet_installs_silently", L" /qn", true},
    {"no_arguments_opens_it_with_its_user_interface", L"", false},
};

INSTANTIATE_TEST_SUITE_P(Starts, NewPackage, testing::ValuesIn(kPackageCases),
                         testing_support::RowName());

TEST_F(SetupRoad, MissingPackageStillEndsWithExitCode0)
{
    SetupCopy setup(L"");
    ASSERT_TRUE(setup.Ready());
    ASSERT_FALSE(PathExists(setup.PackagePath()));

    testing_support::DebuggedRun run = setup.Run(L" /qn");

    ASSERT_NO_FATAL_FAILURE(ExpectRanThrough(run, PackageOnly(setup), Traced::Only));
}

}  // namespace
}  // namespace road

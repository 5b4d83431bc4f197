// What RemovalTarget refuses and holds, shown through RemoveFolder and
// IsProtectedFolder on real folders of the test's Wine prefix: the machine's
// and every user's folders and the folders that hold them, every other
// spelling of them, drives that stand for another place, profiles, the
// exact \\?\ form, and a given folder or a folder on its way that cannot be
// held. The tables of folders that must be refused check each row with
// IsProtectedFolder first (ExpectRefusedWithTraceLine), so that a fault
// removes nothing: the row fails without a call of RemoveFolder. Links are
// made on the host side (see HostLinks.h).
#include "FolderRemoval.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "HostLinks.h"
#include "RegistryValue.h"
#include "RemovalFixtures.h"
#include "ScratchFiles.h"
#include "SystemNames.h"
#include "TestNames.h"

namespace {

using removal_fixtures::ExpectRefusedWithTraceLine;
using removal_fixtures::IgnoreLine;
using scratch::Exists;
using scratch::MakeFile;
using testing_support::Narrow;
using testing_support::ShellFolder;

// A folder given to RemoveFolder: what the row is, the path, and why
// RemoveFolder refuses or removes it where the name does not say.
struct FolderRow {
    const char* name;
    std::wstring path;
    const char* reason = "";
};

// A row's name, and its reason where it has one.
template <typename Row>
std::string Describe(const Row& row)
{
    return *row.reason ? std::string(row.name) + " (" + row.reason + ")" : std::string(row.name);
}

std::wstring FolderAbove(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring ShortName(const std::wstring& path)
{
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    return shortPath;
}

std::wstring PublicProfile()
{
    wchar_t path[MAX_PATH] = {};
    GetEnvironmentVariableW(L"PUBLIC", path, MAX_PATH);
    return path;
}

// ---------------------------------------------------------------------------
// The folder given, and the folders on its way

// A \\?\ path names one folder exactly: "Lumora." and "Lumora " are folders
// of their own, which the plain form would take for "Lumora".
TEST(RemovalTarget, LongFormRemovesExactlyTheFolderItNames)
{
    scratch::Folder scratchFolder(L"RemoveFolderExact");
    const std::wstring plain = scratchFolder / L"Lumora";
    const struct {
        const char* name;
        std::wstring exactName;
    } rows[] = {
        {"name ending in a dot", L"Lumora."},
        {"name ending in a blank", L"Lumora "},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring exact = L"\\\\?\\" + scratchFolder.path() + L"\\" + row.exactName;
        MakeFile(plain + L"\\someone-elses.txt");
        ASSERT_TRUE(CreateDirectoryW(exact.c_str(), nullptr));
        MakeFile(exact + L"\\Quillon.exe");
        trace.Clear();

        RemoveFolder(exact.c_str());

        EXPECT_FALSE(Exists(exact));
        EXPECT_TRUE(Exists(plain + L"\\someone-elses.txt"));
        EXPECT_TRUE(trace.Lines().empty());
    }
}

// A folder that another program holds open for deletion cannot be held:
// when it is the given folder or one on its way, the whole tree stays, and
// the trace names the folder as it was given.
TEST(RemovalTarget, GivenFolderOrFolderOnItsWayThatCannotBeHeldIsLeftWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderUnheldWay");
    const removal_fixtures::TreeOnAWay tree(scratchFolder);
    const struct {
        const char* name;
        std::wstring heldForDeletion;  // opened with delete access by "another program"
    } rows[] = {
        {"folder on the way held", tree.way},
        {"the folder itself held", tree.given},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tree.Make();
        UniqueHandle held = removal_fixtures::OpenForDeletion(row.heldForDeletion);
        ASSERT_TRUE(held.valid());
        trace.Clear();

        RemoveFolder(tree.given.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(tree.given)}, trace.Lines());
        EXPECT_TRUE(Exists(tree.inner + L"\\data.txt"));
        EXPECT_TRUE(Exists(tree.given + L"\\Quillon.exe"));
        held.reset();
        tree.Erase();
    }
}

// A link to a file, given as the folder, is no folder to remove: it stays,
// and so does what it points to, with its owner and access.
TEST(RemovalTarget, LinkToAFileGivenAsTheFolderIsLeftAlone)
{
    scratch::Folder scratchFolder(L"RemoveFolderFileLink");
    const std::wstring shared = scratchFolder / L"Outside\\shared.txt";
    MakeFile(shared);
    const auto sharedSecurity = scratch::SecurityOf(shared);
    ASSERT_FALSE(sharedSecurity.empty());
    ASSERT_TRUE(host_links::MakeSymbolicLink(scratchFolder / L"file-link", shared));

    RemoveFolder((scratchFolder / L"file-link").c_str());

    EXPECT_TRUE(Exists(scratchFolder / L"file-link"));
    EXPECT_EQ(sharedSecurity, scratch::SecurityOf(shared));
}

// ---------------------------------------------------------------------------
// System folders

// The machine's and the users' folders, found as this machine has them: with
// the profile of another user in the folder of profiles, a profile that only
// the registry lists, the current user's Downloads where the registry puts
// it, and a canary in each of these folders and in the drive's root.
class RemovalTargetWithProfiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        alice_ = removal_fixtures::AnotherUsersProfile();
        bob_ = removal_fixtures::ListedProfileElsewhere();
        downloads_ = removal_fixtures::RelocatedDownloads(downloadsValue_);
        canaries_.PutIn(L"C:\\");
        for (const auto& row : SystemFolders())
            canaries_.PutIn(row.path);
    }

    void TearDown() override { scratch::DeleteTree(L"C:\\Elsewhere"); }

    // The folders that RemoveFolder never removes.
    std::vector<FolderRow> SystemFolders() const
    {
        const std::wstring programData = ShellFolder(CSIDL_COMMON_APPDATA);
        const char* const userData = "a user-data folder under the name Windows gives it";
        const char* const xpUserData = "a user-data folder under the name Windows XP gives it";
        const char* const keys = "ProgramData\\Microsoft, where the machine keeps its keys, with everything below it";
        return {
            {"Windows folder", ShellFolder(CSIDL_WINDOWS)},
            {"system folder", ShellFolder(CSIDL_SYSTEM)},
            {"x86 system folder", ShellFolder(CSIDL_SYSTEMX86)},
            {"Program Files", ShellFolder(CSIDL_PROGRAM_FILES)},
            {"Program Files (x86)", ShellFolder(CSIDL_PROGRAM_FILESX86)},
            {"Common Files", ShellFolder(CSIDL_PROGRAM_FILES_COMMON)},
            {"Common Files (x86)", ShellFolder(CSIDL_PROGRAM_FILES_COMMONX86)},
            {"ProgramData", programData},
            {"all-users Programs", ShellFolder(CSIDL_COMMON_PROGRAMS)},
            {"current user's Programs", ShellFolder(CSIDL_PROGRAMS)},
            {"Start menu", ShellFolder(CSIDL_STARTMENU)},
            {"all-users Start menu", ShellFolder(CSIDL_COMMON_STARTMENU)},
            {"Startup", ShellFolder(CSIDL_STARTUP)},
            {"all-users Startup", ShellFolder(CSIDL_COMMON_STARTUP)},
            {"Desktop", ShellFolder(CSIDL_DESKTOPDIRECTORY)},
            {"all-users Desktop", ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY)},
            {"Documents", ShellFolder(CSIDL_PERSONAL)},
            {"all-users Documents", ShellFolder(CSIDL_COMMON_DOCUMENTS)},
            {"Pictures", ShellFolder(CSIDL_MYPICTURES)},
            {"all-users Pictures", ShellFolder(CSIDL_COMMON_PICTURES)},
            {"Music", ShellFolder(CSIDL_MYMUSIC)},
            {"all-users Music", ShellFolder(CSIDL_COMMON_MUSIC)},
            {"Videos", ShellFolder(CSIDL_MYVIDEO)},
            {"all-users Videos", ShellFolder(CSIDL_COMMON_VIDEO)},
            {"Favorites", ShellFolder(CSIDL_FAVORITES)},
            {"Templates", ShellFolder(CSIDL_TEMPLATES)},
            {"all-users Templates", ShellFolder(CSIDL_COMMON_TEMPLATES)},
            {"roaming application data", ShellFolder(CSIDL_APPDATA)},
            {"local application data", ShellFolder(CSIDL_LOCAL_APPDATA)},
            {"Public profile", PublicProfile()},
            {"another user's profile", alice_, "a folder in the folder that holds the profiles"},
            {"profile listed elsewhere", bob_, "the registry's list of profiles names it"},
            {"current user's Downloads, where the registry puts it", downloads_},
            {"another user's Desktop", alice_ + L"\\Desktop", userData},
            {"another user's Documents", alice_ + L"\\Documents", userData},
            {"another user's Pictures", alice_ + L"\\Pictures", userData},
            {"another user's Music", alice_ + L"\\Music", userData},
            {"another user's Videos", alice_ + L"\\Videos", userData},
            {"another user's Downloads", alice_ + L"\\Downloads", userData},
            {"another user's Favorites", alice_ + L"\\Favorites", userData},
            {"another user's roaming application data", alice_ + L"\\AppData\\Roaming", userData},
            {"another user's local application data", alice_ + L"\\AppData\\Local", userData},
            {"another user's LocalLow", alice_ + L"\\AppData\\LocalLow", userData},
            {"another user's Start menu", alice_ + L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu", userData},
            {"another user's Templates", alice_ + L"\\AppData\\Roaming\\Microsoft\\Windows\\Templates", userData},
            {"another user's XP documents", alice_ + L"\\My Documents", xpUserData},
            {"another user's XP application data", alice_ + L"\\Application Data", xpUserData},
            {"another user's XP local application data", alice_ + L"\\Local Settings\\Application Data", xpUserData},
            {"Documents of a profile listed elsewhere", bob_ + L"\\Documents", userData},
            {"ProgramData\\Microsoft", programData + L"\\Microsoft", keys},
            {"machine keys below ProgramData\\Microsoft", programData + L"\\Microsoft\\Crypto\\RSA", keys},
            {"folder inside the all-users Programs folder, below ProgramData\\Microsoft",
             ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\Ventrel Utility", keys},
        };
    }

    // The folders that hold them, and other spellings of them.
    std::vector<FolderRow> FoldersHoldingThemAndOtherSpellings() const
    {
        const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
        const char* const windowsFolder = "names the Windows folder";
        const char* const driveRoot = "names the drive's root";
        return {
            {"folder containing the all-users Programs", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Microsoft"},
            {"folder containing the current user's Programs", FolderAbove(ShellFolder(CSIDL_PROGRAMS))},
            {"other letter case", L"c:\\WINDOWS", windowsFolder},
            {"trailing separator", windows + L"\\", windowsFolder},
            {"forward slashes", L"C:/windows/system32", "names the system folder"},
            {"dot components", windows + L"\\system32\\..", windowsFolder},
            {"trailing dot", windows + L".", windowsFolder},
            {"short name", ShortName(ShellFolder(CSIDL_PROGRAM_FILES)), "names Program Files"},
            {"\\\\?\\ form", L"\\\\?\\" + windows, windowsFolder},
            {"drive root with a dot", L"C:\\.", driveRoot},
            {"drive root through dot-dot", windows + L"\\..", driveRoot},
            {"drive root in \\\\?\\ form", L"\\\\?\\C:\\", driveRoot},
            {"drive in \\\\?\\ form", L"\\\\?\\C:", "names a drive, not a folder on it"},
            {"volume path", L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\Windows",
             "no path on a drive letter"},
        };
    }

    // Not one of the canaries is touched by a refused folder's removal.
    void ExpectCanariesUntouched() const { EXPECT_EQ(std::vector<std::string>(), canaries_.Gone()); }

private:
    std::wstring alice_;
    std::wstring bob_;
    std::wstring downloads_;
    std::unique_ptr<RegistryValue> downloadsValue_;
    removal_fixtures::Canaries canaries_;
};

TEST_F(RemovalTargetWithProfiles, SystemFoldersAndFoldersContainingThemAreRefused)
{
    std::vector<FolderRow> rows = SystemFolders();
    const std::vector<FolderRow> otherRows = FoldersHoldingThemAndOtherSpellings();
    rows.insert(rows.end(), otherRows.begin(), otherRows.end());
    for (const auto& row : rows) {
        SCOPED_TRACE(Describe(row));
        ASSERT_FALSE(row.path.empty());

        ExpectRefusedWithTraceLine(row.path);

        ExpectCanariesUntouched();
    }
}

// Spellings that reach a folder by another way than its plain path: the NT
// and device namespaces, shares, relative paths, the 64-bit system folder
// that 32-bit programs see, links on the way (as Vista's "Documents and
// Settings" junctions are), and a drive that stands for a folder. Each row
// has a canary where Windows would take its spelling.
struct SpellingRow {
    const char* name;
    std::wstring path;
    std::wstring reached;  // where Windows would take the spelling, with a canary in it
    const char* reason = "";
};

TEST(RemovalTarget, SpellingsThatLeadElsewhereAreRefused)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring system32 = windows + L"\\system32";
    const std::wstring drivers = system32 + L"\\drivers";
    const std::wstring commonPrograms = ShellFolder(CSIDL_COMMON_PROGRAMS);
    const std::wstring programData = ShellFolder(CSIDL_COMMON_APPDATA);
    const std::wstring profiles = FolderAbove(ShellFolder(CSIDL_PROFILE));
    scratch::Folder scratchFolder(L"RemoveFolderSpelling");
    const std::wstring target = scratchFolder / L"Target";  // an ordinary folder
    const std::wstring targetBelowRoot = target.substr(2);   // "\\RemoveFolderSpelling-...\\Target"
    ASSERT_TRUE(host_links::MakeSymbolicLink(L"C:\\LinkToWindows", windows));
    // Vista's way to the all-users Programs folder under its XP name.
    ASSERT_TRUE(host_links::MakeSymbolicLink(L"C:\\Documents and Settings", profiles));
    ASSERT_TRUE(host_links::MakeSymbolicLink(profiles + L"\\All Users", programData));
    ASSERT_TRUE(
        host_links::MakeSymbolicLink(programData + L"\\Start Menu", programData + L"\\Microsoft\\Windows\\Start Menu"));
    ASSERT_TRUE(Exists(L"C:\\Documents and Settings\\All Users\\Start Menu\\Programs"));
    host_links::Drive windowsDrive(L'S', windows);
    ASSERT_TRUE(windowsDrive.Made());
    // A volume may carry a second letter; so may a folder.
    host_links::Drive systemVolume(L'Q', L"C:\\");
    host_links::Drive systemFolderDrive(L'T', ShellFolder(CSIDL_SYSTEM));
    ASSERT_TRUE(systemVolume.Made() && systemFolderDrive.Made());
    const std::wstring driversOnQ = systemVolume.Root() + drivers.substr(3);
    const std::wstring cryptoOnQ = systemVolume.Root() + programData.substr(3) + L"\\Microsoft\\Crypto";
    scratch::CurrentDirectory inScratch(scratchFolder.path());

    const char* const notPlain = "not a plain drive path";
    const char* const notExact = "a \\\\?\\ path is taken as written or not at all: this one names the target "
                                 "only once normalised";
    const std::vector<SpellingRow> rows = {
        {"NT namespace", L"\\??\\" + target, target, notPlain},
        {"device namespace", L"\\\\.\\" + target, target, notPlain},
        {"global root", L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1" + targetBelowRoot, target, notPlain},
        {"administrative share", L"\\\\localhost\\C$" + targetBelowRoot, target, notPlain},
        {"administrative share, forward slashes", L"//localhost/C$/" + targetBelowRoot.substr(1), target, notPlain},
        {"share in \\\\?\\ form", L"\\\\?\\UNC\\localhost\\C$" + targetBelowRoot, target, notPlain},
        {"relative to the current folder", L"Target", target, notPlain},
        {"relative to the drive's current folder", L"C:Target", target, notPlain},
        {"rooted without a drive", targetBelowRoot, target, notPlain},
        {"64-bit system folder of 32-bit programs", windows + L"\\Sysnative", system32},
        {"folder below the Windows folder", drivers, drivers},
        {"link given", L"C:\\LinkToWindows", windows},
        {"link on the way", L"C:\\LinkToWindows\\system32\\drivers", drivers},
        {"junctions on the way", L"C:\\Documents and Settings\\All Users\\Start Menu\\Programs", commonPrograms},
        {"drive that stands for the Windows folder", windowsDrive.Root() + L"system32", system32},
        // The canary is written through the same letter, which a 32-bit
        // program's System32 is not redirected on.
        {"second letter of the system volume, below the Windows folder", driversOnQ, driversOnQ},
        {"drive that stands for the Windows folder, a folder below it", windowsDrive.Root() + L"system32\\spool",
         windowsDrive.Root() + L"system32\\spool"},
        {"drive that stands for System32, a folder below it", systemFolderDrive.Root() + L"drivers",
         systemFolderDrive.Root() + L"drivers"},
        {"second letter of the system volume, below ProgramData\\Microsoft", cryptoOnQ, cryptoOnQ},
        {"\\\\?\\ form with a dot-dot component", L"\\\\?\\" + target + L"\\sub\\..", target, notExact},
        {"\\\\?\\ form with a dot component", L"\\\\?\\" + target + L"\\.", target, notExact},
        {"\\\\?\\ form with a trailing separator", L"\\\\?\\" + target + L"\\", target, notExact},
        {"\\\\?\\ form with a doubled separator", L"\\\\?\\C:\\" + target.substr(2), target, notExact},
        {"\\\\?\\ form with forward slashes", L"\\\\?\\C:/" + target.substr(3), target, notExact},
    };
    // After the drives, so that the canaries go before their letters do.
    removal_fixtures::Canaries canaries;
    for (const auto& row : rows) {
        SCOPED_TRACE(Describe(row));
        const std::wstring canary = canaries.PutIn(row.reached);

        ExpectRefusedWithTraceLine(row.path);

        EXPECT_TRUE(Exists(canary)) << Narrow(canary);
    }
}

// Wine shows every drive of a prefix as a local disk, so a drive made with
// subst, or one on the network, is shown by what the system reports of it
// (DriveReports).
TEST(RemovalTarget, DrivesThatStandForAnotherPlaceAreRefused)
{
    const std::wstring system32 = ShellFolder(CSIDL_SYSTEM);
    scratch::Folder share(L"RemoveFolderShare");
    MakeFile(share / L"Lumora\\Quillon.exe");
    host_links::Drive substDrive(L'S', system32);
    host_links::Drive networkDrive(L'N', share.path());
    ASSERT_TRUE(substDrive.Made() && networkDrive.Made());
    removal_fixtures::Canaries canaries;
    const std::wstring canary = canaries.PutIn(system32 + L"\\drivers");
    removal_fixtures::DriveReports reports(L"S:", L"\\??\\" + system32, L"N:\\");
    ASSERT_TRUE(reports.Applied());
    const std::vector<FolderRow> rows = {
        {"drive made with subst", L"S:\\drivers", "it stands for System32"},
        {"network drive", L"N:\\Lumora", "not on this machine's disks"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Describe(row));

        ExpectRefusedWithTraceLine(row.path);
    }
    EXPECT_TRUE(Exists(canary));
    EXPECT_TRUE(Exists(share / L"Lumora\\Quillon.exe"));
}

// ---------------------------------------------------------------------------
// Profiles and the registry's and the environment's folders

// The profile folders hold the prefix's links to the host's home folder, so
// these are checked by the decision alone.
TEST(RemovalTarget, ProfileFoldersAreRefusedByDecision)
{
    const std::wstring profile = ShellFolder(CSIDL_PROFILE);
    const std::wstring profiles = FolderAbove(profile);
    EXPECT_TRUE(IsProtectedFolder(profiles.c_str())) << "the folder that holds the profiles";
    EXPECT_TRUE(IsProtectedFolder(profile.c_str())) << "holds the current user's Programs";
    EXPECT_TRUE(IsProtectedFolder((profile + L"\\AppData").c_str())) << "holds the current user's Programs";
}

TEST(RemovalTarget, ProfilesDirectoryOfRegistryIsRefusedExpanded)
{
    scratch::Folder profiles(L"RemoveFolderProfiles");
    MakeFile(profiles / L"someone\\ntuser.dat");
    RegistryValue profilesDirectory(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                                    L"ProfilesDirectory");
    profilesDirectory.Set(REG_EXPAND_SZ, L"%SystemDrive%" + profiles.path().substr(2));
    testing_support::DebugOutputCapture trace;

    RemoveFolder(profiles.path().c_str());

    EXPECT_EQ(std::vector<std::string>{IgnoreLine(profiles.path())}, trace.Lines());
    EXPECT_TRUE(Exists(profiles / L"someone\\ntuser.dat"));
}

TEST(RemovalTarget, SixtyFourBitProgramFilesOfEnvironmentIsRefused)
{
    scratch::Folder programFiles(L"RemoveFolderProgramW6432");
    MakeFile(programFiles / L"Vendor\\tool.exe");
    wchar_t previous[MAX_PATH] = {};
    GetEnvironmentVariableW(L"ProgramW6432", previous, MAX_PATH);
    SetEnvironmentVariableW(L"ProgramW6432", programFiles.path().c_str());
    testing_support::DebugOutputCapture trace;

    RemoveFolder(programFiles.path().c_str());

    SetEnvironmentVariableW(L"ProgramW6432", previous[0] ? previous : nullptr);
    EXPECT_EQ(std::vector<std::string>{IgnoreLine(programFiles.path())}, trace.Lines());
    EXPECT_TRUE(Exists(programFiles / L"Vendor\\tool.exe"));
}

// ---------------------------------------------------------------------------
// What is not refused

TEST(RemovalTarget, FoldersBesideOrInsideSystemFoldersAreRemoved)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::vector<FolderRow> rows = {
        {"name extending the Windows folder's", windows + L"2"},
        {"name extending ProgramData\\Microsoft's", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\MicrosoftX"},
        {"name extending the current user's Programs folder's", ShellFolder(CSIDL_PROGRAMS) + L"X"},
        {"name extending Program Files'", ShellFolder(CSIDL_PROGRAM_FILES) + L" Old"},
        {"start of the Windows folder's name", windows.substr(0, windows.size() - 2)},
        {"start of Program Files' name", ShellFolder(CSIDL_PROGRAM_FILES).substr(0, 10)},
        {"folder inside Program Files", ShellFolder(CSIDL_PROGRAM_FILES) + L"\\Ventrel Utility"},
        {"folder inside the current user's Programs folder", ShellFolder(CSIDL_PROGRAMS) + L"\\Ventrel Utility"},
        {"folder inside another user's Documents", removal_fixtures::AnotherUsersProfile() + L"\\Documents\\Ventrel"},
        {"folder inside ProgramData", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Ventrel"},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(Describe(row));
        MakeFile(row.path + L"\\sub\\file.txt");
        trace.Clear();

        RemoveFolder(row.path.c_str());

        EXPECT_FALSE(Exists(row.path));
        EXPECT_TRUE(trace.Lines().empty());
        scratch::DeleteTree(row.path);
    }
}

}  // namespace

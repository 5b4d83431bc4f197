// RemoveFolder on real trees in the test's Wine prefix. Some profile folders
// of a Wine prefix are links to the host's home folder, which Wine shows as
// plain folders: no test here lets RemoveFolder near them, and the cases
// that must be refused are checked with IsProtectedFolder first, so that a
// fault stops the test before anything is removed.
#include "FolderRemoval.h"
#include "FolderTreeRemoval.h"
#include "ProtectedFolders.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <winioctl.h>

#include <functional>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "RegistryValue.h"
#include "ScratchFiles.h"

namespace {

using scratch::Exists;
using scratch::MakeFile;
using scratch::MakeFolder;

// Converts each wide character to char one at a time; the paths here are plain ASCII, so the
// result matches the debug text and reads well in messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string IgnoreLine(const std::wstring& folder)
{
    // The exact debug line expected when RemoveFolder refuses a path, quoting the path as it was
    // given and ending in a newline. Tests compare whole lines, so this text must match the output
    // character for character.
    return "<Quillon><Pakwell> RemoveFolder, ignore \"" + Narrow(folder) + "\" folder\n";
}

// Returns an empty string when the call fails, because path starts zeroed; the refusal test
// asserts that no case path is empty.
std::wstring ShellFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// The 8.3 form of path, used to show that a refusal does not depend on the long spelling.
std::wstring ShortName(const std::wstring& path)
{
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    return shortPath;
}

// ---------------------------------------------------------------------------
// Whole trees

struct TreeCase {
    const char* name;
    // Fills a root that already exists, because MakeFolder(root) runs first; an empty lambda
    // therefore tests an empty folder.
    std::function<void(const std::wstring& root)> build;
};

TEST(RemoveFolder, RemovesWholeTrees)
{
    // Each case builds a tree under a fresh root and removes it. It expects the root gone, its
    // parent kept, and no debug output at all.
    const std::vector<TreeCase> cases = {
        {"nested folders", [](const std::wstring& root) {
             MakeFile(root + L"\\a.txt");
             MakeFile(root + L"\\one\\b.txt");
             MakeFile(root + L"\\one\\two\\c.txt");
             MakeFile(root + L"\\one\\two\\three\\d.txt");
             MakeFile(root + L"\\other\\e.txt");
         }},
        {"read-only files", [](const std::wstring& root) {
             // Read-only files must go too; the hidden and system bits are added to show that
             // extra bits do not stop the removal.
             MakeFile(root + L"\\readonly.txt", "x", FILE_ATTRIBUTE_READONLY);
             MakeFile(root + L"\\sub\\hidden-readonly.txt", "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
             MakeFile(root + L"\\sub\\system-readonly.txt", "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
         }},
        // Wine 8 keeps no read-only bit on folders, so the two rows below
        // show their point on Windows only.
        {"read-only folder given", [](const std::wstring& root) {
             MakeFile(root + L"\\a.txt");
             // Makes the given root itself read-only, not just an entry inside it.
             SetFileAttributesW(root.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"read-only folder inside", [](const std::wstring& root) {
             MakeFile(root + L"\\locked\\a.txt");
             SetFileAttributesW((root + L"\\locked").c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"names that begin with a dot", [](const std::wstring& root) {
             // Names that start with a dot, including "..data", must be removed, so only the
             // entries "." and ".." may be skipped in a listing.
             MakeFile(root + L"\\.settings");
             MakeFile(root + L"\\.cache\\.index");
             MakeFile(root + L"\\..data");
         }},
        {"empty folder", [](const std::wstring&) {}},
        {"empty folders inside", [](const std::wstring& root) {
             MakeFolder(root + L"\\empty");
             MakeFolder(root + L"\\deeper\\empty");
         }},
    };
    scratch::Folder scratchFolder(L"RemoveFolderTrees");
    testing_support::DebugOutputCapture trace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same root name is reused for each case; the DeleteTree at the end of each pass
        // clears any leftover so one failed case does not affect the next.
        const std::wstring root = scratchFolder / L"Lumora";
        MakeFolder(root);
        c.build(root);
        // Drops any output from building the tree, so only RemoveFolder's lines are checked.
        trace.Clear();

        RemoveFolder(root.c_str());

        EXPECT_FALSE(Exists(root));
        EXPECT_TRUE(Exists(scratchFolder.path())) << "the folder above stays";
        EXPECT_TRUE(trace.Lines().empty());
        scratch::DeleteTree(root);
    }
}

// Under Wine the access repair itself makes a file writable again (the DACL
// is turned into Unix mode bits), so a name that does not resolve keeps the
// repair out of it: the read-only bit still goes first.
TEST(RemoveFolder, ReadOnlyEntryLosesTheBitBeforeItIsDeleted)
{
    scratch::Folder scratchFolder(L"RemoveFolderReadOnly");
    const std::wstring file = scratchFolder / L"readonly.txt";
    MakeFile(file, "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // Shows that the bit really blocks deletion here, so the later removal proves that
    // RemoveFolderEntry cleared it.
    ASSERT_FALSE(DeleteFileW(file.c_str())) << "a read-only file cannot be deleted as it is";

    // Calls the per-entry step directly, with attributes read beforehand and an account name that
    // does not resolve, so only clearing the read-only bit can let the delete succeed.
    RemoveFolderEntry(file.c_str(), scratch::Attributes(file), L"No Such Account Of Lumora");

    EXPECT_FALSE(Exists(file));
}

// ---------------------------------------------------------------------------
// Short paths, missing folders

TEST(RemoveFolder, PathsOfThreeCharactersOrFewerAreIgnoredWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderShort");
    // The scratch folder is made current, so that relative paths such as "a" and "a\b" name real
    // folders that must survive.
    scratch::CurrentDirectory inScratch(scratchFolder.path());
    // Relative short paths that name real folders here: "a", "C:" (this
    // folder), "a\b".
    MakeFile(scratchFolder / L"a\\b\\keep.txt");
    MakeFile(scratchFolder / L"keep.txt");
    // Every path has three characters or fewer. "C:" names the current directory on drive C, which
    // is the scratch folder; "a\b" is exactly three characters.
    const std::vector<std::wstring> paths = {L"", L"a", L"\\", L"C:", L"a\\b", L"C:\\", L"C:/"};
    testing_support::DebugOutputCapture trace;
    for (const auto& path : paths) {
        SCOPED_TRACE(Narrow(L"\"" + path + L"\""));
        trace.Clear();

        RemoveFolder(path.c_str());

        // Exactly one ignore line per path, quoting the path as given, and both files stay.
        EXPECT_EQ(std::vector<std::string>{IgnoreLine(path)}, trace.Lines());
        EXPECT_TRUE(Exists(scratchFolder / L"a\\b\\keep.txt"));
        EXPECT_TRUE(Exists(scratchFolder / L"keep.txt"));
    }
}

// Four characters is the shortest length that is processed. "C:\a" is a real folder at the drive
// root and must go, with its contents, without any trace line.
TEST(RemoveFolder, PathOfFourCharactersIsProcessed)
{
    MakeFile(L"C:\\a\\inside.txt");
    testing_support::DebugOutputCapture trace;

    RemoveFolder(L"C:\\a");

    EXPECT_FALSE(Exists(L"C:\\a"));
    EXPECT_TRUE(trace.Lines().empty());
    // Clears the drive root if the removal left anything behind.
    scratch::DeleteTree(L"C:\\a");
}

// A missing folder, a path below a missing folder, and a file given as a folder all fail to list.
// RemoveFolder must leave each of them silently.
TEST(RemoveFolder, FolderThatCannotBeListedIsLeftWithoutTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderMissing");
    MakeFile(scratchFolder / L"file.txt");
    testing_support::DebugOutputCapture trace;

    RemoveFolder((scratchFolder / L"missing").c_str());
    RemoveFolder((scratchFolder / L"missing\\deeper").c_str());
    // A file's path is not a folder, so listing it fails and the file itself stays.
    RemoveFolder((scratchFolder / L"file.txt").c_str());

    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_TRUE(Exists(scratchFolder / L"file.txt"));
}

// ---------------------------------------------------------------------------
// Entries that cannot be deleted

TEST(RemoveFolder, FileHeldOpenStaysWithEveryFolderAboveIt)
{
    // One file held open blocks its own deletion, and so the deletion of every folder above it
    // (bin and the root). Its siblings and the other branches are still removed.
    scratch::Folder scratchFolder(L"RemoveFolderHeld");
    const std::wstring root = scratchFolder / L"Lumora";
    MakeFile(root + L"\\bin\\Quillon.exe");
    MakeFile(root + L"\\bin\\Helper.dll");
    MakeFile(root + L"\\bin\\plugins\\x.dll");
    MakeFile(root + L"\\Help\\index.htm");
    MakeFile(root + L"\\readme.txt");
    // The share modes omit FILE_SHARE_DELETE, so deleting this file fails while the handle is
    // open.
    HANDLE held = CreateFileW((root + L"\\bin\\Quillon.exe").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    RemoveFolder(root.c_str());

    EXPECT_TRUE(Exists(root + L"\\bin\\Quillon.exe"));
    EXPECT_TRUE(Exists(root + L"\\bin"));
    EXPECT_TRUE(Exists(root));
    EXPECT_FALSE(Exists(root + L"\\bin\\Helper.dll"));
    EXPECT_FALSE(Exists(root + L"\\bin\\plugins"));
    EXPECT_FALSE(Exists(root + L"\\Help"));
    EXPECT_FALSE(Exists(root + L"\\readme.txt"));
    // Closed only after the checks, since the open handle is what keeps the file and its folders
    // in place.
    CloseHandle(held);
}

// ---------------------------------------------------------------------------
// Links

// Wine 8 cannot create junctions or symbolic links (CreateSymbolicLinkW
// reports success and makes nothing; FSCTL_SET_REPARSE_POINT is not
// supported), and it shows the prefix's Unix links as plain folders. So the
// decision is made to act on real entries whose reported attributes say
// "link": what a link's removal must not touch, the entry's contents and
// attributes, stays. The entries are hidden and reported without that bit,
// so that any attribute change shows.
struct LinkCase {
    const char* name;
    bool folder;        // a folder rather than a file
    bool withContents;  // the folder holds a file
    DWORD reported;     // attributes as a listing would report them
    bool removed;       // the entry is gone afterwards
};

// Each row passes chosen attributes instead of the entry's real ones, so the branch on the
// reported link bit is exercised on a plain entry.
TEST(RemoveFolder, EntryReportedAsLinkIsRemovedAsLinkOnly)
{
    // A folder link is reported with both the directory bit and the reparse-point bit.
    const DWORD folderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    const std::vector<LinkCase> cases = {
        {"folder link to a folder with contents", true, true, folderLink, false},
        {"read-only folder link", true, true, folderLink | FILE_ATTRIBUTE_READONLY, false},
        {"folder link, the link removed", true, false, folderLink, true},
        {"file link, the link removed", false, false, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, true},
        {"plain folder, walked and removed", true, true, FILE_ATTRIBUTE_DIRECTORY, true},
    };
    scratch::Folder scratchFolder(L"RemoveFolderLinks");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring entry = scratchFolder / L"entry";
        const std::wstring inside = entry + L"\\target-file.txt";
        if (c.folder) {
            MakeFolder(entry);
            if (c.withContents)
                MakeFile(inside, "x", FILE_ATTRIBUTE_HIDDEN);
            // Setting only HIDDEN clears every other bit, which gives a known starting value that
            // any attribute change would alter.
            SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_HIDDEN);
        } else {
            MakeFile(entry, "x", FILE_ATTRIBUTE_HIDDEN);
        }
        const DWORD before = scratch::Attributes(entry);
        // Only compared for rows that keep the entry, and each of those rows has contents, so
        // inside exists there.
        const DWORD insideBefore = scratch::Attributes(inside);

        RemoveFolderEntry(entry.c_str(), c.reported, L"Administrators");

        // Rows with removed false expect the entry to stay untouched: a folder reported as a link
        // is neither walked into nor stripped of its bits.
        EXPECT_EQ(c.removed, !Exists(entry));
        if (!c.removed) {
            EXPECT_EQ(before, scratch::Attributes(entry)) << "no attribute change through the link";
            EXPECT_TRUE(Exists(inside)) << "nothing below a link is touched";
            EXPECT_EQ(insideBefore, scratch::Attributes(inside));
        }
        // Clears whatever is left before the next row reuses the same name.
        scratch::DeleteTree(entry);
    }
}

// Makes an empty folder and writes a mount-point reparse buffer into it. Returns true only if the
// folder then reports the reparse-point bit. On failure after CreateDirectoryW, a plain folder is
// left at junction.
bool MakeJunction(const std::wstring& junction, const std::wstring& target)
{
    if (!CreateDirectoryW(junction.c_str(), nullptr))
        return false;
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder, and FILE_FLAG_OPEN_REPARSE_POINT
    // opens the folder itself rather than any target.
    HANDLE handle = CreateFileW(junction.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // The substitute name is target in NT form; the print name is target as given.
    const std::wstring substitute = L"\\??\\" + target;
    // An 8-byte header (tag, data length, reserved), then 8 bytes of name offsets and lengths,
    // then both names with their terminators. For a 10-character target the substitute has 14
    // characters, so the buffer is 16 + 26 × 2 = 68 bytes.
    std::vector<BYTE> buffer(8 + 8 + (substitute.size() + target.size() + 2) * sizeof(wchar_t));
    auto put16 = [&](size_t at, size_t value) { *reinterpret_cast<WORD*>(&buffer[at]) = static_cast<WORD>(value); };
    *reinterpret_cast<DWORD*>(&buffer[0]) = IO_REPARSE_TAG_MOUNT_POINT;
    // The data length counts the bytes after the 8-byte header: 60 in the 68-byte example.
    put16(4, buffer.size() - 8);
    // Offsets are relative to the names area at byte 16: the substitute starts at 0, and the print
    // name starts just past the substitute's terminator. Lengths exclude the terminators.
    put16(8, 0);
    put16(10, substitute.size() * sizeof(wchar_t));
    put16(12, (substitute.size() + 1) * sizeof(wchar_t));
    put16(14, target.size() * sizeof(wchar_t));
    memcpy(&buffer[16], substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    // Must equal 16 plus the print-name offset written at byte 12.
    const size_t printNameAt = 16 + (substitute.size() + 1) * sizeof(wchar_t);
    memcpy(&buffer[printNameAt], target.c_str(), (target.size() + 1) * sizeof(wchar_t));
    DWORD returned = 0;
    BOOL made = DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                nullptr, 0, &returned, nullptr);
    CloseHandle(handle);
    // Besides the control code's result, the folder must actually report the reparse-point bit.
    return made && (GetFileAttributesW(junction.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target)
{
    // The call's result is not used; the attributes then reported at link decide, and the function
    // returns false if nothing exists there.
    CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
    DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Runs where links can be made (Windows, a later Wine).
TEST(RemoveFolder, RealLinkToOutsideFolderIsRemovedAndOutsideSurvives)
{
    scratch::Folder scratchFolder(L"RemoveFolderRealLinks");
    const std::wstring outside = scratchFolder / L"Outside";
    MakeFile(outside + L"\\precious.txt");
    const std::wstring root = scratchFolder / L"Lumora";
    MakeFile(root + L"\\Quillon.exe");
    // Two links inside the tree and one passed directly to RemoveFolder. The test skips only when
    // neither inner link can be made, and the direct link is removed only if it was made.
    bool junction = MakeJunction(root + L"\\junction", outside);
    bool symbolic = MakeSymbolicLink(root + L"\\symlink", outside);
    bool topLink = MakeJunction(scratchFolder / L"LinkAsGiven", outside);
    if (!junction && !symbolic)
        GTEST_SKIP() << "this system cannot create junctions or symbolic links (Wine 8 cannot)";

    RemoveFolder(root.c_str());
    if (topLink)
        RemoveFolder((scratchFolder / L"LinkAsGiven").c_str());

    EXPECT_FALSE(Exists(root));
    EXPECT_FALSE(Exists(scratchFolder / L"LinkAsGiven"));
    // Removing each link as a link, and never walking through it, is what keeps the file in
    // Outside.
    EXPECT_TRUE(Exists(outside + L"\\precious.txt"));
}

// ---------------------------------------------------------------------------
// Paths longer than the path buffer

std::wstring Repeat(wchar_t c, size_t count) { return std::wstring(count, c); }

TEST(RemoveFolder, EntryPathLongerThanBufferIsSkippedAndNothingChangedInItsPlace)
{
    scratch::Folder scratchFolder(L"RemoveFolderLong");
    const std::wstring root = scratchFolder / L"Lumora";
    // Folders of 100 characters down to a folder whose path is 900
    // characters long; a file at each level.
    std::wstring deep = root;
    std::vector<std::wstring> levels;
    // Each level adds 101 characters, a separator and a 100-character name, while the path stays
    // within 900; each level holds a file.
    while (deep.size() + 101 <= 900) {
        deep += L"\\" + Repeat(wchar_t(L'a' + levels.size()), 100);
        levels.push_back(deep);
        MakeFile(deep + L"\\level.txt");
    }
    // One last folder pads deep to exactly 900 characters.
    deep += L"\\" + Repeat(L'z', 900 - deep.size() - 1);
    ASSERT_EQ(900u, deep.size());
    // RemoveFolder is given the \\?\ form, so its entry's path has
    // 4 + 900 + 1 + 200 characters. Cut to the buffer, it would read as the
    // path of the folder "cut" beside it, whose own listing pattern does not
    // fit either, so that it stays too.
    const std::wstring prefix = L"\\\\?\\";
    // The long entry's full prefixed path is 4 + 900 + 1 + 200 = 1105 characters, which is beyond
    // 1023.
    const std::wstring longEntry = deep + L"\\" + Repeat(L'n', 200);
    const std::wstring cut = (prefix + longEntry).substr(0, 1023).substr(prefix.size());
    ASSERT_GT(prefix.size() + longEntry.size(), 1023u);
    // The long entry is hidden and read-only, while cut starts without the hidden bit. Any
    // attributes carried over from the long entry to cut would therefore show.
    MakeFile(longEntry, "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    MakeFile(cut + L"\\inside.txt");
    MakeFile(deep + L"\\short.txt");
    const DWORD longEntryBefore = scratch::Attributes(longEntry);
    const DWORD cutBefore = scratch::Attributes(cut);
    ASSERT_TRUE(longEntryBefore & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_FALSE(cutBefore & FILE_ATTRIBUTE_HIDDEN);

    RemoveFolder((prefix + root).c_str());

    EXPECT_TRUE(Exists(longEntry)) << "the long entry is skipped";
    EXPECT_EQ(longEntryBefore, scratch::Attributes(longEntry));
    EXPECT_TRUE(Exists(cut + L"\\inside.txt"));
    EXPECT_EQ(cutBefore, scratch::Attributes(cut))
        << "the folder that the cut path names is not given the long entry's attributes";
    EXPECT_FALSE(Exists(deep + L"\\short.txt")) << "entries whose paths fit are removed";
    // Each level folder stays because something below it could not be removed, while each level's
    // own file, whose path fits, is gone.
    for (const auto& level : levels) {
        EXPECT_TRUE(Exists(level));
        EXPECT_FALSE(Exists(level + L"\\level.txt"));
    }
}

// ---------------------------------------------------------------------------
// System folders

struct RefusedCase {
    const char* name;
    std::wstring path;
};

TEST(RemoveFolder, SystemFoldersAndFoldersContainingThemAreRefused)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring programs = ShellFolder(CSIDL_PROGRAMS);
    const std::vector<RefusedCase> systemFolders = {
        {"Windows folder", windows},
        {"system folder", ShellFolder(CSIDL_SYSTEM)},
        {"x86 system folder", ShellFolder(CSIDL_SYSTEMX86)},
        {"Program Files", ShellFolder(CSIDL_PROGRAM_FILES)},
        {"Program Files (x86)", ShellFolder(CSIDL_PROGRAM_FILESX86)},
        {"Common Files", ShellFolder(CSIDL_PROGRAM_FILES_COMMON)},
        {"Common Files (x86)", ShellFolder(CSIDL_PROGRAM_FILES_COMMONX86)},
        {"ProgramData", ShellFolder(CSIDL_COMMON_APPDATA)},
        {"all-users Programs", ShellFolder(CSIDL_COMMON_PROGRAMS)},
        {"current user's Programs", programs},
    };
    // cases holds the system folders followed by other spellings of them; canaries go only into
    // the real system folders and the drive root.
    std::vector<RefusedCase> cases = systemFolders;
    const std::vector<RefusedCase> otherForms = {
        {"folder containing the all-users Programs", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Microsoft"},
        {"folder containing the current user's Programs", programs.substr(0, programs.find_last_of(L'\\'))},
        {"other letter case", L"c:\\WINDOWS"},
        {"trailing separator", windows + L"\\"},
        {"forward slashes", L"C:/windows/system32"},
        {"dot components", windows + L"\\system32\\.."},
        {"trailing dot", windows + L"."},
        {"short name", ShortName(ShellFolder(CSIDL_PROGRAM_FILES))},
        {"\\\\?\\ form", L"\\\\?\\" + windows},
        {"drive root with a dot", L"C:\\."},
        {"drive root through dot-dot", windows + L"\\.."},
        {"drive root in \\\\?\\ form", L"\\\\?\\C:\\"},
        {"drive in \\\\?\\ form", L"\\\\?\\C:"},
        {"volume path", L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\Windows"},
    };
    cases.insert(cases.end(), otherForms.begin(), otherForms.end());
    // A canary in each system folder and in the drive's root shows that no
    // form of these paths removed anything.
    std::vector<std::wstring> canaries = {L"C:\\removal-canary.txt"};
    for (const auto& folder : systemFolders)
        canaries.push_back(folder.path + L"\\removal-canary.txt");
    for (const auto& canary : canaries)
        MakeFile(canary);
    testing_support::DebugOutputCapture trace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty path would mean ShellFolder failed, and it would test the short-path rule
        // instead of this one.
        ASSERT_FALSE(c.path.empty());
        ASSERT_TRUE(IsProtectedFolder(c.path.c_str())) << Narrow(c.path);
        trace.Clear();

        RemoveFolder(c.path.c_str());

        // Each refused form writes one ignore line quoting the path as given, not its normalised
        // form.
        EXPECT_EQ(std::vector<std::string>{IgnoreLine(c.path)}, trace.Lines());
        for (const auto& canary : canaries)
            EXPECT_TRUE(Exists(canary)) << Narrow(canary);
    }
    // The canaries are deleted directly, without going through RemoveFolder.
    for (const auto& canary : canaries)
        DeleteFileW(canary.c_str());
}

// The profile folders hold the prefix's links to the host's home folder, so
// these are checked by the decision alone.
TEST(RemoveFolder, ProfileFoldersAreRefusedByDecision)
{
    const std::wstring profile = ShellFolder(CSIDL_PROFILE);
    // The folder that holds all profiles is taken as the parent of the current profile.
    const std::wstring profiles = profile.substr(0, profile.find_last_of(L'\\'));
    EXPECT_TRUE(IsProtectedFolder(profiles.c_str())) << "the folder that holds the profiles";
    EXPECT_TRUE(IsProtectedFolder(profile.c_str())) << "holds the current user's Programs";
    EXPECT_TRUE(IsProtectedFolder((profile + L"\\AppData").c_str())) << "holds the current user's Programs";
}

TEST(RemoveFolder, ProfilesDirectoryOfRegistryIsRefusedExpanded)
{
    scratch::Folder profiles(L"RemoveFolderProfiles");
    MakeFile(profiles / L"someone\\ntuser.dat");
    RegistryValue profilesDirectory(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                                    L"ProfilesDirectory");
    // Stores the scratch path with its drive replaced by %SystemDrive%, so C:\x is stored as
    // %SystemDrive%\x. The refusal only matches if the value is expanded before the comparison.
    profilesDirectory.Set(REG_EXPAND_SZ, L"%SystemDrive%" + profiles.path().substr(2));
    testing_support::DebugOutputCapture trace;

    RemoveFolder(profiles.path().c_str());

    EXPECT_EQ(std::vector<std::string>{IgnoreLine(profiles.path())}, trace.Lines());
    EXPECT_TRUE(Exists(profiles / L"someone\\ntuser.dat"));
}

TEST(RemoveFolder, SixtyFourBitProgramFilesOfEnvironmentIsRefused)
{
    scratch::Folder programFiles(L"RemoveFolderProgramW6432");
    MakeFile(programFiles / L"Vendor\\tool.exe");
    wchar_t previous[MAX_PATH] = {};
    // Saves the variable before overriding it. When it was unset, the saved value stays empty and
    // the restore passes null, which deletes the variable again.
    GetEnvironmentVariableW(L"ProgramW6432", previous, MAX_PATH);
    SetEnvironmentVariableW(L"ProgramW6432", programFiles.path().c_str());
    testing_support::DebugOutputCapture trace;

    RemoveFolder(programFiles.path().c_str());

    // Restored right after the call, before the checks run.
    SetEnvironmentVariableW(L"ProgramW6432", previous[0] ? previous : nullptr);
    EXPECT_EQ(std::vector<std::string>{IgnoreLine(programFiles.path())}, trace.Lines());
    EXPECT_TRUE(Exists(programFiles / L"Vendor\\tool.exe"));
}

// Paths that only share a prefix with a system folder's name, or lie inside one, are not
// protected. Each must be removed whole, with no trace line.
TEST(RemoveFolder, FoldersBesideOrInsideSystemFoldersAreRemoved)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring commonPrograms = ShellFolder(CSIDL_COMMON_PROGRAMS);
    const std::vector<RefusedCase> cases = {
        {"name extending the Windows folder's", windows + L"2"},
        {"name extending the Programs folder's", commonPrograms + L"X"},
        {"name extending Program Files'", ShellFolder(CSIDL_PROGRAM_FILES) + L" Old"},
        {"start of the Windows folder's name", windows.substr(0, windows.size() - 2)},
        {"start of Program Files' name", ShellFolder(CSIDL_PROGRAM_FILES).substr(0, 10)},
        {"folder inside Program Files", ShellFolder(CSIDL_PROGRAM_FILES) + L"\\Ventrel Utility"},
        {"folder inside the Programs folder", commonPrograms + L"\\Ventrel Utility"},
        {"folder inside ProgramData", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Ventrel"},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFile(c.path + L"\\sub\\file.txt");
        trace.Clear();

        RemoveFolder(c.path.c_str());

        EXPECT_FALSE(Exists(c.path));
        EXPECT_TRUE(trace.Lines().empty());
        // Clears each path if the removal left anything, so later cases and runs start clean.
        scratch::DeleteTree(c.path);
    }
}

}  // namespace

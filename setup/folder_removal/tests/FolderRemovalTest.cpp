// RemoveFolder on real trees in the test's Wine prefix. The cases that must
// be refused are checked with IsProtectedFolder first, so that a fault
// removes nothing: the row fails without a call of RemoveFolder. Links are made on the host side (see
// HostLinks.h): Wine shows them as links by name and in listings, while a
// handle opened on one reaches what it points to.
#include "FileSecurity.h"
#include "FolderRemoval.h"
#include "FolderTreeRemoval.h"
#include "OpenedEntry.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "HostLinks.h"
#include "ImportPatch.h"
#include "RegistryValue.h"
#include "ScratchFiles.h"

namespace {

using scratch::Exists;
using scratch::MakeFile;
using scratch::MakeFolder;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string IgnoreLine(const std::wstring& folder)
{
    return "<Quillon><Pakwell> RemoveFolder, ignore \"" + Narrow(folder) + "\" folder\n";
}

std::wstring ShellFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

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
    std::function<void(const std::wstring& root)> build;
};

TEST(RemoveFolder, RemovesWholeTrees)
{
    const std::vector<TreeCase> cases = {
        {"nested folders", [](const std::wstring& root) {
             MakeFile(root + L"\\a.txt");
             MakeFile(root + L"\\one\\b.txt");
             MakeFile(root + L"\\one\\two\\c.txt");
             MakeFile(root + L"\\one\\two\\three\\d.txt");
             MakeFile(root + L"\\other\\e.txt");
         }},
        {"read-only files", [](const std::wstring& root) {
             MakeFile(root + L"\\readonly.txt", "x", FILE_ATTRIBUTE_READONLY);
             MakeFile(root + L"\\sub\\hidden-readonly.txt", "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
             MakeFile(root + L"\\sub\\system-readonly.txt", "x", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
         }},
        // Wine 8 keeps no read-only bit on folders, so the two rows below
        // show their point on Windows only.
        {"read-only folder given", [](const std::wstring& root) {
             MakeFile(root + L"\\a.txt");
             SetFileAttributesW(root.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"read-only folder inside", [](const std::wstring& root) {
             MakeFile(root + L"\\locked\\a.txt");
             SetFileAttributesW((root + L"\\locked").c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"names that begin with a dot", [](const std::wstring& root) {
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
        const std::wstring root = scratchFolder / L"Lumora";
        MakeFolder(root);
        c.build(root);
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
    ASSERT_FALSE(DeleteFileW(file.c_str())) << "a read-only file cannot be deleted as it is";
    ProtectedFolders none;

    FolderTreeRemoval(none, L"No Such Account Of Lumora").RemoveEntry(scratch::LongPath(file).c_str());

    EXPECT_FALSE(Exists(file));
}

// ---------------------------------------------------------------------------
// Short paths, missing folders

TEST(RemoveFolder, PathsOfThreeCharactersOrFewerAreIgnoredWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderShort");
    scratch::CurrentDirectory inScratch(scratchFolder.path());
    // Relative short paths that name real folders here: "a", "C:" (this
    // folder), "a\b".
    MakeFile(scratchFolder / L"a\\b\\keep.txt");
    MakeFile(scratchFolder / L"keep.txt");
    const std::vector<std::wstring> paths = {L"", L"a", L"\\", L"C:", L"a\\b", L"C:\\", L"C:/"};
    testing_support::DebugOutputCapture trace;
    for (const auto& path : paths) {
        SCOPED_TRACE(Narrow(L"\"" + path + L"\""));
        trace.Clear();

        RemoveFolder(path.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(path)}, trace.Lines());
        EXPECT_TRUE(Exists(scratchFolder / L"a\\b\\keep.txt"));
        EXPECT_TRUE(Exists(scratchFolder / L"keep.txt"));
    }
}

TEST(RemoveFolder, PathOfFourCharactersIsProcessed)
{
    MakeFile(L"C:\\a\\inside.txt");
    testing_support::DebugOutputCapture trace;

    RemoveFolder(L"C:\\a");

    EXPECT_FALSE(Exists(L"C:\\a"));
    EXPECT_TRUE(trace.Lines().empty());
    scratch::DeleteTree(L"C:\\a");
}

TEST(RemoveFolder, MissingFolderOrFileIsLeftWithoutTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderMissing");
    MakeFile(scratchFolder / L"file.txt");
    testing_support::DebugOutputCapture trace;

    RemoveFolder((scratchFolder / L"missing").c_str());
    RemoveFolder((scratchFolder / L"missing\\deeper").c_str());
    RemoveFolder((scratchFolder / L"file.txt").c_str());

    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_TRUE(Exists(scratchFolder / L"file.txt"));
}

// A \\?\ path names one folder exactly: "Lumora." and "Lumora " are folders
// of their own, which the plain form would take for "Lumora".
TEST(RemoveFolder, LongFormRemovesExactlyTheFolderItNames)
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

// A folder that another program holds open for deletion cannot be held, and
// one that cannot be listed cannot be emptied: either stays, and the trace
// says which.
void* g_realFindFirstFileForListing = nullptr;
std::wstring g_unlistable;  // the listing pattern that fails

HANDLE WINAPI FindFirstFileRefusingOne(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    if (pattern && lstrcmpiW(pattern, g_unlistable.c_str()) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<decltype(&FindFirstFileW)>(g_realFindFirstFileForListing)(pattern, found);
}

TEST(RemoveFolder, FolderThatCannotBeHeldOrListedIsTraced)
{
    scratch::Folder scratchFolder(L"RemoveFolderUnheld");
    const std::wstring way = scratchFolder / L"Way";
    const std::wstring root = way + L"\\Lumora";
    const std::wstring inner = root + L"\\inner";
    const std::wstring longForm = L"\\\\?\\";
    const struct {
        const char* name;
        std::wstring heldForDeletion;  // opened with delete access by "another program"
        std::wstring unlistable;       // whose listing fails
        std::wstring tracedFolder;
        bool restRemoved;  // the other entries of the tree
    } rows[] = {
        {"folder on the way held", way, L"", root, false},
        {"the folder itself held", root, L"", root, false},
        {"folder in the tree held", inner, L"", longForm + inner, true},
        {"the folder itself cannot be listed", L"", longForm + root + L"\\*.*", root, false},
        {"folder in the tree cannot be listed", L"", longForm + inner + L"\\*.*", longForm + inner, true},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeFile(root + L"\\Quillon.exe");
        MakeFile(inner + L"\\data.txt");
        UniqueHandle held;
        if (!row.heldForDeletion.empty()) {
            held.reset(CreateFileW(row.heldForDeletion.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            ASSERT_TRUE(held.valid());
        }
        g_unlistable = row.unlistable;
        trace.Clear();
        {
            ImportPatch listing("KERNEL32.dll", "FindFirstFileW", reinterpret_cast<void*>(&FindFirstFileRefusingOne));
            g_realFindFirstFileForListing = listing.Original();
            ASSERT_TRUE(listing.Applied());

            RemoveFolder(root.c_str());
        }

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(row.tracedFolder)}, trace.Lines());
        EXPECT_TRUE(Exists(inner + L"\\data.txt"));
        EXPECT_EQ(!row.restRemoved, Exists(root + L"\\Quillon.exe"));
        held.reset();
        scratch::DeleteTree(way);
    }
}

// ---------------------------------------------------------------------------
// Entries that cannot be deleted

TEST(RemoveFolder, FileHeldOpenStaysWithEveryFolderAboveIt)
{
    scratch::Folder scratchFolder(L"RemoveFolderHeld");
    const std::wstring root = scratchFolder / L"Lumora";
    MakeFile(root + L"\\bin\\Quillon.exe");
    MakeFile(root + L"\\bin\\Helper.dll");
    MakeFile(root + L"\\bin\\plugins\\x.dll");
    MakeFile(root + L"\\Help\\index.htm");
    MakeFile(root + L"\\readme.txt");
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
    CloseHandle(held);
}

// ---------------------------------------------------------------------------
// Links, second names, and what an entry is

struct KindRow {
    const char* name;
    DWORD handleAttributes;  // as the open entry's handle reports them
    DWORD nameAttributes;    // as the entry's name reports them
    EntryKind kind;
};

// Wine cannot show a listing that goes stale (an entry swapped for a link
// after the folder was listed), so the decision is shown here through the two
// reports that the open entry gives; the listing is not among them.
TEST(RemoveFolder, WhatAnEntryIsComesFromTheOpenEntry)
{
    const DWORD folder = FILE_ATTRIBUTE_DIRECTORY;
    const DWORD link = FILE_ATTRIBUTE_REPARSE_POINT;
    const std::vector<KindRow> rows = {
        {"plain folder", folder, folder, EntryKind::Folder},
        {"plain file", FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE, EntryKind::File},
        {"folder link, shown by its handle (Windows)", folder | link, folder | link, EntryKind::Link},
        {"folder link, shown by its name only (Wine)", folder, folder | link, EntryKind::Link},
        {"file link shown by its handle only", FILE_ATTRIBUTE_ARCHIVE | link, FILE_ATTRIBUTE_ARCHIVE, EntryKind::Link},
        {"reports disagree on folder or file", folder, FILE_ATTRIBUTE_ARCHIVE, EntryKind::Link},
        {"reports disagree the other way", FILE_ATTRIBUTE_ARCHIVE, folder, EntryKind::Link},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.kind, ClassifyEntry(row.handleAttributes, row.nameAttributes));
    }
}

TEST(RemoveFolder, HeldEntryCannotBeRenamedReplacedOrDeleted)
{
    scratch::Folder scratchFolder(L"RemoveFolderHeld");
    const std::wstring folder = scratchFolder / L"held";
    const std::wstring file = scratchFolder / L"held.txt";
    MakeFolder(folder);
    MakeFile(file);
    OpenedEntry heldFolder;
    OpenedEntry heldFile;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), heldFolder.Open(folder.c_str(), kHoldAccess, kHoldShareMode));
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), heldFile.Open(file.c_str(), kHoldAccess, kHoldShareMode));

    EXPECT_FALSE(MoveFileW(folder.c_str(), (scratchFolder / L"moved").c_str()));
    EXPECT_FALSE(RemoveDirectoryW(folder.c_str()));
    EXPECT_FALSE(MoveFileW(file.c_str(), (scratchFolder / L"moved.txt").c_str()));
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    EXPECT_TRUE(Exists(folder));
    EXPECT_TRUE(Exists(file));

    heldFolder.Close();
    heldFile.Close();
    EXPECT_TRUE(MoveFileW(folder.c_str(), (scratchFolder / L"moved").c_str())) << "only while held";
    EXPECT_TRUE(DeleteFileW(file.c_str())) << "only while held";
}

// One tree with everything that reaches outside it: a link to the Windows
// folder deep down, a link to a folder outside, two second names of files
// outside (one of them read-only), and a real folder "e." beside a link "e".
// Wine cannot remove a link to a folder, so links may stay; what they reach
// must stay as it was.
TEST(RemoveFolder, TreeWithLinksAndSecondNamesLeavesWhatTheyReachAlone)
{
    scratch::Folder scratchFolder(L"RemoveFolderReach");
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring outside = scratchFolder / L"Outside";
    const std::wstring root = scratchFolder / L"Lumora";
    MakeFile(outside + L"\\precious.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    MakeFile(outside + L"\\readonly.txt", "x", FILE_ATTRIBUTE_READONLY);
    MakeFile(outside + L"\\shared.txt");
    MakeFile(windows + L"\\removal-canary.txt");
    MakeFile(root + L"\\Quillon.exe", "x", FILE_ATTRIBUTE_READONLY);
    MakeFile(root + L"\\sub\\a.txt");
    // Named exactly only in \\?\ form: otherwise "e." means "e".
    const std::wstring dotted = L"\\\\?\\" + root + L"\\e.";
    ASSERT_TRUE(CreateDirectoryW(dotted.c_str(), nullptr));
    MakeFile(dotted + L"\\inside.txt");
    MakeFolder(root + L"\\deep\\er");
    ASSERT_TRUE(Exists(dotted + L"\\inside.txt"));
    ASSERT_TRUE(host_links::MakeSymbolicLink(root + L"\\deep\\er\\windows", windows));
    ASSERT_TRUE(host_links::MakeSymbolicLink(root + L"\\outside", outside));
    ASSERT_TRUE(host_links::MakeSymbolicLink(root + L"\\e", outside));
    ASSERT_TRUE(CreateHardLinkW((root + L"\\readonly-name.txt").c_str(), (outside + L"\\readonly.txt").c_str(), nullptr));
    ASSERT_TRUE(CreateHardLinkW((root + L"\\shared-name.txt").c_str(), (outside + L"\\shared.txt").c_str(), nullptr));
    const DWORD preciousBefore = scratch::Attributes(outside + L"\\precious.txt");
    const auto readOnlySecurity = scratch::SecurityOf(outside + L"\\readonly.txt");
    const auto sharedSecurity = scratch::SecurityOf(outside + L"\\shared.txt");
    const auto outsideSecurity = scratch::SecurityOf(outside);
    ASSERT_FALSE(sharedSecurity.empty());
    testing_support::DebugOutputCapture trace;

    RemoveFolder(root.c_str());

    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_TRUE(Exists(windows + L"\\removal-canary.txt"));
    EXPECT_TRUE(Exists(windows + L"\\system32\\kernel32.dll"));
    EXPECT_EQ(preciousBefore, scratch::Attributes(outside + L"\\precious.txt"));
    EXPECT_EQ(outsideSecurity, scratch::SecurityOf(outside)) << "no owner or access change through a link";
    EXPECT_TRUE(scratch::Attributes(outside + L"\\readonly.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(readOnlySecurity, scratch::SecurityOf(outside + L"\\readonly.txt"));
    EXPECT_TRUE(Exists(outside + L"\\shared.txt"));
    EXPECT_EQ(sharedSecurity, scratch::SecurityOf(outside + L"\\shared.txt"));

    EXPECT_FALSE(Exists(root + L"\\Quillon.exe"));
    EXPECT_FALSE(Exists(root + L"\\sub"));
    EXPECT_FALSE(Exists(dotted)) << "the folder is named exactly";
    EXPECT_FALSE(Exists(root + L"\\shared-name.txt")) << "the second name goes";
    EXPECT_TRUE(Exists(root + L"\\readonly-name.txt")) << "it cannot go without changing the file behind it";

    // A link to a file, given as the folder, is no folder to remove.
    ASSERT_TRUE(host_links::MakeSymbolicLink(scratchFolder / L"file-link", outside + L"\\shared.txt"));
    RemoveFolder((scratchFolder / L"file-link").c_str());
    EXPECT_TRUE(Exists(scratchFolder / L"file-link"));
    EXPECT_EQ(sharedSecurity, scratch::SecurityOf(outside + L"\\shared.txt"));
    DeleteFileW((windows + L"\\removal-canary.txt").c_str());
}

// The listing is made before each entry is opened, and may be stale by then.
// Here it is made to hide that an entry is a link. Where the name hides it
// too (as Wine does for every handle), only the identity guard stands
// between the walk and the Windows folder.
void* g_realFindFirstFile = nullptr;
void* g_realFindNextFile = nullptr;
void* g_realGetFileAttributes = nullptr;

HANDLE WINAPI FindFirstFileHidingLinks(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    HANDLE search = reinterpret_cast<decltype(&FindFirstFileW)>(g_realFindFirstFile)(pattern, found);
    if (search != INVALID_HANDLE_VALUE)
        found->dwFileAttributes &= ~FILE_ATTRIBUTE_REPARSE_POINT;
    return search;
}

BOOL WINAPI FindNextFileHidingLinks(HANDLE search, WIN32_FIND_DATAW* found)
{
    BOOL more = reinterpret_cast<decltype(&FindNextFileW)>(g_realFindNextFile)(search, found);
    found->dwFileAttributes &= ~FILE_ATTRIBUTE_REPARSE_POINT;
    return more;
}

DWORD WINAPI GetFileAttributesHidingLinks(const wchar_t* path)
{
    DWORD attributes = reinterpret_cast<decltype(&GetFileAttributesW)>(g_realGetFileAttributes)(path);
    return attributes == INVALID_FILE_ATTRIBUTES ? attributes : attributes & ~FILE_ATTRIBUTE_REPARSE_POINT;
}

TEST(RemoveFolder, ListingThatHidesALinkDecidesNothing)
{
    scratch::Folder scratchFolder(L"RemoveFolderStale");
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring outside = scratchFolder / L"Outside";
    MakeFile(outside + L"\\precious.txt");
    MakeFile(windows + L"\\removal-canary.txt");
    const std::wstring root = scratchFolder / L"Lumora";
    struct Row {
        const char* name;
        bool nameHidesLinks;
        std::wstring target;
        std::wstring canary;
        std::vector<std::string> traceLines;  // a folder left for its identity is traced
    };
    const std::vector<Row> rows = {
        {"listing hides a link to a folder outside", false, outside, outside + L"\\precious.txt", {}},
        {"listing and name hide a link to the Windows folder", true, windows, windows + L"\\removal-canary.txt",
         {IgnoreLine(L"\\\\?\\" + root + L"\\link")}},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        trace.Clear();
        MakeFile(root + L"\\Quillon.exe");
        ASSERT_TRUE(host_links::MakeSymbolicLink(root + L"\\link", row.target));
        {
            ImportPatch first("KERNEL32.dll", "FindFirstFileW", reinterpret_cast<void*>(&FindFirstFileHidingLinks));
            ImportPatch next("KERNEL32.dll", "FindNextFileW", reinterpret_cast<void*>(&FindNextFileHidingLinks));
            g_realFindFirstFile = first.Original();
            g_realFindNextFile = next.Original();
            ASSERT_TRUE(first.Applied() && next.Applied());
            std::unique_ptr<ImportPatch> attributes;
            if (row.nameHidesLinks) {
                attributes.reset(new ImportPatch("KERNEL32.dll", "GetFileAttributesW",
                                                 reinterpret_cast<void*>(&GetFileAttributesHidingLinks)));
                g_realGetFileAttributes = attributes->Original();
                ASSERT_TRUE(attributes->Applied());
            }

            RemoveFolder(root.c_str());
        }
        EXPECT_TRUE(Exists(row.canary));
        EXPECT_FALSE(Exists(root + L"\\Quillon.exe"));
        EXPECT_EQ(row.traceLines, trace.Lines());
        EXPECT_TRUE(host_links::RemoveSymbolicLink(root + L"\\link"));
        scratch::DeleteTree(root);
    }
    DeleteFileW((windows + L"\\removal-canary.txt").c_str());
}

// Wine lets this test's process open everything, so an entry whose access
// list shuts the removal out is shown by CreateFileW refusing it: the rights
// to repair it, or any reading until the entry has been taken over (opened
// to set its owner).
struct LockedEntry {
    std::wstring path;
    bool refuseAllUntilTakenOver;
    bool takenOver;
};
LockedEntry g_locked;
void* g_realCreateFile = nullptr;

HANDLE WINAPI CreateFileOfLockedEntry(const wchar_t* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                      DWORD disposition, DWORD flags, HANDLE templateFile)
{
    if (name && lstrcmpiW(name, g_locked.path.c_str()) == 0) {
        if ((access & WRITE_OWNER) && !(access & FILE_READ_DATA))
            g_locked.takenOver = true;
        const bool refused = g_locked.refuseAllUntilTakenOver ? !g_locked.takenOver && (access & FILE_READ_DATA)
                                                              : (access & WRITE_DAC) != 0;
        if (refused) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
    }
    return reinterpret_cast<decltype(&CreateFileW)>(g_realCreateFile)(name, access, share, security, disposition,
                                                                       flags, templateFile);
}

TEST(RemoveFolder, EntryThatShutsTheRemovalOutIsTakenOverAndRemoved)
{
    scratch::Folder scratchFolder(L"RemoveFolderLocked");
    const std::wstring root = scratchFolder / L"Lumora";
    const struct {
        const char* name;
        bool refuseAllUntilTakenOver;
    } rows[] = {
        {"rights to repair it refused", false},
        {"everything refused until taken over", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeFile(root + L"\\locked\\Quillon.exe");
        MakeFile(root + L"\\other.txt");
        g_locked = {L"\\\\?\\" + root + L"\\locked", row.refuseAllUntilTakenOver, false};
        {
            ImportPatch patch("KERNEL32.dll", "CreateFileW", reinterpret_cast<void*>(&CreateFileOfLockedEntry));
            g_realCreateFile = patch.Original();
            ASSERT_TRUE(patch.Applied());

            RemoveFolder(root.c_str());
        }
        EXPECT_FALSE(Exists(root));
        scratch::DeleteTree(root);
    }
}

struct RepairRow {
    const char* name;
    std::wstring path;     // handed to TakeOwnership and GrantAccess
    std::wstring reached;  // what a change there would reach
    BOOL result;
};

// Owner and access change on the entry named and nothing else: not through
// a link, and not on a file that has a second name.
TEST(RemoveFolder, OwnerAndAccessChangeOnlyTheEntryItself)
{
    scratch::Folder scratchFolder(L"RemoveFolderRepair");
    MakeFile(scratchFolder / L"Outside\\file.txt", "x", FILE_ATTRIBUTE_READONLY);
    MakeFile(scratchFolder / L"plain.txt", "x", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(host_links::MakeSymbolicLink(scratchFolder / L"link", scratchFolder / L"Outside"));
    ASSERT_TRUE(CreateHardLinkW((scratchFolder / L"second-name.txt").c_str(),
                                (scratchFolder / L"Outside\\file.txt").c_str(), nullptr));
    const std::vector<RepairRow> rows = {
        {"link to a folder", scratchFolder / L"link", scratchFolder / L"Outside", FALSE},
        {"second name of a file", scratchFolder / L"second-name.txt", scratchFolder / L"Outside\\file.txt", FALSE},
        // Wine turns the new access list into mode bits: the file becomes
        // writable, which shows that the change was made.
        {"file with one name", scratchFolder / L"plain.txt", scratchFolder / L"plain.txt", TRUE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = scratch::SecurityOf(row.reached);
        const DWORD attributesBefore = scratch::Attributes(row.reached);

        EXPECT_EQ(row.result, TakeOwnership(row.path.c_str()));
        EXPECT_EQ(row.result, GrantAccess(row.path.c_str(), L"Administrators", GENERIC_ALL));

        EXPECT_EQ(!row.result, before == scratch::SecurityOf(row.reached));
        EXPECT_EQ(!row.result, attributesBefore == scratch::Attributes(row.reached));
    }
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
    while (deep.size() + 101 <= 900) {
        deep += L"\\" + Repeat(wchar_t(L'a' + levels.size()), 100);
        levels.push_back(deep);
        MakeFile(deep + L"\\level.txt");
    }
    deep += L"\\" + Repeat(L'z', 900 - deep.size() - 1);
    ASSERT_EQ(900u, deep.size());
    // RemoveFolder is given the \\?\ form, so its entry's path has
    // 4 + 900 + 1 + 200 characters. Cut to the buffer, it would read as the
    // path of the folder "cut" beside it, whose own listing pattern does not
    // fit either, so that it stays too.
    const std::wstring prefix = L"\\\\?\\";
    const std::wstring longEntry = deep + L"\\" + Repeat(L'n', 200);
    const std::wstring cut = (prefix + longEntry).substr(0, 1023).substr(prefix.size());
    ASSERT_GT(prefix.size() + longEntry.size(), 1023u);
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
    for (const auto& level : levels) {
        EXPECT_TRUE(Exists(level));
        EXPECT_FALSE(Exists(level + L"\\level.txt"));
    }
}

// The walk goes one level down per folder, each level with its own path
// buffer: a tree of one-letter folders as deep as that buffer allows must not
// exhaust the stack.
TEST(RemoveFolder, DeepestTreeThePathBufferHoldsIsRemoved)
{
    scratch::Folder scratchFolder(L"RemoveFolderDeep");
    const std::wstring root = scratchFolder / L"Lumora";
    std::wstring deepest = root;
    MakeFolder(root);
    // "\\?\\" before it and "\\*.*" after it must still fit 1023 characters.
    while (deepest.size() + 2 + 4 + 4 <= 1023) {
        deepest += L"\\a";
        ASSERT_TRUE(CreateDirectoryW(scratch::LongPath(deepest).c_str(), nullptr));
    }
    MakeFile(deepest + L"\\b");

    RemoveFolder(root.c_str());

    EXPECT_FALSE(Exists(root));
}

// ---------------------------------------------------------------------------
// System folders

struct RefusedCase {
    const char* name;
    std::wstring path;
};

std::wstring PublicProfile()
{
    wchar_t path[MAX_PATH] = {};
    GetEnvironmentVariableW(L"PUBLIC", path, MAX_PATH);
    return path;
}

// A folder in the folder that holds the profiles, as another user's profile
// is.
std::wstring AnotherUsersProfile()
{
    const std::wstring profile = ShellFolder(CSIDL_PROFILE);
    const std::wstring other = profile.substr(0, profile.find_last_of(L'\\')) + L"\\alice";
    MakeFolder(other);
    return other;
}

// A profile that only the registry's list of profiles tells of.
std::wstring ListedProfileElsewhere()
{
    const std::wstring profile = L"C:\\Elsewhere\\bob";
    MakeFolder(profile);
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-1-2-3-1001", 0, nullptr,
                    0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExW(key, L"ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(profile.c_str()),
                   static_cast<DWORD>((profile.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return profile;
}

// The current user's Downloads where the registry puts it, away from the
// profile.
std::wstring RelocatedDownloads(std::unique_ptr<RegistryValue>& value)
{
    const std::wstring downloads = L"C:\\Elsewhere\\Downloads";
    MakeFolder(downloads);
    value.reset(new RegistryValue(HKEY_CURRENT_USER,
                                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                  L"{374DE290-123F-4565-9164-39C4925E467B}"));
    value->Set(REG_EXPAND_SZ, downloads);
    return downloads;
}

TEST(RemoveFolder, SystemFoldersAndFoldersContainingThemAreRefused)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring programs = ShellFolder(CSIDL_PROGRAMS);
    const std::wstring alice = AnotherUsersProfile();
    const std::wstring bob = ListedProfileElsewhere();
    std::unique_ptr<RegistryValue> downloadsValue;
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
        {"another user's profile", alice},
        {"profile listed elsewhere", bob},
        {"current user's Downloads, where the registry puts it", RelocatedDownloads(downloadsValue)},
        // Another user's folders, under the names Windows gives them.
        {"another user's Desktop", alice + L"\\Desktop"},
        {"another user's Documents", alice + L"\\Documents"},
        {"another user's Pictures", alice + L"\\Pictures"},
        {"another user's Music", alice + L"\\Music"},
        {"another user's Videos", alice + L"\\Videos"},
        {"another user's Downloads", alice + L"\\Downloads"},
        {"another user's Favorites", alice + L"\\Favorites"},
        {"another user's roaming application data", alice + L"\\AppData\\Roaming"},
        {"another user's local application data", alice + L"\\AppData\\Local"},
        {"another user's LocalLow", alice + L"\\AppData\\LocalLow"},
        {"another user's Start menu", alice + L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
        {"another user's Templates", alice + L"\\AppData\\Roaming\\Microsoft\\Windows\\Templates"},
        {"another user's XP documents", alice + L"\\My Documents"},
        {"another user's XP application data", alice + L"\\Application Data"},
        {"another user's XP local application data", alice + L"\\Local Settings\\Application Data"},
        {"Documents of a profile listed elsewhere", bob + L"\\Documents"},
        // Where the machine keeps its keys, and everything below it.
        {"ProgramData\\Microsoft", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Microsoft"},
        {"machine keys below ProgramData\\Microsoft", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\Microsoft\\Crypto\\RSA"},
        {"folder inside the all-users Programs folder, below ProgramData\\Microsoft",
         ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\Ventrel Utility"},
    };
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
        ASSERT_FALSE(c.path.empty());
        // Checked first, so that a fault removes nothing; each row on its own.
        if (!IsProtectedFolder(c.path.c_str())) {
            ADD_FAILURE() << "not refused: " << Narrow(c.path);
            continue;
        }
        trace.Clear();

        RemoveFolder(c.path.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(c.path)}, trace.Lines());
        for (const auto& canary : canaries)
            EXPECT_TRUE(Exists(canary)) << Narrow(canary);
    }
    for (const auto& canary : canaries)
        DeleteFileW(canary.c_str());
    scratch::DeleteTree(L"C:\\Elsewhere");
}

// Spellings that reach a folder by another way than its plain path: the NT
// and device namespaces, shares, relative paths, the 64-bit system folder
// that 32-bit programs see, links on the way (as Vista's "Documents and
// Settings" junctions are), and a drive that stands for a folder. Each row
// has a canary where Windows would take its spelling.
struct SpellingRow {
    const char* name;
    std::wstring path;
    std::wstring canary;
};

TEST(RemoveFolder, SpellingsThatLeadElsewhereAreRefused)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring system32 = windows + L"\\system32";
    const std::wstring drivers = system32 + L"\\drivers";
    const std::wstring commonPrograms = ShellFolder(CSIDL_COMMON_PROGRAMS);
    const std::wstring programData = ShellFolder(CSIDL_COMMON_APPDATA);
    const std::wstring profile = ShellFolder(CSIDL_PROFILE);
    const std::wstring profiles = profile.substr(0, profile.find_last_of(L'\\'));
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

    const std::wstring targetCanary = target + L"\\removal-canary.txt";
    const std::vector<SpellingRow> rows = {
        {"NT namespace", L"\\??\\" + target, targetCanary},
        {"device namespace", L"\\\\.\\" + target, targetCanary},
        {"global root", L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1" + targetBelowRoot, targetCanary},
        {"administrative share", L"\\\\localhost\\C$" + targetBelowRoot, targetCanary},
        {"administrative share, forward slashes", L"//localhost/C$/" + targetBelowRoot.substr(1), targetCanary},
        {"share in \\\\?\\ form", L"\\\\?\\UNC\\localhost\\C$" + targetBelowRoot, targetCanary},
        {"relative to the current folder", L"Target", targetCanary},
        {"relative to the drive's current folder", L"C:Target", targetCanary},
        {"rooted without a drive", targetBelowRoot, targetCanary},
        {"64-bit system folder of 32-bit programs", windows + L"\\Sysnative", system32 + L"\\removal-canary.txt"},
        {"folder below the Windows folder", drivers, drivers + L"\\removal-canary.txt"},
        {"link given", L"C:\\LinkToWindows", windows + L"\\removal-canary.txt"},
        {"link on the way", L"C:\\LinkToWindows\\system32\\drivers", drivers + L"\\removal-canary.txt"},
        {"junctions on the way", L"C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
         commonPrograms + L"\\removal-canary.txt"},
        {"drive that stands for the Windows folder", windowsDrive.Root() + L"system32", system32 + L"\\removal-canary.txt"},
        // The canary is written through the same letter, which a 32-bit
        // program's System32 is not redirected on.
        {"second letter of the system volume, below the Windows folder", driversOnQ,
         driversOnQ + L"\\removal-canary.txt"},
        {"drive that stands for the Windows folder, a folder below it", windowsDrive.Root() + L"system32\\spool",
         windowsDrive.Root() + L"system32\\spool\\removal-canary.txt"},
        {"drive that stands for System32, a folder below it", systemFolderDrive.Root() + L"drivers",
         systemFolderDrive.Root() + L"drivers\\removal-canary.txt"},
        {"second letter of the system volume, below ProgramData\\Microsoft", cryptoOnQ,
         cryptoOnQ + L"\\removal-canary.txt"},
        // A \\?\ path is taken as written or not at all: these would each
        // name the target once normalised.
        {"\\\\?\\ form with a dot-dot component", L"\\\\?\\" + target + L"\\sub\\..", targetCanary},
        {"\\\\?\\ form with a dot component", L"\\\\?\\" + target + L"\\.", targetCanary},
        {"\\\\?\\ form with a trailing separator", L"\\\\?\\" + target + L"\\", targetCanary},
        {"\\\\?\\ form with a doubled separator", L"\\\\?\\C:\\" + target.substr(2), targetCanary},
        {"\\\\?\\ form with forward slashes", L"\\\\?\\C:/" + target.substr(3), targetCanary},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeFile(row.canary);
        if (!IsProtectedFolder(row.path.c_str())) {
            ADD_FAILURE() << "not refused: " << Narrow(row.path);
            continue;
        }
        trace.Clear();

        RemoveFolder(row.path.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(row.path)}, trace.Lines());
        EXPECT_TRUE(Exists(row.canary));
    }
    for (const auto& row : rows)
        DeleteFileW(row.canary.c_str());
}

// Wine shows every drive of a prefix as a local disk, so a drive made with
// subst, or one on the network, is shown by what the system reports of it.
std::wstring g_substDrive;   // "S:"
std::wstring g_substTarget;  // what subst reports it stands for
std::wstring g_networkRoot;  // "N:\\"
void* g_realQueryDosDevice = nullptr;
void* g_realGetDriveType = nullptr;

DWORD WINAPI QueryDosDeviceReportingSubst(const wchar_t* device, wchar_t* target, DWORD cchTarget)
{
    if (device && lstrcmpiW(device, g_substDrive.c_str()) == 0 && g_substTarget.size() + 2 <= cchTarget) {
        ZeroMemory(target, (g_substTarget.size() + 2) * sizeof(wchar_t));
        g_substTarget.copy(target, g_substTarget.size());
        return static_cast<DWORD>(g_substTarget.size() + 2);
    }
    return reinterpret_cast<decltype(&QueryDosDeviceW)>(g_realQueryDosDevice)(device, target, cchTarget);
}

UINT WINAPI GetDriveTypeReportingNetwork(const wchar_t* root)
{
    if (root && lstrcmpiW(root, g_networkRoot.c_str()) == 0)
        return DRIVE_REMOTE;
    return reinterpret_cast<decltype(&GetDriveTypeW)>(g_realGetDriveType)(root);
}

TEST(RemoveFolder, DrivesThatStandForAnotherPlaceAreRefused)
{
    const std::wstring system32 = ShellFolder(CSIDL_SYSTEM);
    scratch::Folder share(L"RemoveFolderShare");
    MakeFile(system32 + L"\\drivers\\removal-canary.txt");
    MakeFile(share / L"Lumora\\Quillon.exe");
    host_links::Drive substDrive(L'S', system32);
    host_links::Drive networkDrive(L'N', share.path());
    ASSERT_TRUE(substDrive.Made() && networkDrive.Made());
    g_substDrive = L"S:";
    g_substTarget = L"\\??\\" + system32;
    g_networkRoot = L"N:\\";
    ImportPatch dosDevice("KERNEL32.dll", "QueryDosDeviceW", reinterpret_cast<void*>(&QueryDosDeviceReportingSubst));
    ImportPatch driveType("KERNEL32.dll", "GetDriveTypeW", reinterpret_cast<void*>(&GetDriveTypeReportingNetwork));
    g_realQueryDosDevice = dosDevice.Original();
    g_realGetDriveType = driveType.Original();
    ASSERT_TRUE(dosDevice.Applied() && driveType.Applied());
    testing_support::DebugOutputCapture trace;
    const std::vector<RefusedCase> cases = {
        {"drive made with subst", L"S:\\drivers"},
        {"network drive", L"N:\\Lumora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.Clear();

        RemoveFolder(c.path.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(c.path)}, trace.Lines());
    }
    EXPECT_TRUE(Exists(system32 + L"\\drivers\\removal-canary.txt"));
    EXPECT_TRUE(Exists(share / L"Lumora\\Quillon.exe"));
    DeleteFileW((system32 + L"\\drivers\\removal-canary.txt").c_str());
}

// The profile folders hold the prefix's links to the host's home folder, so
// these are checked by the decision alone.
TEST(RemoveFolder, ProfileFoldersAreRefusedByDecision)
{
    const std::wstring profile = ShellFolder(CSIDL_PROFILE);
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
    GetEnvironmentVariableW(L"ProgramW6432", previous, MAX_PATH);
    SetEnvironmentVariableW(L"ProgramW6432", programFiles.path().c_str());
    testing_support::DebugOutputCapture trace;

    RemoveFolder(programFiles.path().c_str());

    SetEnvironmentVariableW(L"ProgramW6432", previous[0] ? previous : nullptr);
    EXPECT_EQ(std::vector<std::string>{IgnoreLine(programFiles.path())}, trace.Lines());
    EXPECT_TRUE(Exists(programFiles / L"Vendor\\tool.exe"));
}

TEST(RemoveFolder, FoldersBesideOrInsideSystemFoldersAreRemoved)
{
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring commonPrograms = ShellFolder(CSIDL_COMMON_PROGRAMS);
    const std::vector<RefusedCase> cases = {
        {"name extending the Windows folder's", windows + L"2"},
        {"name extending ProgramData\\Microsoft's", ShellFolder(CSIDL_COMMON_APPDATA) + L"\\MicrosoftX"},
        {"name extending the current user's Programs folder's", ShellFolder(CSIDL_PROGRAMS) + L"X"},
        {"name extending Program Files'", ShellFolder(CSIDL_PROGRAM_FILES) + L" Old"},
        {"start of the Windows folder's name", windows.substr(0, windows.size() - 2)},
        {"start of Program Files' name", ShellFolder(CSIDL_PROGRAM_FILES).substr(0, 10)},
        {"folder inside Program Files", ShellFolder(CSIDL_PROGRAM_FILES) + L"\\Ventrel Utility"},
        {"folder inside the current user's Programs folder", ShellFolder(CSIDL_PROGRAMS) + L"\\Ventrel Utility"},
        {"folder inside another user's Documents", AnotherUsersProfile() + L"\\Documents\\Ventrel"},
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
        scratch::DeleteTree(c.path);
    }
}

}  // namespace

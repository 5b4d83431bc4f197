// The walk (FolderTreeRemoval) on real trees in the test's Wine prefix,
// given to it through RemoveFolder: whole trees, read-only entries, entries
// held open, links and second names in the tree, listings gone stale,
// entries that shut the removal out, folders in the tree that cannot be held
// or listed, and paths as long as the path buffer allows. Links are made on
// the host side (see HostLinks.h): Wine shows them as links by name and in
// listings, while a handle opened on one reaches what it points to.
#include "FolderRemoval.h"
#include "FolderTreeRemoval.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "HostLinks.h"
#include "RemovalFixtures.h"
#include "ScratchFiles.h"
#include "SystemNames.h"

namespace {

using removal_fixtures::IgnoreLine;
using scratch::Exists;
using scratch::MakeFile;
using scratch::MakeFolder;
using testing_support::ShellFolder;

// ---------------------------------------------------------------------------
// Whole trees

struct TreeRow {
    const char* name;
    std::function<void(const std::wstring& root)> build;
};

TEST(FolderTreeRemoval, RemovesWholeTrees)
{
    const std::vector<TreeRow> rows = {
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring root = scratchFolder / L"Lumora";
        MakeFolder(root);
        row.build(root);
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
TEST(FolderTreeRemoval, ReadOnlyEntryLosesTheBitBeforeItIsDeleted)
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
// Entries that cannot be deleted, folders that cannot be held or listed

TEST(FolderTreeRemoval, FileHeldOpenStaysWithEveryFolderAboveIt)
{
    scratch::Folder scratchFolder(L"RemoveFolderHeld");
    const std::wstring root = scratchFolder / L"Lumora";
    MakeFile(root + L"\\bin\\Quillon.exe");
    MakeFile(root + L"\\bin\\Helper.dll");
    MakeFile(root + L"\\bin\\plugins\\x.dll");
    MakeFile(root + L"\\Help\\index.htm");
    MakeFile(root + L"\\readme.txt");
    UniqueHandle held(CreateFileW((root + L"\\bin\\Quillon.exe").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.valid());

    RemoveFolder(root.c_str());

    EXPECT_TRUE(Exists(root + L"\\bin\\Quillon.exe"));
    EXPECT_TRUE(Exists(root + L"\\bin"));
    EXPECT_TRUE(Exists(root));
    EXPECT_FALSE(Exists(root + L"\\bin\\Helper.dll"));
    EXPECT_FALSE(Exists(root + L"\\bin\\plugins"));
    EXPECT_FALSE(Exists(root + L"\\Help"));
    EXPECT_FALSE(Exists(root + L"\\readme.txt"));
}

// A folder in the tree that another program holds open for deletion cannot
// be held, and one that cannot be listed cannot be emptied: either stays,
// traced in the \\?\ form the walk names it by, and the rest of the tree
// goes.
TEST(FolderTreeRemoval, FolderInTheTreeThatCannotBeHeldOrListedIsLeftWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderUnheld");
    const removal_fixtures::TreeOnAWay tree(scratchFolder);
    const std::wstring longForm = L"\\\\?\\";
    const struct {
        const char* name;
        std::wstring heldForDeletion;  // opened with delete access by "another program"
        std::wstring unlistable;       // the listing pattern that fails
    } rows[] = {
        {"folder in the tree held", tree.inner, L""},
        {"folder in the tree cannot be listed", L"", longForm + tree.inner + L"\\*.*"},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tree.Make();
        UniqueHandle held;
        if (!row.heldForDeletion.empty()) {
            held = removal_fixtures::OpenForDeletion(row.heldForDeletion);
            ASSERT_TRUE(held.valid());
        }
        trace.Clear();
        {
            removal_fixtures::RefusedListing listing(row.unlistable);
            ASSERT_TRUE(listing.Applied());

            RemoveFolder(tree.given.c_str());
        }

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(longForm + tree.inner)}, trace.Lines());
        EXPECT_TRUE(Exists(tree.inner + L"\\data.txt"));
        EXPECT_FALSE(Exists(tree.given + L"\\Quillon.exe"));
        held.reset();
        tree.Erase();
    }
}

// ---------------------------------------------------------------------------
// Links, second names, and listings gone stale

// One tree with everything that reaches outside it: a link to the Windows
// folder deep down, a link to a folder outside, two second names of files
// outside (one of them read-only), and a real folder "e." beside a link "e".
// Wine cannot remove a link to a folder, so links may stay; what they reach
// must stay as it was.
TEST(FolderTreeRemoval, TreeWithLinksAndSecondNamesLeavesWhatTheyReachAlone)
{
    scratch::Folder scratchFolder(L"RemoveFolderReach");
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring outside = scratchFolder / L"Outside";
    const std::wstring root = scratchFolder / L"Lumora";
    removal_fixtures::Canaries canaries;
    MakeFile(outside + L"\\precious.txt", "x", FILE_ATTRIBUTE_HIDDEN);
    MakeFile(outside + L"\\readonly.txt", "x", FILE_ATTRIBUTE_READONLY);
    MakeFile(outside + L"\\shared.txt");
    const std::wstring windowsCanary = canaries.PutIn(windows);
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
    EXPECT_TRUE(Exists(windowsCanary));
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
}

// The listing is made before each entry is opened, and may be stale by then.
// Here it is made to hide that an entry is a link. Where the name hides it
// too (as Wine does for every handle), only the identity guard stands
// between the walk and the Windows folder.
TEST(FolderTreeRemoval, ListingThatHidesALinkDecidesNothing)
{
    scratch::Folder scratchFolder(L"RemoveFolderStale");
    const std::wstring windows = ShellFolder(CSIDL_WINDOWS);
    const std::wstring outside = scratchFolder / L"Outside";
    MakeFile(outside + L"\\precious.txt");
    removal_fixtures::Canaries canaries;
    const std::wstring windowsCanary = canaries.PutIn(windows);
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
        {"listing and name hide a link to the Windows folder", true, windows, windowsCanary,
         {IgnoreLine(L"\\\\?\\" + root + L"\\link")}},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        trace.Clear();
        MakeFile(root + L"\\Quillon.exe");
        ASSERT_TRUE(host_links::MakeSymbolicLink(root + L"\\link", row.target));
        {
            removal_fixtures::ListingHidingLinks listing(row.nameHidesLinks);
            ASSERT_TRUE(listing.Applied());

            RemoveFolder(root.c_str());
        }
        EXPECT_TRUE(Exists(row.canary));
        EXPECT_FALSE(Exists(root + L"\\Quillon.exe"));
        EXPECT_EQ(row.traceLines, trace.Lines());
        EXPECT_TRUE(host_links::RemoveSymbolicLink(root + L"\\link"));
        scratch::DeleteTree(root);
    }
}

// Wine lets this test's process open everything, so an entry whose access
// list shuts the removal out is shown by CreateFileW refusing it: the rights
// to repair it, or any reading until the entry has been taken over (opened
// to set its owner).
TEST(FolderTreeRemoval, EntryThatShutsTheRemovalOutIsTakenOverAndRemoved)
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
        {
            removal_fixtures::LockedEntry locked(L"\\\\?\\" + root + L"\\locked", row.refuseAllUntilTakenOver);
            ASSERT_TRUE(locked.Applied());

            RemoveFolder(root.c_str());
        }
        EXPECT_FALSE(Exists(root));
        scratch::DeleteTree(root);
    }
}

// ---------------------------------------------------------------------------
// Paths longer than the path buffer

std::wstring Repeat(wchar_t c, size_t count) { return std::wstring(count, c); }

TEST(FolderTreeRemoval, EntryPathLongerThanBufferIsSkippedAndNothingChangedInItsPlace)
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
TEST(FolderTreeRemoval, DeepestTreeThePathBufferHoldsIsRemoved)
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

}  // namespace

// RemoveFolder's own part, on real folders of the test's Wine prefix: the
// short paths it never touches, a path that is missing or no folder, and the
// trace line of a given folder that the walk cannot list. What it refuses is
// RemovalTarget's (RemovalTargetTest.cpp), the walk FolderTreeRemoval's
// (FolderTreeRemovalTest.cpp).
#include "FolderRemoval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugOutput.h"
#include "RemovalFixtures.h"
#include "ScratchFiles.h"

namespace {

using removal_fixtures::IgnoreLine;
using scratch::Exists;
using scratch::MakeFile;

TEST(RemoveFolder, PathsOfThreeCharactersOrFewerAreIgnoredWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderShort");
    scratch::CurrentDirectory inScratch(scratchFolder.path());
    // Relative short paths that name real folders here: "a", "C:" (this
    // folder), "a\b".
    MakeFile(scratchFolder / L"a\\b\\keep.txt");
    MakeFile(scratchFolder / L"keep.txt");
    const struct {
        const char* name;
        std::wstring path;
    } rows[] = {
        {"empty path", L""},
        {"folder in the current folder", L"a"},
        {"root of the current drive", L"\\"},
        {"current folder of a drive", L"C:"},
        {"relative path of two folders", L"a\\b"},
        {"drive's root", L"C:\\"},
        {"drive's root with a forward slash", L"C:/"},
    };
    testing_support::DebugOutputCapture trace;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        trace.Clear();

        RemoveFolder(row.path.c_str());

        EXPECT_EQ(std::vector<std::string>{IgnoreLine(row.path)}, trace.Lines());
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

// A given folder that cannot be listed cannot be emptied: it stays with all
// that is in it, and the trace names it as it was given.
TEST(RemoveFolder, GivenFolderThatCannotBeListedIsLeftWithTraceLine)
{
    scratch::Folder scratchFolder(L"RemoveFolderUnlisted");
    const removal_fixtures::TreeOnAWay tree(scratchFolder);
    tree.Make();
    testing_support::DebugOutputCapture trace;
    {
        removal_fixtures::RefusedListing listing(L"\\\\?\\" + tree.given + L"\\*.*");
        ASSERT_TRUE(listing.Applied());

        RemoveFolder(tree.given.c_str());
    }

    EXPECT_EQ(std::vector<std::string>{IgnoreLine(tree.given)}, trace.Lines());
    EXPECT_TRUE(Exists(tree.inner + L"\\data.txt"));
    EXPECT_TRUE(Exists(tree.given + L"\\Quillon.exe"));
}

}  // namespace

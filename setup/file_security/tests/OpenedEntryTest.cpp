// OpenedEntry: what an entry is, decided from the two reports of the open
// entry (ClassifyEntry), and the hold that keeps it from being renamed,
// replaced or deleted.
#include "OpenedEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFiles.h"

namespace {

using scratch::Exists;

struct KindRow {
    const char* name;
    DWORD handleAttributes;  // as the open entry's handle reports them
    DWORD nameAttributes;    // as the entry's name reports them
    EntryKind kind;
};

// Wine cannot show a listing that goes stale (an entry swapped for a link
// after the folder was listed), so the decision is shown here through the two
// reports that the open entry gives; the listing is not among them.
TEST(OpenedEntry, WhatAnEntryIsComesFromTheOpenEntry)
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

TEST(OpenedEntry, HeldEntryCannotBeRenamedReplacedOrDeleted)
{
    scratch::Folder scratchFolder(L"OpenedEntryHeld");
    const std::wstring folder = scratchFolder / L"held";
    const std::wstring file = scratchFolder / L"held.txt";
    scratch::MakeFolder(folder);
    scratch::MakeFile(file);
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

}  // namespace

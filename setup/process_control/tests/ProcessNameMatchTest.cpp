#include "ProcessNameMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MatchRow {
    const char* name;
    const wchar_t* list;
    const wchar_t* processName;
    bool expected;
};

// Both texts come in lower-cased, as KillProcesses passes them.
TEST(IsWholeListEntry, MatchesWholeEntriesOnly)
{
    const MatchRow rows[] = {
        {"the list is the name", L"quillon.exe", L"quillon.exe", true},
        {"a shorter name inside the list", L"quillon.exe", L"on.exe", false},
        {"the list inside a longer name", L"quillon.exe", L"myquillon.exe", false},
        {"the name without extension", L"quillon.exe", L"quillon", false},
        {"the list entry longer", L"quillon.exe.bak", L"quillon.exe", false},
        {"the name with a blank after it", L"quillon.exe", L"quillon.exe ", false},
        {"entries split by blanks", L"setup.exe quillon.exe launcher.exe", L"quillon.exe", true},
        {"entries split by commas", L"setup.exe,quillon.exe", L"quillon.exe", true},
        {"entries split by semicolons", L"setup.exe;quillon.exe;", L"quillon.exe", true},
        {"entries split by tabs and line ends", L"\tquillon.exe\r\n", L"quillon.exe", true},
        {"a whole entry that is short", L"quillon.exe, on.exe", L"on.exe", true},
        {"in quotes", L"\"quillon.exe\"", L"quillon.exe", true},
        {"last part of a path", L"c:\\program files\\ventrel lumora\\quillon.exe", L"quillon.exe", true},
        {"after a forward slash", L"c:/tools/quillon.exe", L"quillon.exe", true},
        {"between angle brackets and bars", L"<quillon.exe>|x", L"quillon.exe", true},
        {"beside wildcards", L"*quillon.exe?", L"quillon.exe", true},
        {"a dot is no boundary", L"quillon.exe.quillon.exe", L"quillon.exe", false},
        {"a dash is no boundary", L"old-quillon.exe", L"quillon.exe", false},
        {"only separators", L" ,;\t", L"quillon.exe", false},
        {"an empty list", L"", L"quillon.exe", false},
        {"an empty name", L"quillon.exe", L"", false},
        {"letter case compares exactly", L"Quillon.exe", L"quillon.exe", false},
        {"a name made of boundaries never matches", L"<unknown>", L"<unknown>", false},
        {"letters outside a to z compare exactly", L"\u00c9b\u00e8ne.exe", L"\u00e9b\u00e8ne.exe", false},
        {"letters outside a to z in both", L"\u00e9b\u00e8ne.exe", L"\u00e9b\u00e8ne.exe", true},
    };
    for (const MatchRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, IsWholeListEntry(row.list, row.processName));
    }
}

TEST(LowerCaseAToZ, ChangesOnlyTheLettersAToZ)
{
    struct Row {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Row rows[] = {
        {L"QUILLON.EXE", L"quillon.exe"},
        {L"AZaz", L"azaz"},
        {L"@[`{", L"@[`{"},  // the neighbours of A, Z, a and z
        {L"\u00c9\u00c0\u00d6\u0130\u0391", L"\u00c9\u00c0\u00d6\u0130\u0391"},
        {L"", L""},
    };
    for (const Row& row : rows) {
        std::wstring text = row.text;
        LowerCaseAToZ(&text[0]);
        EXPECT_EQ(std::wstring(row.expected), text);
    }
}

}  // namespace

/*
 * Drives the two matching helpers from tables: each ListEntryRow pairs a list with a file name and
 * the result IsWholeListEntry must give, and each LowerCaseRow pairs a text with what
 * LowerCaseAToZ must leave in place. Every row becomes its own parameterised case, and the row's
 * reason is attached as a scoped trace so a failure says why that result was expected.
 */
#include "ProcessNameMatch.h"

#include <gtest/gtest.h>

#include <string>

#include "ListEntryRow.h"
#include "TestNames.h"

namespace {

// Both texts come in lower-cased, as KillProcesses passes them.
const ListEntryRow kMatchRows[] = {
    {"the list is the name", "the list is one whole entry", L"quillon.exe", L"quillon.exe", true},
    {"a shorter name inside the list", "on.exe ends the entry but is not all of it", L"quillon.exe", L"on.exe",
     false},
    {"the list inside a longer name", "the name holds the entry but is longer", L"quillon.exe", L"myquillon.exe",
     false},
    {"the name without extension", "the name is the start of the entry only", L"quillon.exe", L"quillon", false},
    {"the list entry longer", "the entry goes on after the name", L"quillon.exe.bak", L"quillon.exe", false},
    {"the name with a blank after it", "no entry holds a blank, so none is as long as the name", L"quillon.exe",
     L"quillon.exe ", false},
    {"entries split by blanks", "a blank bounds an entry", L"setup.exe quillon.exe launcher.exe", L"quillon.exe",
     true},
    {"entries split by commas", "a comma bounds an entry", L"setup.exe,quillon.exe", L"quillon.exe", true},
    {"entries split by semicolons", "a semicolon bounds an entry, at the end as well", L"setup.exe;quillon.exe;",
     L"quillon.exe", true},
    {"entries split by tabs and line ends", "control characters bound an entry", L"\tquillon.exe\r\n",
     L"quillon.exe", true},
    {"a whole entry that is short", "a short name matches an entry of its own", L"quillon.exe, on.exe", L"on.exe",
     true},
    {"in quotes", "a double quote bounds an entry", L"\"quillon.exe\"", L"quillon.exe", true},
    {"last part of a path", "a backslash bounds an entry, and so does the colon of a drive",
     L"c:\\program files\\ventrel lumora\\quillon.exe", L"quillon.exe", true},
    {"after a forward slash", "a forward slash bounds an entry", L"c:/tools/quillon.exe", L"quillon.exe", true},
    {"between angle brackets and bars", "< > and | cannot stand in a file name, so they bound an entry",
     L"<quillon.exe>|x", L"quillon.exe", true},
    {"beside wildcards", "* and ? cannot stand in a file name, so they bound an entry", L"*quillon.exe?",
     L"quillon.exe", true},
    {"a dot is no boundary", "a dot belongs to the entry", L"quillon.exe.quillon.exe", L"quillon.exe", false},
    {"a dash is no boundary", "a dash belongs to the entry", L"old-quillon.exe", L"quillon.exe", false},
    {"only separators", "a list of boundaries holds no entry", L" ,;\t", L"quillon.exe", false},
    {"an empty list", "an empty list holds no entry", L"", L"quillon.exe", false},
    {"an empty name", "an empty name matches nothing", L"quillon.exe", L"", false},
    {"letter case compares exactly", "the caller lower-cases both texts first", L"Quillon.exe", L"quillon.exe",
     false},
    {"a name made of boundaries never matches", "no entry holds a boundary, and this name holds two",
     L"<unknown>", L"<unknown>", false},
    {"letters outside a to z compare exactly", "the caller lower-cases only A to Z", L"\u00c9b\u00e8ne.exe",
     L"\u00e9b\u00e8ne.exe", false},
    {"letters outside a to z in both", "the same letters match, whatever they are", L"\u00e9b\u00e8ne.exe",
     L"\u00e9b\u00e8ne.exe", true},
};

class WholeListEntry : public testing::TestWithParam<ListEntryRow> {};

// The "<unknown>" row matters to KillProcesses, which puts that text in place of a name it cannot
// read: the list splits at < and > into the 7-character entry unknown, never as long as the
// 9-character name, so such a process is never matched.
TEST_P(WholeListEntry, MatchesWholeEntriesOnly)
{
    const ListEntryRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    // For the row with list "quillon.exe, on.exe" and name "on.exe", the blank and comma split the
    // list into entries of 11 and 6 characters; only the second has the name's length of 6, and
    // its characters all agree, so the result is true.
    EXPECT_EQ(row.whole, IsWholeListEntry(row.list, row.fileName));
}

INSTANTIATE_TEST_SUITE_P(Rows, WholeListEntry, testing::ValuesIn(kMatchRows), testing_support::RowName());

struct LowerCaseRow {
    const char* name;
    const char* reason;
    const wchar_t* text;
    const wchar_t* expected;
};

// The neighbour row checks both ends of each range: @ and [ sit just before A and just after Z,
// and ` and { just before a and just after z.
const LowerCaseRow kLowerCaseRows[] = {
    {"capitals", "A to Z become a to z; other characters stay", L"QUILLON.EXE", L"quillon.exe"},
    {"both ends of the range", "A and Z change, a and z stay", L"AZaz", L"azaz"},
    {"neighbours of the range", "the characters beside A, Z, a and z stay", L"@[`{", L"@[`{"},
    {"capitals outside A to Z", "only A to Z change", L"\u00c9\u00c0\u00d6\u0130\u0391",
     L"\u00c9\u00c0\u00d6\u0130\u0391"},
    {"empty text", "nothing to change", L"", L""},
};

class LowerCase : public testing::TestWithParam<LowerCaseRow> {};

TEST_P(LowerCase, ChangesOnlyTheLettersAToZ)
{
    const LowerCaseRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    // The text is copied because LowerCaseAToZ writes in place and row.text points at a literal;
    // for the empty row, &text[0] still reaches a terminating null, so the loop ends at once.
    std::wstring text = row.text;
    LowerCaseAToZ(&text[0]);
    EXPECT_EQ(std::wstring(row.expected), text);
}

INSTANTIATE_TEST_SUITE_P(Rows, LowerCase, testing::ValuesIn(kLowerCaseRows), testing_support::RowName());

}  // namespace

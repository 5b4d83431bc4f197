/*
 * Checks CommandLineTail against a table of command lines, each row giving the expected tail and a
 * reason shown on failure, plus a separate test for a null line.
 */
#include "CommandLineTail.h"

#include <gtest/gtest.h>

#include "TestNames.h"

namespace {

// One row: name labels the instance, reason is added to any failure, and expectedTail is compared
// by content.
struct TailCase {
    const char* name;
    const char* reason;
    const wchar_t* commandLine;
    const wchar_t* expectedTail;
};

// In the row with a quote inside the name, the first quote opens before the blank and the second
// closes after it, so only the blank before tail ends the name.
const TailCase kTailCases[] = {
    {"no arguments", "the line is the name alone", L"Launcher.exe", L""},
    {"one argument", "the tail begins after the blank that ends the name", L"Launcher.exe C:\\x\\Quillon.exe",
     L"C:\\x\\Quillon.exe"},
    {"name followed only by blanks", "the blanks after the name are skipped", L"Launcher.exe    ", L""},
    {"tabs and controls after the name", "every character of code 1 to 32 after the name is skipped",
     L"Launcher.exe \t\x01\x1f arg", L"arg"},
    {"quoted name with blanks", "a blank inside quotes does not end the name",
     L"\"C:\\Program Files\\L\\Launcher.exe\" a b", L"a b"},
    {"quote inside the name", "each quote toggles the quoted state, wherever it stands",
     L"C:\\a\"b c\"d\\L.exe  tail", L"tail"},
    {"unclosed quote", "the name runs on to the end of the line", L"\"C:\\a b\\L.exe arg", L""},
    {"tail with quotes and trailing blanks", "the tail is returned unchanged",
     L"L.exe \"C:\\p q\\Q.exe\"  ", L"\"C:\\p q\\Q.exe\"  "},
    {"tail with inner blanks", "only the blanks before the tail are skipped", L"L.exe a   b", L"a   b"},
    {"one character", "a tail of one character is a tail", L"L.exe x", L"x"},
    {"empty line", "no name and no tail", L"", L""},
    {"name ending at a tab", "a tab ends the name as a blank does", L"L.exe\tx", L"x"},
};

class CommandLineTailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTailTest, FormsTailAsStartUpCodeDoes)
{
    const TailCase& c = GetParam();
    // The row's reason is printed with any failure inside this scope.
    SCOPED_TRACE(c.reason);
    // The comparison is by content, so it does not matter where in the line the returned pointer
    // lands.
    EXPECT_STREQ(c.expectedTail, CommandLineTail(c.commandLine));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTailTest, ::testing::ValuesIn(kTailCases), testing_support::RowName());

TEST(CommandLineTail, NullGivesEmptyTail)
{
    // Null gets an empty literal rather than a null pointer back.
    EXPECT_STREQ(L"", CommandLineTail(nullptr));
}

}  // namespace

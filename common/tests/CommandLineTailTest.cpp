#include "CommandLineTail.h"

#include <gtest/gtest.h>

namespace {

struct TailCase {
    const char* name;
    const wchar_t* commandLine;
    const wchar_t* expectedTail;
};

const TailCase kTailCases[] = {
    {"no arguments", L"Launcher.exe", L""},
    {"one argument", L"Launcher.exe C:\\x\\Quillon.exe", L"C:\\x\\Quillon.exe"},
    {"name followed only by blanks", L"Launcher.exe    ", L""},
    {"tabs and controls after the name are skipped", L"Launcher.exe \t\x01\x1f arg", L"arg"},
    {"quoted name with blanks", L"\"C:\\Program Files\\L\\Launcher.exe\" a b", L"a b"},
    {"quote inside the name toggles", L"C:\\a\"b c\"d\\L.exe  tail", L"tail"},
    {"unclosed quote swallows the line", L"\"C:\\a b\\L.exe arg", L""},
    {"tail keeps quotes and trailing blanks", L"L.exe \"C:\\p q\\Q.exe\"  ", L"\"C:\\p q\\Q.exe\"  "},
    {"tail keeps inner blanks", L"L.exe a   b", L"a   b"},
    {"one character", L"L.exe x", L"x"},
    {"empty line", L"", L""},
    {"name ends at a tab", L"L.exe\tx", L"x"},
};

class CommandLineTailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTailTest, FormsTailAsStartUpCodeDoes)
{
    const TailCase& c = GetParam();
    EXPECT_STREQ(c.expectedTail, CommandLineTail(c.commandLine)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTailTest, ::testing::ValuesIn(kTailCases));

TEST(CommandLineTail, NullGivesEmptyTail)
{
    EXPECT_STREQ(L"", CommandLineTail(nullptr));
}

}  // namespace

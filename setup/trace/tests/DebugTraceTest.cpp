/*
 * Checks DebugTrace through a capture of the debugger output. A table of rows covers plain
 * formats, wide-string arguments, empty arguments and lines cut at 255 characters. Each row is run
 * as its own parameterized test. Two further tests check an unsigned number and every message
 * length around the end of the buffer. Each test expects exactly one captured line, which is the
 * prefix followed by the expected message.
 */
#include "DebugTrace.h"

#include <gtest/gtest.h>

#include <string>

#include "DebugOutput.h"
#include "TestNames.h"

namespace {

// The debugger output arrives in the ANSI code page under Wine, so every
// text here is ASCII.
const std::string kPrefix = "<Quillon><Pakwell> ";
constexpr size_t kLongestLine = 255;

// Cycles through the letters a to z, so that a cut shows where it fell; Repeat(28) gives
// "abcdefghijklmnopqrstuvwxyzab".
std::wstring Repeat(size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

using testing_support::Narrow;

// One table case: format is passed alone when hasArgument is false, otherwise with argument as its
// single %s.
struct TraceRow {
    const char* name;
    const char* reason;
    std::wstring format;
    bool hasArgument;
    std::wstring argument;
    std::string expectedMessage;
};

// With the 19-character prefix, this is 236 characters, which fills the line to exactly 255.
const std::wstring kExact = Repeat(kLongestLine - kPrefix.size());
const std::wstring kOneOver = Repeat(kLongestLine - kPrefix.size() + 1);
// "C:\" plus 1021 letters makes a path of 1024 characters.
const std::wstring kLongPath = L"C:\\" + Repeat(1021);
// The expected text is "Failed to delete " plus the path, cut to the 236 characters left after the
// prefix.
const std::string kLongPathCut = Narrow((L"Failed to delete " + kLongPath).substr(0, kLongestLine - kPrefix.size()));

const TraceRow kTraceRows[] = {
    {"format without conversions", "the format is sent as it stands", L"Start Pakwell\n", false, L"",
     "Start Pakwell\n"},
    {"no line feed is added", "the line ends where the format does", L"no line feed", false, L"", "no line feed"},
    {"wide string argument", "%s takes a wide string", L"Found %s\n", true, L"quillon.exe", "Found quillon.exe\n"},
    {"empty argument at the end", "an empty text adds nothing", L"Original input list: %s\n", true, L"",
     "Original input list: \n"},
    {"empty argument between texts", "an empty text adds nothing, and the format goes on after it",
     L"before[%s]after", true, L"", "before[]after"},
    {"line of exactly 255 characters", "the longest line that is sent whole", L"%s", true, kExact, Narrow(kExact)},
    {"line of 256 characters loses its last", "a line is cut at 255 characters", L"%s", true, kOneOver,
     Narrow(kExact)},
    {"1024-character path cut with prefix kept", "the prefix comes first, so the cut falls on the message",
     L"Failed to delete %s\n", true, kLongPath, kLongPathCut},
};

class DebugTraceLine : public testing::TestWithParam<TraceRow> {};

TEST_P(DebugTraceLine, SendsPrefixAndFormattedMessageAsOneLine)
{
    const TraceRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    testing_support::DebugOutputCapture capture;
    if (row.hasArgument)
        DebugTrace(row.format.c_str(), row.argument.c_str());
    else
        DebugTrace(row.format.c_str());
    auto lines = capture.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(kPrefix + row.expectedMessage, lines[0]);
    // Checks the length bound on its own, so a row whose expected text was built wrongly still
    // cannot pass with an overlong line.
    EXPECT_LE(lines[0].size(), kLongestLine);
}

INSTANTIATE_TEST_SUITE_P(Rows, DebugTraceLine, testing::ValuesIn(kTraceRows), testing_support::RowName());

TEST(DebugTrace, FormatsUnsignedNumbersWithTheName)
{
    testing_support::DebugOutputCapture capture;
    // 4294967295 is the largest 32-bit unsigned value, so %u must not turn it negative.
    DebugTrace(L"%s  (PID: %u)\n", L"QUILLON.EXE", 4294967295u);
    auto lines = capture.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(kPrefix + "QUILLON.EXE  (PID: 4294967295)\n", lines[0]);
}

// Around the end of the line buffer every length is sent whole up to 255
// characters and cut there: the line always ends where the buffer does.
TEST(DebugTrace, LinesAroundTheBufferEndAreWholeOrCutAt255)
{
    // With the prefix, these lengths give lines of 244 to 269 characters; from a message of 237
    // onward the line is cut to 255.
    for (size_t length = 225; length <= 250; ++length) {
        SCOPED_TRACE("message length " + std::to_string(length));
        const std::wstring message = Repeat(length);
        testing_support::DebugOutputCapture capture;
        DebugTrace(L"%s", message.c_str());
        auto lines = capture.Lines();
        ASSERT_EQ(1u, lines.size());
        const std::string expected = (kPrefix + Narrow(message)).substr(0, kLongestLine);
        EXPECT_EQ(expected, lines[0]);
    }
}

}  // namespace

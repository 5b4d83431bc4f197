#include "DebugTrace.h"

#include <gtest/gtest.h>

#include <string>

#include "DebugOutput.h"

namespace {

// The debugger output arrives in the ANSI code page under Wine, so every
// text here is ASCII.
const std::string kPrefix = "<Quillon><Pakwell> ";
constexpr size_t kLongestLine = 255;

std::wstring Repeat(size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct TraceRow {
    const char* name;
    std::wstring format;
    bool hasArgument;
    std::wstring argument;
    std::string expectedMessage;
};

TEST(DebugTrace, SendsPrefixAndFormattedMessageAsOneLine)
{
    const std::wstring exact = Repeat(kLongestLine - kPrefix.size());
    const std::wstring oneOver = Repeat(kLongestLine - kPrefix.size() + 1);
    const std::wstring longPath = L"C:\\" + Repeat(1021);
    const std::string longPathCut = Narrow((L"Failed to delete " + longPath).substr(0, kLongestLine - kPrefix.size()));
    const TraceRow rows[] = {
        {"format without conversions", L"Start Pakwell\n", false, L"", "Start Pakwell\n"},
        {"no line feed is added", L"no line feed", false, L"", "no line feed"},
        {"%s takes a wide string", L"Found %s\n", true, L"quillon.exe", "Found quillon.exe\n"},
        {"empty %s at the end", L"Original input list: %s\n", true, L"", "Original input list: \n"},
        {"empty %s between texts", L"before[%s]after", true, L"", "before[]after"},
        {"line of exactly 255 characters", L"%s", true, exact, Narrow(exact)},
        {"line of 256 characters loses its last", L"%s", true, oneOver, Narrow(exact)},
        {"1024-character path cut with prefix kept", L"Failed to delete %s\n", true, longPath, longPathCut},
    };
    for (const TraceRow& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::DebugOutputCapture capture;
        if (row.hasArgument)
            DebugTrace(row.format.c_str(), row.argument.c_str());
        else
            DebugTrace(row.format.c_str());
        auto lines = capture.Lines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(kPrefix + row.expectedMessage, lines[0]);
        EXPECT_LE(lines[0].size(), kLongestLine);
    }
}

TEST(DebugTrace, FormatsUnsignedNumbersWithTheName)
{
    testing_support::DebugOutputCapture capture;
    DebugTrace(L"%s  (PID: %u)\n", L"QUILLON.EXE", 4294967295u);
    auto lines = capture.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(kPrefix + "QUILLON.EXE  (PID: 4294967295)\n", lines[0]);
}

// Around the end of the line buffer every length is sent whole up to 255
// characters and cut there: the line always ends where the buffer does.
TEST(DebugTrace, LinesAroundTheBufferEndAreWholeOrCutAt255)
{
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

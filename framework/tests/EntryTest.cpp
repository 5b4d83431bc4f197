// The framework's start as a real process sees it: a program built on it is
// started with a given command line and show state, and reports through its
// debugger output what the framework recorded and called.
#include "DebugOutput.h"
#include "ProgramFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring ProbePath()
{
    return testing_files::ProgramFolder() + L"\\framework_probe.exe";
}

struct EntryCase {
    const char* name;
    const char* reason;
    std::wstring arguments;      // written after the program name as it stands
    bool quotedName;             // the program name in double quotes
    bool useShowWindow;
    WORD showWindow;
    std::vector<std::string> lines;
    DWORD exitCode;
};

// The tail, the show state and the order of calls for each way of starting.
const EntryCase kCases[] = {
    {"no arguments", "an empty tail; without STARTF_USESHOWWINDOW the show state is SW_SHOWDEFAULT", L"", true,
     false, 0,
     {"InitApplication", "InitInstance cmdline=[] show=10 errormode=* instance=ok", "Run", "ExitInstance 0"}, 0},
    {"blanks after the name only", "the blanks after the name are skipped", L"   ", true, false, 0,
     {"InitApplication", "InitInstance cmdline=[] show=10 errormode=* instance=ok", "Run", "ExitInstance 0"}, 0},
    {"quoted name then arguments kept whole", "the tail keeps its inner and trailing blanks and its quotes",
     L"  /qn  TARGETDIR=\"C:\\a b\" ", true, false, 0,
     {"InitApplication", "InitInstance cmdline=[/qn  TARGETDIR=\"C:\\a b\" ] show=10 errormode=* instance=ok", "Run",
      "ExitInstance 0"},
     0},
    {"unquoted name tab before arguments", "a tab ends an unquoted name", L"\t/x", false, false, 0,
     {"InitApplication", "InitInstance cmdline=[/x] show=10 errormode=* instance=ok", "Run", "ExitInstance 0"}, 0},
    {"show state from startup info", "with STARTF_USESHOWWINDOW the show state is wShowWindow", L" a", true, true,
     SW_SHOWMINNOACTIVE,
     {"InitApplication", "InitInstance cmdline=[a] show=7 errormode=* instance=ok", "Run", "ExitInstance 0"}, 0},
    {"hidden start", "SW_HIDE, 0, is handed on as any other show state", L" a", true, true, SW_HIDE,
     {"InitApplication", "InitInstance cmdline=[a] show=0 errormode=* instance=ok", "Run", "ExitInstance 0"}, 0},
    {"failed InitInstance skips Run and ends with 0", "ExitInstance gives 0 before any quit message",
     L" --fail-init", true, false, 0,
     {"InitApplication", "InitInstance cmdline=[--fail-init] show=10 errormode=* instance=ok", "ExitInstance 0"}, 0},
    {"quit code becomes the exit code", "a quit message posted before Run's ends the loop with its code",
     L" --quit=7", true, false, 0,
     {"InitApplication", "InitInstance cmdline=[--quit=7] show=10 errormode=* instance=ok", "Run", "ExitInstance 7"},
     7},
};

class FrameworkEntry : public testing::TestWithParam<EntryCase> {};

// The error mode is checked on its own: only the two bits the framework adds
// are fixed, the rest comes from the parent.
std::string WithoutErrorMode(const std::string& line, std::string* mode)
{
    const std::string key = "errormode=";
    size_t at = line.find(key);
    if (at == std::string::npos)
        return line;
    size_t end = line.find(' ', at);
    *mode = line.substr(at + key.size(), end - at - key.size());
    return line.substr(0, at + key.size()) + "*" + line.substr(end);
}

TEST_P(FrameworkEntry, RecordsTailAndShowStateAndRunsInOrder)
{
    const EntryCase& c = GetParam();
    SCOPED_TRACE(c.reason);
    std::wstring program = ProbePath();
    ASSERT_EQ(std::wstring::npos, program.find(L' ')) << "an unquoted name must hold no blank";
    std::wstring commandLine = (c.quotedName ? L"\"" + program + L"\"" : program) + c.arguments;

    testing_support::DebuggedRunOptions options;
    options.useShowWindow = c.useShowWindow;
    options.showWindow = c.showWindow;
    options.timeoutMs = 30000;
    testing_support::DebuggedRun run = testing_support::RunUnderDebugger(commandLine, options);

    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut);
    std::vector<std::string> lines;
    std::string mode;
    for (const std::string& line : run.lines)
        lines.push_back(WithoutErrorMode(line, &mode));
    EXPECT_EQ(c.lines, lines);
    ASSERT_FALSE(mode.empty());
    unsigned long bits = std::stoul(mode, nullptr, 16);
    EXPECT_EQ(static_cast<unsigned long>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
              bits & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX))
        << "error mode " << mode;
    EXPECT_EQ(c.exitCode, run.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Starts, FrameworkEntry, testing::ValuesIn(kCases), testing_support::RowName());

}  // namespace

// The installation road outside the tests: scripts/run.sh and the benchmark
// use this program inside a scratch Wine prefix.
//
//   road_tool seed-installshield
//       builds an InstallShield-based release 2.0.3 (the fixture the tests
//       use, with a copy of stand_in.exe as its tray program) and prints the
//       tray program's path
//   road_tool seed-msi
//       installs the MSI-based release 2.0.4 (EarlierMsiRelease.msi beside
//       this program, of this program's bitness) and prints the tray
//       program's path
//   road_tool state
//       prints what the road works on: the product's Uninstall entries, the
//       Run values, the logon tasks, the files of the releases and the
//       running tray programs and installers
//   road_tool run <command line>
//       runs the command line under a debugger and prints the program's
//       trace lines, its exit code and how long it ran
//   road_tool wait-package <seconds>
//       waits until the new package is registered and no installer runs
//   road_tool start-tray <path>
//       starts the stand-in at path as the tray program, listening for the
//       close message, and returns once its window exists
#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DebugOutput.h"
#include "EarlierRelease.h"
#include "MachineState.h"
#include "ProgramFolder.h"
#include "StandInControl.h"
#include "UniqueResource.h"

namespace {

using namespace road;

void Print(const std::wstring& text) { std::fputs(Utf8(text).c_str(), stdout); }

int SeedMsi()
{
    if (RunMsiexec(L"/i \"" + testing_files::ProgramFolder() + L"\\EarlierMsiRelease.msi\" /qn") != 0) {
        Print(L"road_tool: the MSI-based release could not be installed\n");
        return 1;
    }
    Print(MsiReleaseFolder() + L"\\Quillon.exe\n");
    return 0;
}

int SeedInstallShield()
{
    InstallShieldRelease release = DescribeInstallShieldRelease();
    if (!SeedInstallShieldPieces(release, testing_files::ProgramFolder() + L"\\stand_in.exe") ||
        !WriteUninstallEntry(release.uninstallKey, VersionValue::String, L"2.0.3")) {
        Print(L"road_tool: the InstallShield-based release could not be built\n");
        return 1;
    }
    Print(release.trayProgram + L"\n");
    return 0;
}

std::vector<std::wstring> RunningPrograms()
{
    std::vector<std::wstring> names;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return names;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        for (const wchar_t* watched : {L"Quillon.exe", L"msiexec.exe", L"Setup.exe"})
            if (lstrcmpiW(entry.szExeFile, watched) == 0)
                names.push_back(entry.szExeFile);
    }
    return names;
}

// One line per thing, led by its kind, so that a diff of two states reads
// on its own.
int State()
{
    for (const std::wstring& name : SubkeyNames(HKEY_LOCAL_MACHINE, kUninstallKey)) {
        std::wstring key = std::wstring(kUninstallKey) + L"\\" + name;
        std::wstring display = GetStringValue(HKEY_LOCAL_MACHINE, key, L"DisplayName").value_or(L"");
        if (display.find(L"Ventrel") == std::wstring::npos)
            continue;
        Print(L"uninstall entry: " + name + L"  \"" + display + L"\" " +
              GetStringValue(HKEY_LOCAL_MACHINE, key, L"DisplayVersion").value_or(L"(no version)") + L"\n");
    }
    for (const wchar_t* name : {L"Ventrel Lumora", L"Lumora", L"QuillonTray"})
        if (auto value = GetStringValue(HKEY_LOCAL_MACHINE, kRunKey, name))
            Print(std::wstring(L"run value: ") + name + L" = " + *value + L"\n");
    for (const wchar_t* name : {L"Lumora", L"Ventrel Lumora", L"Quillon"})
        if (TaskExists(name))
            Print(std::wstring(L"task: ") + name + L"\n");
    const std::wstring programFiles = ShellFolder(CSIDL_PROGRAM_FILES);
    for (const std::wstring& folder :
         {ShellFolder(CSIDL_COMMON_PROGRAMS) + L"\\Ventrel Utility", programFiles + L"\\Ventrel",
          MsiReleaseFolder(), NewPackageFolder()}) {
        if (!PathExists(folder))
            continue;
        Print(L"file: " + folder + L"\\\n");
        for (const std::wstring& entry : ListTree(folder))
            Print(L"file: " + folder + L"\\" + entry + L"\n");
    }
    for (const std::wstring& name : RunningPrograms())
        Print(L"process: " + name + L"\n");
    return 0;
}

std::string Visible(const std::string& line)
{
    std::string out;
    for (char c : line)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

int Run(const std::wstring& commandLine)
{
    ULONGLONG start = GetTickCount64();
    testing_support::DebuggedRun run = testing_support::RunUnderDebugger(commandLine);
    ULONGLONG elapsed = GetTickCount64() - start;
    if (!run.started) {
        Print(L"road_tool: cannot start " + commandLine + L"\n");
        return 1;
    }
    for (const std::string& line : run.lines)
        std::printf("  %s\n", Visible(line).c_str());
    std::printf("exit code: %lu%s\nran for: %llu ms\n", static_cast<unsigned long>(run.exitCode),
                run.timedOut ? " (timed out, terminated)" : "", elapsed);
    return 0;
}

int WaitPackage(DWORD seconds)
{
    ULONGLONG deadline = GetTickCount64() + seconds * 1000ull;
    while (GetTickCount64() < deadline) {
        bool installing = false;
        for (const std::wstring& name : RunningPrograms())
            installing = installing || lstrcmpiW(name.c_str(), L"msiexec.exe") == 0;
        if (!installing && KeyExists(HKEY_LOCAL_MACHINE, NewPackageUninstallKey()))
            return 0;
        Sleep(50);
    }
    Print(L"road_tool: the package did not finish in time\n");
    return 1;
}

int StartTray(const std::wstring& path)
{
    const stand_in::NamedEvent ready(L"RoadTrayReady");
    std::wstring commandLine = L"\"" + path + L"\" --close-window --ready-event " + ready.Name();
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    bool listening = false;
    if (CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started)) {
        // Only closed: the tray program goes on running after this one ends.
        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
        listening = ready.Wait(20000);
    }
    if (!listening)
        Print(L"road_tool: the tray program did not start: " + path + L"\n");
    return listening ? 0 : 1;
}

// The command line after the first two words (program and command).
std::wstring RestAfterCommand()
{
    const wchar_t* p = GetCommandLineW();
    for (int word = 0; word < 2; ++word) {
        bool quoted = false;
        while (*p && (quoted || (*p != L' ' && *p != L'\t'))) {
            if (*p == L'"')
                quoted = !quoted;
            ++p;
        }
        while (*p == L' ' || *p == L'\t')
            ++p;
    }
    return p;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"seed-installshield")
        return SeedInstallShield();
    if (command == L"seed-msi")
        return SeedMsi();
    if (command == L"state")
        return State();
    if (command == L"run" && argc > 2)
        return Run(RestAfterCommand());
    if (command == L"wait-package")
        return WaitPackage(argc > 2 ? wcstoul(argv[2], nullptr, 10) : 60);
    if (command == L"start-tray" && argc > 2)
        return StartTray(argv[2]);
    Print(L"usage: road_tool seed-installshield | seed-msi | state | run <command line> | wait-package [seconds] | "
          L"start-tray <path>\n");
    return 2;
}

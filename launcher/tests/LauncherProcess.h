#pragma once
// Runs a copy of the built Launcher.exe as a real process in the test prefix.
#include <windows.h>

#include <string>

#include "DebugOutput.h"

namespace launcher_test {

// Where Launcher keeps the tray program's start at logon before Vista: the
// machine Run value "QuillonTray", in the registry view of its bitness.
constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValueName[] = L"QuillonTray";

// Creates folder (and its parents) and copies the built Launcher.exe into it;
// returns the copy's path.
std::wstring InstallLauncherCopy(const std::wstring& folder);

// Makes Wine report Windows XP (or its default again) to every program
// named Launcher.exe started from now on.
void ReportWindowsXpToLauncher(bool xp);

// Starts "<exe>" followed by a blank and tail (or the whole command line when
// given) under the debugger and waits for it to end.
testing_support::DebuggedRun RunLauncher(const std::wstring& exe, const std::wstring& tail,
                                         const testing_support::DebuggedRunOptions& options = {});
testing_support::DebuggedRun RunCommandLine(const std::wstring& exe, const std::wstring& commandLine,
                                            const testing_support::DebuggedRunOptions& options = {});

}  // namespace launcher_test

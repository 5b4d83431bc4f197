/*
 * Test helpers that place a copy of the built Launcher in a chosen folder, make the prefix report
 * Windows XP to it, and start it under the debugger. RunLauncher builds the command line as the
 * quoted path, a blank and the tail, then hands it to RunCommandLine. RunCommandLine fills in the
 * application name from the path unless the options already set one.
 */
#include "LauncherProcess.h"

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "UniqueResource.h"

namespace launcher_test {

std::wstring InstallLauncherCopy(const std::wstring& folder)
{
    std::wstring longFolder = L"\\\\?\\" + folder;
    for (size_t i = longFolder.find(L'\\', 7); i != std::wstring::npos; i = longFolder.find(L'\\', i + 1))
        CreateDirectoryW(longFolder.substr(0, i).c_str(), nullptr);
    CreateDirectoryW(longFolder.c_str(), nullptr);
    std::wstring copy = folder + L"\\Launcher.exe";
    std::wstring source = testing_files::ProgramFolder() + L"\\Launcher.exe";
    EXPECT_TRUE(CopyFileW(source.c_str(), (L"\\\\?\\" + copy).c_str(), FALSE)) << "copy to " << copy.size() << " chars";
    return copy;
}

void ReportWindowsXpToLauncher(bool xp)
{
    const wchar_t* key = L"Software\\Wine\\AppDefaults\\Launcher.exe";
    if (!xp) {
        // Deleting the key returns Launcher to the prefix's default version.
        RegDeleteTreeW(HKEY_CURRENT_USER, key);
        return;
    }
    UniqueHKey appDefaults;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                             appDefaults.put(), nullptr));
    const wchar_t version[] = L"winxp";
    RegSetValueExW(appDefaults.get(), L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof(version));
}

testing_support::DebuggedRun RunCommandLine(const std::wstring& exe, const std::wstring& commandLine,
                                            const testing_support::DebuggedRunOptions& options)
{
    testing_support::DebuggedRunOptions o = options;
    // An application name that the caller already set is kept.
    if (o.applicationName.empty())
        o.applicationName = exe;
    return testing_support::RunUnderDebugger(commandLine, o);
}

testing_support::DebuggedRun RunLauncher(const std::wstring& exe, const std::wstring& tail,
                                         const testing_support::DebuggedRunOptions& options)
{
    return RunCommandLine(exe, L"\"" + exe + L"\" " + tail, options);
}

}  // namespace launcher_test

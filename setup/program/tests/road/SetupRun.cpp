/*
 * Runs a fresh copy of Setup.exe from a scratch folder of its own under a debugger, and picks
 * Setup's own sequence lines out of the trace lines the debugger collects. PackageProbe swaps the
 * shell's open command for .msi files in HKEY_CLASSES_ROOT for a private copy of
 * package_probe.exe, which is driven by an options file written beside it. The destructor puts the
 * previous command back, or deletes the value if there was none. A test builds the probe before
 * running Setup. It then waits for the record to end with "done" and reads the record with the
 * static helpers.
 */
#include "SetupRun.h"

#include "MachineState.h"
#include "ProgramFolder.h"
#include "StandInControl.h"
#include "UniqueResource.h"

namespace road {
namespace {

// Relative to HKEY_CLASSES_ROOT; only the key's unnamed default value, the command line used to
// open a package, is read, replaced and restored.
constexpr wchar_t kMsiOpenCommandKey[] = L"Msi.Package\\shell\\Open\\command";

// SequenceLines compares these for exact equality, so the trailing "\n" on some entries and its
// absence on others is part of each text.
const char* const kSequenceTexts[] = {
    "Start Pakwell\n",
    "Need to remove previous version\n",
    "Remove InstallShield-based package",
    "Remove MSI-based package",
    "Install new version\n",
};
// Launch lines go on with varying text, so only this start is compared.
constexpr char kLaunchText[] = "Try to launch ";

}  // namespace

std::wstring BuildFolder() { return testing_files::ProgramFolder(); }

// ready_ stays false if copying Setup.exe or creating the data folder fails; a non-empty
// packageSource is copied to PackagePath only after both have succeeded.
SetupCopy::SetupCopy(const std::wstring& packageSource) : folder_(stand_in::UniqueName(L"SetupCopy"))
{
    exePath_ = folder_ / L"Setup.exe";
    ready_ = CopyFileW((BuildFolder() + L"\\Setup.exe").c_str(), exePath_.c_str(), FALSE) &&
             CreateDirectoryW((Folder() + L"\\data").c_str(), nullptr);
    if (ready_ && !packageSource.empty())
        ready_ = CopyFileW(packageSource.c_str(), PackagePath().c_str(), FALSE) != FALSE;
}

testing_support::DebuggedRun SetupCopy::Run(const std::wstring& arguments, bool quotePath) const
{
    testing_support::DebuggedRunOptions options;
    // Three minutes.
    options.timeoutMs = 180000;
    // The arguments are appended unchanged, so they need their own leading blank to be separated
    // from the path.
    return testing_support::RunUnderDebugger((quotePath ? L"\"" + exePath_ + L"\"" : exePath_) + arguments, options);
}

// Lines without kTracePrefix are dropped; the rest are kept, minus the prefix, when they start
// with kLaunchText or equal one of kSequenceTexts. For example, prefix + "Install new version\n"
// yields "Install new version\n".
std::vector<std::string> SequenceLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> sequence;
    const std::string prefix = kTracePrefix;
    for (const std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string text = line.substr(prefix.size());
        // sizeof minus one leaves out kLaunchText's terminator.
        bool own = text.compare(0, sizeof(kLaunchText) - 1, kLaunchText) == 0;
        for (const char* known : kSequenceTexts)
            own = own || text == known;
        if (own)
            sequence.push_back(text);
    }
    return sequence;
}

// Only the start is compared, so a text such as "Try to launch " matches any launch line; the
// index refers to lines as given, not to the output of SequenceLines.
int FindLine(const std::vector<std::string>& lines, const std::string& text)
{
    const std::string start = kTracePrefix + text;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, start.size(), start) == 0)
            return static_cast<int>(i);
    return -1;
}

PackageProbe::PackageProbe(const std::vector<std::wstring>& checkKeys, const std::vector<std::wstring>& checkPaths)
    : folder_(stand_in::UniqueName(L"PackageProbe"))
{
    recordPath_ = folder_ / L"opened.txt";
    UniqueHKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kMsiOpenCommandKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return;
    wchar_t saved[2048];
    // One character is held back, so the terminator can always be written at bytes / 2. At most
    // 4094 bytes are read, which puts the terminator at index 2047 when a stored string fills the
    // buffer without one.
    DWORD bytes = sizeof(saved) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(saved), &bytes) ==
            ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        saved[bytes / sizeof(wchar_t)] = L'\0';
        savedCommand_ = saved;
        hadCommand_ = true;
    }
    // A copy of the probe of this object's own, told what to do by the
    // options file beside it.
    const std::wstring probe = folder_ / L"package_probe.exe";
    // One directive per line, each ending in CRLF: the record path first, then a check-key or
    // check-path line for each input, in the order given.
    std::string options = "record " + Utf8(recordPath_) + "\r\n";
    for (const std::wstring& k : checkKeys)
        options += "check-key " + Utf8(k) + "\r\n";
    for (const std::wstring& p : checkPaths)
        options += "check-path " + Utf8(p) + "\r\n";
    // On failure here the command value has not been changed and installed_ stays false; the
    // destructor still writes back the saved command or deletes the value.
    if (!CopyFileW((BuildFolder() + L"\\package_probe.exe").c_str(), probe.c_str(), FALSE) ||
        !WriteTextFile(probe + L".options", options))
        return;
    // "%1" puts the package path in quotes, followed by one blank and the remaining arguments;
    // Parameters depends on this layout.
    std::wstring command = L"\"" + probe + L"\" \"%1\" %*";
    installed_ = RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Restores what the constructor found: the saved string if there was one, else it deletes the
// default value.
PackageProbe::~PackageProbe()
{
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kMsiOpenCommandKey, 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
        return;
    if (hadCommand_)
        RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(savedCommand_.c_str()),
                       static_cast<DWORD>((savedCommand_.size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key.get(), nullptr);
}

// The record file is reread every 50 ms until it holds "done\r\n"; a record that is still partial
// at timeout gives an empty string rather than half a record.
std::string PackageProbe::WaitForRecord(DWORD timeoutMs) const
{
    std::string record;
    WaitUntil(
        [&] {
            record = ReadTextFile(recordPath_);
            return record.find("done\r\n") != std::string::npos;
        },
        timeoutMs);
    return record.find("done\r\n") != std::string::npos ? record : std::string();
}

// Only the first "command-line: " line counts. With packagePath C:\x\409.msi and the line
// command-line: "C:\p.exe" "C:\x\409.msi" /qn, the result is "/qn". If nothing follows the quoted
// path, the result is empty and *found is true.
std::string PackageProbe::Parameters(const std::string& record, const std::wstring& packagePath, bool* found)
{
    const std::string start = "command-line: ";
    size_t lineStart = record.find(start);
    size_t lineEnd = record.find("\r\n", lineStart);
    *found = false;
    if (lineStart == std::string::npos || lineEnd == std::string::npos)
        return std::string();
    std::string commandLine = record.substr(lineStart + start.size(), lineEnd - lineStart - start.size());
    std::string quoted = "\"" + Utf8(packagePath) + "\"";
    size_t at = commandLine.find(quoted);
    if (at == std::string::npos)
        return std::string();
    *found = true;
    std::string rest = commandLine.substr(at + quoted.size());
    // The open command puts one blank between the package and "%*".
    return rest.empty() ? rest : rest.substr(1);
}

// For what "check-key" and name X, the text after "check-key X: " up to the next CRLF, such as
// "present"; with no CRLF after it, the rest of the record.
std::string PackageProbe::Check(const std::string& record, const std::string& what, const std::wstring& name)
{
    const std::string start = what + " " + Utf8(name) + ": ";
    size_t at = record.find(start);
    if (at == std::string::npos)
        return std::string();
    size_t end = record.find("\r\n", at);
    return record.substr(at + start.size(), end - at - start.size());
}

}  // namespace road

#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "DebugOutput.h"
#include "ScratchFiles.h"

// Running the real Setup.exe: a fresh copy in a folder of its own, started
// under a debugger that collects its trace lines.
namespace road {

constexpr char kTracePrefix[] = "<Quillon><Pakwell> ";

// The folder of this test program, where the build puts Setup.exe, the
// stand-in, the package probe and the packages.
std::wstring BuildFolder();

class SetupCopy {
public:
    // packageSource: the file to put at data\409.msi; empty for none.
    explicit SetupCopy(const std::wstring& packageSource);
    const std::wstring& Folder() const { return folder_.path(); }
    const std::wstring& ExePath() const { return exePath_; }
    std::wstring PackagePath() const { return Folder() + L"\\data\\409.msi"; }
    bool Ready() const { return ready_; }

    // Starts it as "<exe path in quotes><arguments>" (arguments as written,
    // blanks included) or with the path unquoted, and waits for its end.
    testing_support::DebuggedRun Run(const std::wstring& arguments, bool quotePath = true) const;

private:
    scratch::Folder folder_;
    std::wstring exePath_;
    bool ready_ = false;
};

// The lines of Setup's own sequence among all of its trace lines, in order,
// each without the prefix.
std::vector<std::string> SequenceLines(const std::vector<std::string>& lines);
// The position of the first line that begins with text (after the prefix),
// or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& text);

// While it lives, .msi files open with package_probe.exe, which records to a
// file of this object's; the open command that was there comes back after.
class PackageProbe {
public:
    PackageProbe(const std::vector<std::wstring>& checkKeys, const std::vector<std::wstring>& checkPaths);
    ~PackageProbe();
    PackageProbe(const PackageProbe&) = delete;
    PackageProbe& operator=(const PackageProbe&) = delete;
    bool Installed() const { return installed_; }

    // The record, once complete, or an empty text after timeoutMs.
    std::string WaitForRecord(DWORD timeoutMs) const;
    // The parameters the package was opened with: the text after
    // "<package path in quotes> " on the recorded command line. Sets *found
    // to whether the package path was there at all.
    static std::string Parameters(const std::string& record, const std::wstring& packagePath, bool* found);
    // "present" or "absent" for a checked key or path, empty if not checked.
    static std::string Check(const std::string& record, const std::string& what, const std::wstring& name);

private:
    scratch::Folder folder_;
    std::wstring recordPath_;
    std::wstring savedCommand_;
    bool hadCommand_ = false;
    bool installed_ = false;
};

// Waits until condition holds or timeoutMs has passed; returns the last
// answer.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs)
{
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() > deadline)
            return false;
        Sleep(50);
    }
}

}  // namespace road

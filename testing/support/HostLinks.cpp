#include "HostLinks.h"

#include <windows.h>

#include <vector>

#include "ScratchFiles.h"
#include "TextFiles.h"

namespace host_links {

namespace {

using UnixFileName = char*(CDECL*)(const wchar_t*);

UnixFileName WineUnixFileName()
{
    return reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// The host's name for an existing Windows path; empty when there is none.
std::string UnixPath(const std::wstring& path)
{
    UnixFileName toUnix = WineUnixFileName();
    char* unixPath = toUnix ? toUnix(path.c_str()) : nullptr;
    if (!unixPath)
        return std::string();
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// The host's name for a path whose folder exists.
std::string UnixPathOfNew(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos)
        return std::string();
    const std::string folder = UnixPath(path.substr(0, separator == 2 ? 3 : separator));
    if (folder.empty())
        return std::string();
    return folder + (folder.back() == '/' ? "" : "/") + testing_files::Utf8(path.substr(separator + 1));
}

std::wstring Quoted(const std::string& argument) { return L"\"" + testing_files::FromUtf8(argument) + L"\""; }

// Runs a host program (Wine starts Unix programs too) and waits until
// done() holds: Wine gives no usable process handle for a Unix program.
template <typename Done>
bool RunHost(const wchar_t* program, const std::vector<std::string>& arguments, Done done)
{
    std::wstring commandLine = program;
    for (const std::string& argument : arguments)
        commandLine += L" " + Quoted(argument);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    // A loaded machine may take seconds to start a host program.
    for (int i = 0; i < 3000 && !done(); ++i)
        Sleep(10);
    return done();
}

}  // namespace

using scratch::Exists;

bool UnderWine() { return WineUnixFileName() != nullptr; }

bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target)
{
    const DWORD targetAttributes = GetFileAttributesW(target.c_str());
    if (targetAttributes == INVALID_FILE_ATTRIBUTES || Exists(link))
        return false;
    if (!UnderWine()) {
        const DWORD flags = (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
        return CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) && Exists(link);
    }
    const std::string unixTarget = UnixPath(target);
    const std::string unixLink = UnixPathOfNew(link);
    if (unixTarget.empty() || unixLink.empty())
        return false;
    // -T: a link that already stands there is an error, not a folder to put
    // the new link in.
    return RunHost(L"/bin/ln", {"-sT", "--", unixTarget, unixLink}, [&] { return Exists(link); });
}

bool RemoveSymbolicLink(const std::wstring& link)
{
    if (!Exists(link))
        return true;
    if (!UnderWine()) {
        const bool folder = (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0;
        return folder ? RemoveDirectoryW(link.c_str()) : DeleteFileW(link.c_str());
    }
    const std::string unixLink = UnixPathOfNew(link);
    return !unixLink.empty() && RunHost(L"/bin/rm", {"-f", "--", unixLink}, [&] { return !Exists(link); });
}

Drive::Drive(wchar_t letter, const std::wstring& target) : letter_(letter)
{
    const std::wstring device = std::wstring(1, letter) + L":";
    if (!UnderWine()) {
        made_ = DefineDosDeviceW(0, device.c_str(), target.c_str()) && Exists(Root());
        return;
    }
    // The prefix's drives are the entries of its dosdevices folder, where
    // C: is "c:".
    const std::string cDrive = UnixPath(L"C:\\");
    const size_t end = cDrive.rfind("/c:");
    const std::string unixTarget = UnixPath(target);
    if (end == std::string::npos || unixTarget.empty())
        return;
    unixEntry_ = cDrive.substr(0, end + 1) + static_cast<char>(letter | 0x20) + ":";
    made_ = RunHost(L"/bin/ln", {"-s", "--", unixTarget, unixEntry_}, [&] { return Exists(Root()); });
}

Drive::~Drive()
{
    if (!made_)
        return;
    if (unixEntry_.empty()) {
        const std::wstring device = std::wstring(1, letter_) + L":";
        DefineDosDeviceW(DDD_REMOVE_DEFINITION, device.c_str(), nullptr);
        return;
    }
    RunHost(L"/bin/rm", {"-f", "--", unixEntry_}, [&] { return !Exists(Root()); });
}

}  // namespace host_links

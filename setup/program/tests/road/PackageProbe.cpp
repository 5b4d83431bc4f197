// Stands in for the program that opens a package: the tests point the
// "open" command of .msi files at a copy of it. It writes what it was
// started with, and what it found on the machine at that moment, to a
// record file:
//
//   command-line: <its whole command line>
//   key <path below HKLM>: present|absent     (one line per check-key)
//   path <path>: present|absent               (one line per check-path)
//   done
//
// What to do comes from a file beside it named like it plus ".options"
// (the open command must stay short), one option a line:
//
//   record <file>
//   check-key <path below HKLM>
//   check-path <path>
//
// The record is written in one piece, so a reader that sees "done" sees it
// whole.
#include <windows.h>

#include <string>

#include "TextFiles.h"
#include "UniqueResource.h"

namespace {

using testing_files::FromUtf8;
using testing_files::ReadTextFile;
using testing_files::Utf8;
using testing_files::WriteTextFile;

std::wstring ReadOptions()
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return FromUtf8(ReadTextFile(std::wstring(self) + L".options"));
}

bool KeyPresent(const std::wstring& path)
{
    UniqueHKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    std::wstring record;
    std::wstring text = L"command-line: " + std::wstring(GetCommandLineW()) + L"\r\n";
    std::wstring options = ReadOptions();
    size_t start = 0;
    while (start < options.size()) {
        size_t end = options.find(L'\n', start);
        if (end == std::wstring::npos)
            end = options.size();
        std::wstring line = options.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        size_t blank = line.find(L' ');
        if (blank == std::wstring::npos)
            continue;
        std::wstring name = line.substr(0, blank);
        std::wstring value = line.substr(blank + 1);
        if (name == L"record")
            record = value;
        else if (name == L"check-key")
            text += L"key " + value + (KeyPresent(value) ? L": present\r\n" : L": absent\r\n");
        else if (name == L"check-path")
            text += L"path " + value +
                    (GetFileAttributesW(value.c_str()) != INVALID_FILE_ATTRIBUTES ? L": present\r\n" : L": absent\r\n");
    }
    text += L"done\r\n";
    if (record.empty())
        return 2;

    return WriteTextFile(record, Utf8(text)) ? 0 : 1;
}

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

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size);
    return out;
}

std::wstring ReadOptions()
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    HANDLE file = CreateFileW((std::wstring(self) + L".options").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return FromUtf8(text);
}

bool KeyPresent(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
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

    std::string bytes = Utf8(text);
    HANDLE file = CreateFileW(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}

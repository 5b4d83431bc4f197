/*
 * Converts between UTF-16 and UTF-8, and reads, replaces or appends whole files. Each conversion
 * measures with a null buffer, then fills a string of that size; empty input returns early, since
 * the APIs reject a zero length. WriteTextFile and AppendTextFile share WriteAll and differ only
 * in access, sharing and disposition.
 */
#include "TextFiles.h"

#include <windows.h>

namespace testing_files {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // One WriteFile for the whole text; true only when every byte went out.
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

}  // namespace

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size);
    return out;
}

std::string ReadTextFile(const std::wstring& path)
{
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    // Reads 4 KiB at a time until a read returns zero bytes or fails; on a failure, what was read
    // so far is kept.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

bool WriteTextFile(const std::wstring& path, const std::string& text)
{
    // CREATE_ALWAYS empties an existing file before the write.
    return WriteAll(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, text);
}

bool AppendTextFile(const std::wstring& path, const std::string& text)
{
    // With FILE_APPEND_DATA as its only write right, each write lands at the file's current end,
    // which lets several processes append to the same file.
    return WriteAll(path, FILE_APPEND_DATA, kShareAll, OPEN_ALWAYS, text);
}

}  // namespace testing_files

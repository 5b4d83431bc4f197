/*
 * Wraps the Win32 registry, file and folder calls the tests use. Every registry function opens its
 * key through OpenKey, OR-ing any view flag into the access it asks for. Failures come back as
 * false, an empty result or nullopt, never as error codes. The functions keep no state between
 * calls.
 */
#include "MachineState.h"

#include <shlobj.h>

#include <algorithm>
#include <functional>

#include "UniqueResource.h"

namespace road {
namespace {

// The key at path, opened (or made, with create) with access; an empty
// owner when it cannot be.
UniqueHKey OpenKey(HKEY root, const std::wstring& path, REGSAM access, bool create = false)
{
    // The API return codes are ignored; callers judge success only by whether key ends up holding
    // a handle.
    UniqueHKey key;
    if (create)
        RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, access, nullptr, key.put(), nullptr);
    else
        RegOpenKeyExW(root, path.c_str(), 0, access, key.put());
    return key;
}

}  // namespace

bool KeyExists(HKEY root, const std::wstring& path, REGSAM view)
{
    // A key that exists but denies read access counts as missing.
    return static_cast<bool>(OpenKey(root, path, KEY_READ | view));
}

void DeleteKeyTree(HKEY root, const std::wstring& path, REGSAM view)
{
    {
        // The inner scope closes this handle before the key itself is deleted below.
        UniqueHKey key = OpenKey(root, path, KEY_ALL_ACCESS | view);
        if (!key)
            return;
        // A null subkey removes every subkey and value but leaves the key itself.
        RegDeleteTreeW(key.get(), nullptr);
    }
    // The view goes in as samDesired, so the delete happens in the same view the key was opened
    // in.
    RegDeleteKeyExW(root, path.c_str(), view, 0);
}

bool SetStringValue(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value,
                    REGSAM view)
{
    UniqueHKey key = OpenKey(root, path, KEY_SET_VALUE | view, true);
    // The size counts the terminating null: "2.0.3" is (5 + 1) * 2 = 12 bytes.
    return key && RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool SetDwordValue(HKEY root, const std::wstring& path, const std::wstring& name, DWORD value, REGSAM view)
{
    UniqueHKey key = OpenKey(root, path, KEY_SET_VALUE | view, true);
    return key && RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof(value)) == ERROR_SUCCESS;
}

std::optional<std::wstring> GetStringValue(HKEY root, const std::wstring& path, const std::wstring& name)
{
    // This takes no view, so it reads only this program's own view.
    UniqueHKey key = OpenKey(root, path, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    // The first call asks only for type and size. REG_EXPAND_SZ and other types give nullopt.
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    // One wchar beyond the byte count keeps the buffer terminated even when the stored data has no
    // null: 12 bytes give 7 wchars.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The string is cut at the first null, which drops the stored terminator and the extra wchar.
    value.resize(wcslen(value.c_str()));
    return value;
}

bool ValueExists(HKEY root, const std::wstring& path, const std::wstring& name)
{
    UniqueHKey key = OpenKey(root, path, KEY_QUERY_VALUE);
    return key && RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name)
{
    UniqueHKey key = OpenKey(root, path, KEY_SET_VALUE);
    if (key)
        RegDeleteValueW(key.get(), name.c_str());
}

std::vector<std::wstring> SubkeyNames(HKEY root, const std::wstring& path)
{
    std::vector<std::wstring> names;
    UniqueHKey key = OpenKey(root, path, KEY_READ);
    if (!key)
        return names;
    // Registry key names hold at most 255 characters, so 256 fits any name with its null.
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // Reset on every pass, because each call overwrites length with the name's length.
        DWORD length = 256;
        // ERROR_NO_MORE_ITEMS, or any other error, ends the loop; the names gathered so far are
        // returned.
        if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolders(const std::wstring& path)
{
    int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    // An existing folder also counts as success.
    return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS;
}

std::vector<std::wstring> ListTree(const std::wstring& path)
{
    std::vector<std::wstring> entries;
    // std::function lets the lambda call itself for each subfolder.
    std::function<void(const std::wstring&)> walk = [&](const std::wstring& relative) {
        WIN32_FIND_DATAW data;
        std::wstring folder = relative.empty() ? path : path + L"\\" + relative;
        UniqueFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
        // A missing or unreadable folder adds nothing.
        if (!find)
            return;
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring entry = relative.empty() ? name : relative + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A trailing backslash marks folders, and each folder comes before its contents,
                // as in "Skins\", "Skins\Dark\", "Skins\Dark\skin.ini".
                entries.push_back(entry + L"\\");
                walk(entry);
            } else {
                entries.push_back(entry);
            }
        } while (FindNextFileW(find.get(), &data));
    };
    walk(L"");
    // Sorting makes two listings comparable whatever order FindNextFileW returns entries in.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace road

/*
 * Makes, removes and checks registry symbolic-link keys under HKEY_LOCAL_MACHINE. Make creates the
 * key as a link and stores the target's NT name as a REG_LINK SymbolicLinkValue; MachineKeyName
 * builds such a name, adding Wow6432Node for a WoW64 process. Delete and Exists open with
 * REG_OPTION_OPEN_LINK, so they act on the link key and not on its target. Delete removes the key
 * through NtDeleteKey, and only when IsLink finds a REG_LINK value on it.
 */
#include "RegistryLinks.h"

#include "UniqueResource.h"

namespace registry_links {

namespace {

bool IsLink(HKEY key)
{
    DWORD type = REG_NONE;
    // Only the type is asked for, with no data buffer, so the value's length does not matter.
    return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
           type == REG_LINK;
}

bool IsWow64Process()
{
    BOOL wow64 = FALSE;
    // False when the query fails as well as for a native process.
    return ::IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

std::wstring MachineKeyName(const std::wstring& keyBelowHklm)
{
    const std::wstring software = L"SOFTWARE\\";
    std::wstring below = keyBelowHklm;
    // Compares only the first nine characters, ignoring case. Example: under WoW64,
    // "Software\\Acme" becomes "\\Registry\\Machine\\Software\\Wow6432Node\\Acme"; "SYSTEM\\X"
    // stays as it is.
    if (IsWow64Process() && CompareStringOrdinal(below.c_str(), static_cast<int>(software.size()), software.c_str(),
                                                 static_cast<int>(software.size()), TRUE) == CSTR_EQUAL)
        below.insert(software.size(), L"Wow6432Node\\");
    return L"\\Registry\\Machine\\" + below;
}

bool Make(const std::wstring& linkBelowHklm, const std::wstring& targetNtName)
{
    UniqueHKey link;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, linkBelowHklm.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, link.put(), nullptr) != ERROR_SUCCESS)
        return false;
    // Stored without a terminator, as the registry wants link targets.
    return RegSetValueExW(link.get(), L"SymbolicLinkValue", 0, REG_LINK,
                          reinterpret_cast<const BYTE*>(targetNtName.c_str()),
                          static_cast<DWORD>(targetNtName.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void Delete(const std::wstring& linkBelowHklm)
{
    using NtDeleteKey = LONG(NTAPI*)(HANDLE);
    // Found at run time; when ntdll lacks it, Delete does nothing.
    const auto deleteKey = reinterpret_cast<NtDeleteKey>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    UniqueHKey link;
    if (!deleteKey || RegOpenKeyExW(HKEY_LOCAL_MACHINE, linkBelowHklm.c_str(), REG_OPTION_OPEN_LINK,
                                    KEY_QUERY_VALUE | DELETE, link.put()) != ERROR_SUCCESS)
        return;
    // A plain key at that path is left standing.
    if (IsLink(link.get()))
        deleteKey(link.get());
}

bool Exists(const std::wstring& keyBelowHklm)
{
    UniqueHKey key;
    // Because the link itself is opened, this is true even when its target is missing.
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyBelowHklm.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE,
                         key.put()) == ERROR_SUCCESS;
}

}  // namespace registry_links

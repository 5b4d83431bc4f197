#pragma once
#include <windows.h>

#include <string>

// Registry links for test fixtures: a key that the registry follows to
// another key, as Windows' own links (CurrentControlSet, say) are.
namespace registry_links {

// The NT name of a key below HKEY_LOCAL_MACHINE as this program sees it: a
// 32-bit program's SOFTWARE is the 64-bit registry's Wow6432Node.
std::wstring MachineKeyName(const std::wstring& keyBelowHklm);

// Makes linkBelowHklm a link to the key named targetNtName (see
// MachineKeyName); its parent key must exist. True when it stands there.
bool Make(const std::wstring& linkBelowHklm, const std::wstring& targetNtName);

// Deletes the link itself, never what it leads to; nothing when no link
// stands there.
void Delete(const std::wstring& linkBelowHklm);

// Whether a key stands at keyBelowHklm, the link itself where one does.
bool Exists(const std::wstring& keyBelowHklm);

}  // namespace registry_links

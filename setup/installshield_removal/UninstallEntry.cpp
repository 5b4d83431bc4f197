#include "UninstallEntry.h"

#include "DebugTrace.h"
#include "FormatCounted.h"
#include "ProductNames.h"
#include "UniqueResource.h"

namespace {

constexpr DWORD kKeyNameLength = 256;  // characters, the terminator included

bool IsUninstallEntry(const wchar_t* szKeyPath)
{
    const wchar_t* p = szKeyPath;
    for (const wchar_t* q = product::kUninstallKey; *q; ++p, ++q)
        if (*p != *q)
            return false;
    if (*p != L'\\' || p[1] == L'\0')
        return false;
    for (++p; *p; ++p)
        if (*p == L'\\')
            return false;
    return true;
}

// A key opened with REG_OPTION_OPEN_LINK is a link when it carries the
// value that names its target.
bool IsLink(HKEY hKey)
{
    DWORD dwType = REG_NONE;
    return RegQueryValueExW(hKey, L"SymbolicLinkValue", nullptr, &dwType, nullptr, nullptr) == ERROR_SUCCESS &&
           dwType == REG_LINK;
}

// The path of the key being visited, for the trace line of a link. A path
// too long for it shows cut: it names nothing that is acted on.
class KeyPathText {
public:
    explicit KeyPathText(const wchar_t* szPath) { FormatCounted(szText_, kLength, L"%s", szPath); }
    int Push(const wchar_t* szName)
    {
        const int length = lstrlenW(szText_);
        FormatCounted(szText_ + length, kLength - length, L"\\%s", szName);
        return length;
    }
    void Pop(int length) { szText_[length] = L'\0'; }
    const wchar_t* get() const { return szText_; }

private:
    static constexpr int kLength = 1024;
    wchar_t szText_[kLength] = {};
};

// Deletes the subkey szName of hParent with every key below it that is no
// link. True when it is gone.
bool DeleteKeyTree(HKEY hParent, const wchar_t* szName, KeyPathText& path)
{
    UniqueHKey key;
    if (RegOpenKeyExW(hParent, szName, REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key.put()) !=
        ERROR_SUCCESS)
        return false;
    const int parentLength = path.Push(szName);
    if (IsLink(key.get())) {
        DebugTrace(L"RemoveInstallShieldPackage, ignore \"%s\" link\n", path.get());
        path.Pop(parentLength);
        return false;
    }
    // Each subkey that goes moves the later ones up by one.
    wchar_t szSubkey[kKeyNameLength];
    for (DWORD dwIndex = 0;;) {
        DWORD cchSubkey = kKeyNameLength;
        if (RegEnumKeyExW(key.get(), dwIndex, szSubkey, &cchSubkey, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (!DeleteKeyTree(key.get(), szSubkey, path))
            ++dwIndex;
    }
    path.Pop(parentLength);
    key.reset();
    return RegDeleteKeyW(hParent, szName) == ERROR_SUCCESS;
}

}  // namespace

void DeleteUninstallEntry(const wchar_t* szKeyPath)
{
    if (!IsUninstallEntry(szKeyPath))
        return;
    UniqueHKey uninstall;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, product::kUninstallKey, 0, KEY_ENUMERATE_SUB_KEYS, uninstall.put()) !=
        ERROR_SUCCESS)
        return;
    KeyPathText path(product::kUninstallKey);
    DeleteKeyTree(uninstall.get(), szKeyPath + lstrlenW(product::kUninstallKey) + 1, path);
}

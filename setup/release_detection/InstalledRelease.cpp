#include "InstalledRelease.h"

#include "FormatCounted.h"
#include "ProductNames.h"
#include "RegistryText.h"
#include "UniqueResource.h"

namespace {

constexpr DWORD kSubkeyNameSize = 1024;   // characters
constexpr DWORD kKeyPathSize = 1024;      // characters
constexpr DWORD kDisplayNameSize = 100;   // characters, the terminator included
constexpr DWORD kDisplayVersionSize = 30; // characters, the terminator included

}  // namespace

BOOL FindInstalledVersion(CString& strVersion, CString& strUninstallKey)
{
    strVersion.Empty();

    UniqueHKey hUninstall;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, product::kUninstallKey, 0, KEY_ENUMERATE_SUB_KEYS, hUninstall.put()) !=
        ERROR_SUCCESS)
        return FALSE;

    wchar_t szSubkey[kSubkeyNameSize];
    wchar_t szKeyPath[kKeyPathSize];
    // The first entry of the product in enumeration order decides; a failing
    // enumeration call ends the scan like the end of the list.
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD cchSubkey = kSubkeyNameSize;
        if (RegEnumKeyExW(hUninstall.get(), dwIndex, szSubkey, &cchSubkey, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (FormatCounted(szKeyPath, kKeyPathSize, L"%s\\%s", product::kUninstallKey, szSubkey) < 0)
            continue;

        UniqueHKey hEntry;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, szKeyPath, 0, KEY_QUERY_VALUE, hEntry.put()) != ERROR_SUCCESS)
            continue;

        wchar_t szDisplayName[kDisplayNameSize];
        if (!ReadRegistryText(hEntry.get(), L"DisplayName", szDisplayName, kDisplayNameSize, false) ||
            szDisplayName[0] == L'\0' || lstrcmpiW(szDisplayName, product::kDisplayName) != 0)
            continue;

        // A string that could not be copied (no memory) comes out empty:
        // then nothing was found, rather than an empty key path to remove.
        // A version that could not be copied is empty, which says the same.
        strUninstallKey = szKeyPath;
        if (strUninstallKey.GetLength() != lstrlenW(szKeyPath))
            return FALSE;
        wchar_t szDisplayVersion[kDisplayVersionSize];
        if (ReadRegistryText(hEntry.get(), L"DisplayVersion", szDisplayVersion, kDisplayVersionSize, false))
            strVersion = szDisplayVersion;
        break;
    }
    return strVersion.IsEmpty() ? FALSE : TRUE;
}

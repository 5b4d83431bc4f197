// The Administrators group's name, in UTF-16 or through the ANSI code page.
#include "AdministratorsName.h"

#include "UniqueResource.h"

void LookUpAdministratorsName(wchar_t (&szName)[kAccountNameLength], const AdministratorsLookup& lookup)
{
    ZeroMemory(szName, sizeof(szName));
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    UniqueSid administrators;
    if (!lookup.AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                         0, 0, 0, administrators.put()))
        return;

    DWORD cchName = kAccountNameLength;
    DWORD cchDomain = kAccountNameLength;
    SID_NAME_USE use;
    if (lookup.LookupAccountSidW) {
        wchar_t szDomain[kAccountNameLength] = {};  // reported with the name, not needed
        if (!lookup.LookupAccountSidW(nullptr, administrators.get(), szName, &cchName, szDomain, &cchDomain, &use))
            szName[0] = L'\0';
    } else {
        char szAnsiName[kAccountNameLength] = {};
        char szAnsiDomain[kAccountNameLength] = {};
        // Not looked at: a name that cannot be found stays empty.
        lookup.LookupAccountSidA(nullptr, administrators.get(), szAnsiName, &cchName, szAnsiDomain, &cchDomain, &use);
        szAnsiName[kAccountNameLength - 1] = '\0';
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, szAnsiName, lstrlenA(szAnsiName), szName, kAccountNameLength);
    }
    // A lookup that failed for want of room may leave the buffer unterminated.
    szName[kAccountNameLength - 1] = L'\0';
}

/*
 * Looks up the local name of the built-in Administrators group by its well-known SID, leaving
 * szName empty on any failure.
 */
#include "AdministratorsName.h"

#include "UniqueResource.h"

void LookUpAdministratorsName(wchar_t (&szName)[kAccountNameLength])
{
    wchar_t szDomain[kAccountNameLength];  // reported with the name, not needed
    // szName is a reference to the array, so sizeof covers the whole buffer, and an early return
    // leaves it empty.
    ZeroMemory(szName, sizeof(szName));
    ZeroMemory(szDomain, sizeof(szDomain));

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    UniqueSid administrators;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                  0, 0, administrators.put()))
        return;
    DWORD cchName = kAccountNameLength;
    DWORD cchDomain = kAccountNameLength;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, administrators.get(), szName, &cchName, szDomain, &cchDomain, &use))
        szName[0] = L'\0';
    // Terminates the last slot even when the lookup filled the buffer.
    szName[kAccountNameLength - 1] = L'\0';
}

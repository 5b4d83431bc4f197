// The Administrators group's name, looked up in UTF-16. The lookup through
// the ANSI code page is in AdministratorsNameAnsi.cpp: a program that uses
// one links neither the other nor its imports.
#include "AdministratorsName.h"

#include "AdministratorsSid.h"

void LookUpAdministratorsName(wchar_t (&szName)[kAccountNameLength], const AdministratorsLookup& lookup)
{
    ZeroMemory(szName, sizeof(szName));
    UniqueSid administrators;
    if (!AllocateAdministratorsSid(lookup.AllocateAndInitializeSid, administrators))
        return;

    DWORD cchName = kAccountNameLength;
    DWORD cchDomain = kAccountNameLength;
    SID_NAME_USE use;
    wchar_t szDomain[kAccountNameLength] = {};  // reported with the name, not needed
    if (!lookup.LookupAccountSidW(nullptr, administrators.get(), szName, &cchName, szDomain, &cchDomain, &use))
        szName[0] = L'\0';
    // A lookup that failed for want of room may leave the buffer unterminated.
    szName[kAccountNameLength - 1] = L'\0';
}

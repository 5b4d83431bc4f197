// The Administrators group's name, looked up in the ANSI code page and
// converted to UTF-16.
#include "AdministratorsName.h"

#include "AdministratorsSid.h"

void LookUpAdministratorsNameAnsi(wchar_t (&szName)[kAccountNameLength], const AdministratorsLookupAnsi& lookup)
{
    ZeroMemory(szName, sizeof(szName));
    UniqueSid administrators;
    if (!AllocateAdministratorsSid(lookup.AllocateAndInitializeSid, administrators))
        return;

    DWORD cchName = kAccountNameLength;
    DWORD cchDomain = kAccountNameLength;
    SID_NAME_USE use;
    char szAnsiName[kAccountNameLength] = {};
    char szAnsiDomain[kAccountNameLength] = {};
    // Not looked at: a name that cannot be found stays empty.
    lookup.LookupAccountSidA(nullptr, administrators.get(), szAnsiName, &cchName, szAnsiDomain, &cchDomain, &use);
    szAnsiName[kAccountNameLength - 1] = '\0';
    // At most kAccountNameLength - 1 characters: the name stays terminated.
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, szAnsiName, lstrlenA(szAnsiName), szName, kAccountNameLength);
}

/*
 * Builds the SID of the built-in Administrators group through g_logonStartPlatform and asks for
 * its account name in ANSI. The name is then forced to end in a null and converted to wide
 * characters with the ANSI code page. Both buffers start zeroed, so a lookup that writes nothing
 * leaves the result empty.
 */
#include "AdministratorsGroupName.h"

#include "LogonStartPlatform.h"
#include "UniqueResource.h"

void GetAdministratorsGroupName(wchar_t (&groupName)[kGroupNameLength])
{
    char accountName[256];
    char domainName[256];
    ZeroMemory(accountName, sizeof(accountName));
    ZeroMemory(domainName, sizeof(domainName));
    DWORD accountNameSize = sizeof(accountName);
    DWORD domainNameSize = sizeof(domainName);

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    UniqueSid administrators;
    if (g_logonStartPlatform.AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                                      DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                                      administrators.put())) {
        SID_NAME_USE accountType;
        // Not looked at: a name that cannot be found stays empty.
        g_logonStartPlatform.LookupAccountSidA(nullptr, administrators.get(), accountName, &accountNameSize,
                                               domainName, &domainNameSize, &accountType);
        administrators.reset();
    }
    // A lookup that failed for want of room may leave the buffer unterminated.
    accountName[sizeof(accountName) - 1] = '\0';

    ZeroMemory(groupName, sizeof(groupName));
    // At most 255 ANSI bytes become at most 255 wide characters, so the last slot of the zeroed
    // groupName stays null.
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, accountName, lstrlenA(accountName), groupName, kGroupNameLength);
}

/*
 * Builds the Administrators SID through the allocation function the caller passes, so tests can
 * make it fail.
 */
#include "AdministratorsSid.h"

bool AllocateAdministratorsSid(decltype(&::AllocateAndInitializeSid) allocate, UniqueSid& administrators)
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    // Two subauthorities, 32 then 544, give S-1-5-32-544; the six trailing zeros fill unused
    // slots.
    return allocate(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                    administrators.put()) != FALSE;
}

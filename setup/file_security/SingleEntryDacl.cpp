/*
 * Resolves szAccountName to its SID in a stack buffer, sizes an ACL to hold that SID's one
 * access-allowed entry and nothing more, and builds it on the process heap. Any failed step
 * returns an empty UniqueHeapMemory, so the caller gets either a complete list or nothing.
 */
#include "SingleEntryDacl.h"

namespace {
constexpr DWORD kSidBufferSize = 4096;  // bytes
constexpr DWORD kDomainLength = 1024;   // characters
}  // namespace

UniqueHeapMemory BuildSingleEntryDacl(const wchar_t* szAccountName, DWORD dwAccessMask)
{
    // The union gives the buffer the alignment of a SID and room for any SID.
    union {
        SID sid;
        BYTE bytes[kSidBufferSize];
    } account;
    wchar_t szDomain[kDomainLength];
    ZeroMemory(&account, sizeof(account));
    ZeroMemory(szDomain, sizeof(szDomain));
    DWORD cbSid = kSidBufferSize;
    DWORD cchDomain = kDomainLength;
    SID_NAME_USE use;
    if (!LookupAccountNameW(nullptr, szAccountName, &account.sid, &cbSid, szDomain, &cchDomain, &use))
        return UniqueHeapMemory();

    // The ACL header and one entry, whose SidStart member the SID replaces.
    const DWORD cbAcl = GetLengthSid(&account.sid) + sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    // For the 16-byte administrators SID this is 16 + 8 + 12 - 4 = 32 bytes.
    UniqueHeapMemory acl(HeapAlloc(GetProcessHeap(), 0, cbAcl));
    if (!acl)
        return UniqueHeapMemory();
    PACL pAcl = static_cast<PACL>(acl.get());
    InitializeAcl(pAcl, cbAcl, ACL_REVISION);
    if (!AddAccessAllowedAce(pAcl, ACL_REVISION, dwAccessMask, &account.sid))
        return UniqueHeapMemory();
    return acl;
}

#include "FolderRemoval.h"

#include "DebugTrace.h"
#include "FolderTreeRemoval.h"
#include "ProtectedFolders.h"
#include "SingleEntryDacl.h"
#include "UniqueResource.h"

namespace {

constexpr DWORD kTokenUserBufferSize = 4096;  // bytes

// Enables "SeTakeOwnershipPrivilege" in token and makes the token's user the
// owner of szPath.
bool SetOwnerToTokenUser(HANDLE token, TOKEN_PRIVILEGES& privileges, SECURITY_DESCRIPTOR& descriptor,
                         const wchar_t* szPath)
{
    // The call succeeds also on a token without the privilege; only the last
    // error, ERROR_NOT_ALL_ASSIGNED then, tells.
    SetLastError(ERROR_SUCCESS);
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    if (GetLastError() != ERROR_SUCCESS)
        return false;

    union {
        TOKEN_USER user;
        BYTE bytes[kTokenUserBufferSize];
    } tokenUser;
    DWORD cbReturned = 0;
    if (!GetTokenInformation(token, TokenUser, &tokenUser, kTokenUserBufferSize, &cbReturned))
        return false;
    if (!SetSecurityDescriptorOwner(&descriptor, tokenUser.user.User.Sid, FALSE))
        return false;
    return SetFileSecurityW(szPath, OWNER_SECURITY_INFORMATION, &descriptor) != FALSE;
}

}  // namespace

void RemoveFolder(const wchar_t* szFolder)
{
    // A short path is empty, a drive or a drive's root.
    if (lstrlenW(szFolder) <= 3 || IsProtectedFolder(szFolder)) {
        DebugTrace(L"RemoveFolder, ignore \"%s\" folder\n", szFolder);
        return;
    }
    // Listing a folder that is itself a link would walk its target.
    DWORD dwAttributes = GetFileAttributesW(szFolder);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveLink(szFolder, dwAttributes);
        return;
    }
    RemoveFolderTree(szFolder);
}

BOOL TakeOwnership(const wchar_t* szPath)
{
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);

    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_READ | TOKEN_ADJUST_PRIVILEGES, token.put()))
        return FALSE;
    TOKEN_PRIVILEGES privileges;
    ZeroMemory(&privileges, sizeof(privileges));
    if (!LookupPrivilegeValueW(nullptr, SE_TAKE_OWNERSHIP_NAME, &privileges.Privileges[0].Luid))
        return FALSE;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (SetOwnerToTokenUser(token.get(), privileges, descriptor, szPath))
        return TRUE;

    // Switch off this one privilege again; the token's others stay as they were.
    privileges.Privileges[0].Attributes = 0;
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    return FALSE;
}

BOOL GrantAccess(const wchar_t* szPath, const wchar_t* szAccountName, DWORD dwAccessMask)
{
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);

    UniqueHeapMemory acl = BuildSingleEntryDacl(szAccountName, dwAccessMask);
    if (!acl)
        return FALSE;
    if (!SetSecurityDescriptorDacl(&descriptor, TRUE, static_cast<PACL>(acl.get()), FALSE))
        return FALSE;
    return SetFileSecurityW(szPath, DACL_SECURITY_INFORMATION, &descriptor);
}

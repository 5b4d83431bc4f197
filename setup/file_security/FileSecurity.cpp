/*
 * Sets the owner and the DACL of entries through a handle to the entry, opened and judged by
 * OpenedEntry, rather than through its path. OwnerRepair enables the take-ownership privilege and
 * builds an owner descriptor from the token's user, once. AccessRepair builds a descriptor around
 * a single-entry DACL, once. OwnerAndAccessRepair joins the two so that one call can set both. The
 * Apply methods of OwnerRepair and AccessRepair return false without touching the entry when their
 * preparation failed. TakeOwnership and GrantAccess build a new repair object for each call.
 */
#include "FileSecurity.h"

#include "OpenedEntry.h"
#include "SingleEntryDacl.h"

namespace {

// Sets the parts of descriptor named by what on szPath, if it is an entry
// whose security belongs to it alone.
bool SetEntrySecurity(const wchar_t* szPath, DWORD dwAccess, SECURITY_INFORMATION what,
                      SECURITY_DESCRIPTOR& descriptor)
{
    OpenedEntry entry;
    // The handle carries only dwAccess, the one right the change needs.
    if (entry.Open(szPath, dwAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE) != ERROR_SUCCESS)
        return false;
    switch (entry.Kind()) {
    case EntryKind::Link:
        return false;
    case EntryKind::File:
        // A count of zero refuses the file as surely as a count of two or more.
        if (entry.LinkCount() != 1)
            return false;
        break;
    // A folder cannot have a second hard link, so it needs no count.
    case EntryKind::Folder:
        break;
    }
    return SetKernelObjectSecurity(entry.Handle(), what, &descriptor) != FALSE;
}

}  // namespace

OwnerRepair::OwnerRepair()
{
    InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_READ | TOKEN_ADJUST_PRIVILEGES, token_.put()))
        return;
    if (!LookupPrivilegeValueW(nullptr, SE_TAKE_OWNERSHIP_NAME, &privileges_.Privileges[0].Luid))
        return;
    // This is set before the privilege is enabled, so SwitchPrivilegeOff can still clear it when
    // the steps below fail.
    bPrivilegeKnown_ = true;
    privileges_.PrivilegeCount = 1;
    privileges_.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // The call succeeds also on a token without the privilege; only the last
    // error, ERROR_NOT_ALL_ASSIGNED then, tells.
    SetLastError(ERROR_SUCCESS);
    AdjustTokenPrivileges(token_.get(), FALSE, &privileges_, 0, nullptr, nullptr);
    if (GetLastError() != ERROR_SUCCESS)
        return;
    DWORD cbReturned = 0;
    // The SID lies inside tokenUser_, and descriptor_ only points at it, so descriptor_ is valid
    // only as long as this object.
    if (!GetTokenInformation(token_.get(), TokenUser, &tokenUser_, sizeof(tokenUser_), &cbReturned))
        return;
    bReady_ = SetSecurityDescriptorOwner(&descriptor_, tokenUser_.user.User.Sid, FALSE) != FALSE;
}

bool OwnerRepair::ApplyToHeldEntry(HANDLE hEntry)
{
    return bReady_ && SetKernelObjectSecurity(hEntry, OWNER_SECURITY_INFORMATION, &descriptor_);
}

bool OwnerRepair::ApplyTo(const wchar_t* szPath)
{
    // The privilege grants the right to set the owner whatever the DACL says.
    return bReady_ && SetEntrySecurity(szPath, WRITE_OWNER, OWNER_SECURITY_INFORMATION, descriptor_);
}

void OwnerRepair::SwitchPrivilegeOff()
{
    if (!bPrivilegeKnown_)
        return;
    privileges_.Privileges[0].Attributes = 0;
    // Attributes of zero disable the privilege named by the LUID already stored in privileges_.
    AdjustTokenPrivileges(token_.get(), FALSE, &privileges_, 0, nullptr, nullptr);
}

AccessRepair::AccessRepair(const wchar_t* szAccountName, DWORD dwAccessMask)
    : acl_(BuildSingleEntryDacl(szAccountName, dwAccessMask))
{
    InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
    // acl_ is built in the initializer list, so it can be tested here; descriptor_ points into
    // acl_ and does not copy it.
    bReady_ = acl_ && SetSecurityDescriptorDacl(&descriptor_, TRUE, static_cast<PACL>(acl_.get()), FALSE);
}

bool AccessRepair::ApplyToHeldEntry(HANDLE hEntry)
{
    return bReady_ && SetKernelObjectSecurity(hEntry, DACL_SECURITY_INFORMATION, &descriptor_);
}

bool AccessRepair::ApplyTo(const wchar_t* szPath)
{
    // The owner may always rewrite the DACL, so an entry that has been taken
    // over opens for it.
    return bReady_ && SetEntrySecurity(szPath, WRITE_DAC, DACL_SECURITY_INFORMATION, descriptor_);
}

OwnerAndAccessRepair::OwnerAndAccessRepair(const wchar_t* szAccountName, DWORD dwAccessMask)
    : access_(szAccountName, dwAccessMask)
{
    InitializeSecurityDescriptor(&both_, SECURITY_DESCRIPTOR_REVISION);
    // owner_ and access_ are fully built before this body runs; both_ borrows owner_'s SID and
    // access_'s DACL, so it lives only as long as they do.
    bBothReady_ = owner_.Ready() && access_.Ready() && SetSecurityDescriptorOwner(&both_, owner_.Owner(), FALSE) &&
                  SetSecurityDescriptorDacl(&both_, TRUE, access_.Dacl(), FALSE);
}

void OwnerAndAccessRepair::ApplyToHeldEntry(HANDLE hEntry)
{
    // For example, if the combined call fails on the owner part, the fallback still sets the DACL
    // through access_.
    if (bBothReady_ && SetKernelObjectSecurity(hEntry, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &both_))
        return;
    owner_.ApplyToHeldEntry(hEntry);
    access_.ApplyToHeldEntry(hEntry);
}

void OwnerAndAccessRepair::ApplyTo(const wchar_t* szPath)
{
    // Owner first: an entry taken over by the user then lets the DACL be rewritten. Each call
    // opens the entry on its own.
    owner_.ApplyTo(szPath);
    access_.ApplyTo(szPath);
}

BOOL TakeOwnership(const wchar_t* szPath)
{
    OwnerRepair owner;
    if (owner.ApplyTo(szPath))
        return TRUE;
    // The privilege is switched off only after a failure; after a success it stays enabled in the
    // process token.
    owner.SwitchPrivilegeOff();
    return FALSE;
}

BOOL GrantAccess(const wchar_t* szPath, const wchar_t* szAccountName, DWORD dwAccessMask)
{
    AccessRepair access(szAccountName, dwAccessMask);
    return access.ApplyTo(szPath) ? TRUE : FALSE;
}

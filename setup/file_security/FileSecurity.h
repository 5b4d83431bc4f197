#pragma once
#include <windows.h>

#include "UniqueResource.h"

// Owner and access repair for the entries of a folder tree that is being
// removed. Every change acts on the entry named and on nothing else: not
// through a link (a link is refused), and not on a file that has a second
// name (refused too: the change would reach that name, which may lie outside
// the tree). The descriptor is set through that one open entry.

// Makes the current user the owner of szPath, enabling
// "SeTakeOwnershipPrivilege" in the process token first. On failure that
// privilege is switched off again.
BOOL TakeOwnership(const wchar_t* szPath);

// Replaces the DACL of szPath by one access-allowed entry for szAccountName.
BOOL GrantAccess(const wchar_t* szPath, const wchar_t* szAccountName, DWORD dwAccessMask);

// The owner change, prepared once for many entries: the privilege enabled
// and the token's user made the owner in a descriptor.
class OwnerRepair {
public:
    OwnerRepair();
    OwnerRepair(const OwnerRepair&) = delete;
    OwnerRepair& operator=(const OwnerRepair&) = delete;

    bool Ready() const { return bReady_; }
    // The token's user, once Ready.
    PSID Owner() { return tokenUser_.user.User.Sid; }
    // For an entry the caller holds open with WRITE_OWNER access and has
    // judged itself (see OpenedEntry.h).
    bool ApplyToHeldEntry(HANDLE hEntry);
    bool ApplyTo(const wchar_t* szPath);
    // Switches "SeTakeOwnershipPrivilege" off again; the token's other
    // privileges stay as they are.
    void SwitchPrivilegeOff();

private:
    UniqueHandle token_;
    bool bPrivilegeKnown_ = false;
    bool bReady_ = false;
    TOKEN_PRIVILEGES privileges_ = {};
    SECURITY_DESCRIPTOR descriptor_;
    union {
        TOKEN_USER user;
        BYTE bytes[4096];
    } tokenUser_;
};

// The DACL change, prepared once for many entries.
class AccessRepair {
public:
    AccessRepair(const wchar_t* szAccountName, DWORD dwAccessMask);
    AccessRepair(const AccessRepair&) = delete;
    AccessRepair& operator=(const AccessRepair&) = delete;

    bool Ready() const { return bReady_; }
    PACL Dacl() const { return static_cast<PACL>(acl_.get()); }
    // For an entry the caller holds open with WRITE_DAC access and has
    // judged itself.
    bool ApplyToHeldEntry(HANDLE hEntry);
    bool ApplyTo(const wchar_t* szPath);

private:
    UniqueHeapMemory acl_;
    bool bReady_ = false;
    SECURITY_DESCRIPTOR descriptor_;
};

// Both changes, as the removal of a tree makes them on each entry: through
// one call where the entry allows both, else each on its own, so that an
// entry that refuses one still gets the other.
class OwnerAndAccessRepair {
public:
    OwnerAndAccessRepair(const wchar_t* szAccountName, DWORD dwAccessMask);
    OwnerAndAccessRepair(const OwnerAndAccessRepair&) = delete;
    OwnerAndAccessRepair& operator=(const OwnerAndAccessRepair&) = delete;

    // For an entry the caller holds open with WRITE_OWNER and WRITE_DAC
    // access and has judged itself.
    void ApplyToHeldEntry(HANDLE hEntry);
    void ApplyTo(const wchar_t* szPath);

private:
    OwnerRepair owner_;
    AccessRepair access_;
    bool bBothReady_ = false;
    SECURITY_DESCRIPTOR both_;
};

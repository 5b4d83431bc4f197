// TakeOwnership and GrantAccess. Wine 8 keeps neither the owner nor the DACL
// that SetFileSecurityW is given (it reports a descriptor made from the Unix
// mode bits), so the DACL is checked as GrantAccess builds it, and the calls
// themselves by their results, by what they leave in the process token, and
// by what they change: the entry itself, and nothing that a link or a second
// name reaches.
#include "FileSecurity.h"
#include "SingleEntryDacl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLinks.h"
#include "ImportPatch.h"
#include "ScratchFiles.h"
#include "SystemNames.h"
#include "UniqueResource.h"

namespace {

using scratch::SecurityOf;
using testing_support::AdministratorsGroupName;

// S-1-5-32-544, built on its own.
UniqueSid AdministratorsSid()
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    UniqueSid sid;
    AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                             sid.put());
    return sid;
}

// The state of one privilege in this process's token: -1 when the token
// does not hold it, else 1 when enabled, 0 when not.
int PrivilegeState(const wchar_t* name)
{
    LUID luid;
    if (!LookupPrivilegeValueW(nullptr, name, &luid))
        return -1;
    UniqueHandle token;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put());
    std::vector<BYTE> buffer(8192);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenPrivileges, buffer.data(), static_cast<DWORD>(buffer.size()), &size);
    const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
        const LUID& held = privileges->Privileges[i].Luid;
        if (held.LowPart == luid.LowPart && held.HighPart == luid.HighPart)
            return (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) ? 1 : 0;
    }
    return -1;
}

void SetPrivilege(const wchar_t* name, bool enabled)
{
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid);
    privileges.Privileges[0].Attributes = enabled ? SE_PRIVILEGE_ENABLED : 0;
    UniqueHandle token;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, token.put());
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// GrantAccess

TEST(GrantAccess, BuildsOneAccessAllowedEntryForAdministrators)
{
    UniqueHeapMemory memory = BuildSingleEntryDacl(AdministratorsGroupName().c_str(), GENERIC_ALL);
    ASSERT_TRUE(memory);
    PACL acl = static_cast<PACL>(memory.get());
    const UniqueSid administrators = AdministratorsSid();
    ASSERT_TRUE(administrators);

    EXPECT_TRUE(IsValidAcl(acl));
    EXPECT_EQ(ACL_REVISION, acl->AclRevision);
    EXPECT_EQ(1, acl->AceCount);
    EXPECT_EQ(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(administrators.get()),
              acl->AclSize)
        << "exactly the room of one entry";
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, allowed->Header.AceType);
    EXPECT_EQ(0, allowed->Header.AceFlags) << "no inheritance flags";
    EXPECT_EQ(DWORD(GENERIC_ALL), allowed->Mask);
    EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), administrators.get()));
}

TEST(GrantAccess, NameThatDoesNotResolveReturnsFalseAndChangesNothing)
{
    scratch::Folder folder(L"GrantAccessUnresolved");
    const std::wstring file = folder / L"file.txt";
    scratch::MakeFile(file, "contents");
    const std::vector<BYTE> before = SecurityOf(file);
    const DWORD attributesBefore = scratch::Attributes(file);

    EXPECT_FALSE(GrantAccess(file.c_str(), L"No Such Account Of Lumora", GENERIC_ALL));
    EXPECT_FALSE(BuildSingleEntryDacl(L"No Such Account Of Lumora", GENERIC_ALL));

    EXPECT_EQ(before, SecurityOf(file));
    EXPECT_EQ(attributesBefore, scratch::Attributes(file));
}

// ---------------------------------------------------------------------------
// Both

struct EntryRow {
    const char* name;
    bool folder;
    DWORD attributes;  // of a file
};

TEST(FileSecurity, TakeOwnershipAndGrantAccessSucceedOnFilesAndFolders)
{
    const std::vector<EntryRow> rows = {
        {"file", false, 0},
        {"folder", true, 0},
        {"read-only file", false, FILE_ATTRIBUTE_READONLY},
    };
    scratch::Folder folder(L"OwnershipAndAccess");
    const std::wstring administrators = AdministratorsGroupName();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring path = folder / L"entry";
        if (row.folder)
            scratch::MakeFile(path + L"\\inside.txt");
        else
            scratch::MakeFile(path, "x", row.attributes);

        EXPECT_TRUE(TakeOwnership(path.c_str()));
        EXPECT_TRUE(GrantAccess(path.c_str(), administrators.c_str(), GENERIC_ALL));
        EXPECT_EQ(1, PrivilegeState(SE_TAKE_OWNERSHIP_NAME)) << "stays enabled after success";
        scratch::DeleteTree(path);
    }
}

struct RepairRow {
    const char* name;
    std::wstring path;     // handed to TakeOwnership and GrantAccess
    std::wstring reached;  // what a change there would reach
    BOOL result;
};

// Owner and access change on the entry named and nothing else: not through
// a link, and not on a file that has a second name.
TEST(FileSecurity, OwnerAndAccessChangeOnlyTheEntryItself)
{
    scratch::Folder scratchFolder(L"FileSecurityRepair");
    scratch::MakeFile(scratchFolder / L"Outside\\file.txt", "x", FILE_ATTRIBUTE_READONLY);
    scratch::MakeFile(scratchFolder / L"plain.txt", "x", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(host_links::MakeSymbolicLink(scratchFolder / L"link", scratchFolder / L"Outside"));
    ASSERT_TRUE(CreateHardLinkW((scratchFolder / L"second-name.txt").c_str(),
                                (scratchFolder / L"Outside\\file.txt").c_str(), nullptr));
    const std::vector<RepairRow> rows = {
        {"link to a folder", scratchFolder / L"link", scratchFolder / L"Outside", FALSE},
        {"second name of a file", scratchFolder / L"second-name.txt", scratchFolder / L"Outside\\file.txt", FALSE},
        // Wine turns the new access list into mode bits: the file becomes
        // writable, which shows that the change was made.
        {"file with one name", scratchFolder / L"plain.txt", scratchFolder / L"plain.txt", TRUE},
    };
    const std::wstring administrators = AdministratorsGroupName();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = SecurityOf(row.reached);
        const DWORD attributesBefore = scratch::Attributes(row.reached);

        EXPECT_EQ(row.result, TakeOwnership(row.path.c_str()));
        EXPECT_EQ(row.result, GrantAccess(row.path.c_str(), administrators.c_str(), GENERIC_ALL));

        EXPECT_EQ(!row.result, before == SecurityOf(row.reached));
        EXPECT_EQ(!row.result, attributesBefore == scratch::Attributes(row.reached));
    }
}

// ---------------------------------------------------------------------------
// TakeOwnership

TEST(TakeOwnership, FailureSwitchesOffOnlyItsOwnPrivilege)
{
    ASSERT_NE(-1, PrivilegeState(SE_BACKUP_NAME)) << "the prefix's token holds the backup privilege";
    ASSERT_NE(-1, PrivilegeState(SE_TAKE_OWNERSHIP_NAME));
    const int backupBefore = PrivilegeState(SE_BACKUP_NAME);
    SetPrivilege(SE_BACKUP_NAME, true);

    EXPECT_FALSE(TakeOwnership(L"C:\\No Such Folder Of Lumora\\file.txt"));

    EXPECT_EQ(0, PrivilegeState(SE_TAKE_OWNERSHIP_NAME));
    EXPECT_EQ(1, PrivilegeState(SE_BACKUP_NAME)) << "the token's other privileges stay as they were";
    SetPrivilege(SE_BACKUP_NAME, backupBefore == 1);
}

// What AdjustTokenPrivileges does for a token that lacks the privilege asked
// for: it enables nothing, yet succeeds, and only the last error tells.
BOOL WINAPI AdjustTokenWithoutThePrivilege(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD)
{
    SetLastError(ERROR_NOT_ALL_ASSIGNED);
    return TRUE;
}

TEST(TakeOwnership, TokenWithoutThePrivilegeReturnsFalseAndChangesNothing)
{
    scratch::Folder folder(L"TakeOwnershipUnprivileged");
    const std::wstring file = folder / L"file.txt";
    scratch::MakeFile(file, "contents", FILE_ATTRIBUTE_READONLY);
    const std::vector<BYTE> before = SecurityOf(file);
    const DWORD attributesBefore = scratch::Attributes(file);
    const int privilegeBefore = PrivilegeState(SE_TAKE_OWNERSHIP_NAME);

    {
        ImportPatch patch("ADVAPI32.dll", "AdjustTokenPrivileges",
                          reinterpret_cast<void*>(&AdjustTokenWithoutThePrivilege));
        ASSERT_TRUE(patch.Applied());
        EXPECT_FALSE(TakeOwnership(file.c_str()));
    }

    EXPECT_EQ(before, SecurityOf(file));
    EXPECT_EQ(attributesBefore, scratch::Attributes(file));
    EXPECT_EQ(privilegeBefore, PrivilegeState(SE_TAKE_OWNERSHIP_NAME));
}

}  // namespace

// TakeOwnership and GrantAccess. Wine 8 keeps neither the owner nor the DACL
// that SetFileSecurityW is given (it reports a descriptor made from the Unix
// mode bits), so the DACL is checked as GrantAccess builds it, and the calls
// themselves by their results and by what they leave in the process token.
#include "AdministratorsName.h"
#include "FileSecurity.h"
#include "SingleEntryDacl.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "ImportPatch.h"
#include "ScratchFiles.h"

namespace {

// Owns the SID that ConvertStringSidToSidW allocates and releases it with LocalFree at the end of
// the scope; sid is left null when the text does not convert.
struct SidFromString {
    explicit SidFromString(const wchar_t* text) { ConvertStringSidToSidW(text, &sid); }
    ~SidFromString() { LocalFree(sid); }
    PSID sid = nullptr;
};

// The state of one privilege in this process's token: -1 when the token
// does not hold it, else 1 when enabled, 0 when not.
int PrivilegeState(const wchar_t* name)
{
    LUID luid;
    if (!LookupPrivilegeValueW(nullptr, name, &luid))
        return -1;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    // The buffer starts zeroed, so when the token's privileges are never written, PrivilegeCount
    // reads 0 and the result is -1.
    std::vector<BYTE> buffer(8192);
    DWORD size = 0;
    GetTokenInformation(token, TokenPrivileges, buffer.data(), static_cast<DWORD>(buffer.size()), &size);
    // The privileges have already been copied into the buffer, so the token can be closed before
    // they are read.
    CloseHandle(token);
    const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
    // LUID has no equality operator, so both halves are compared.
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
        const LUID& held = privileges->Privileges[i].Luid;
        if (held.LowPart == luid.LowPart && held.HighPart == luid.HighPart)
            return (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) ? 1 : 0;
    }
    return -1;
}

// Enables or disables just the one privilege named. With DisableAllPrivileges FALSE, the token's
// other privileges keep their state, and the previous state is not returned, which is why the
// callers save it first with PrivilegeState.
void SetPrivilege(const wchar_t* name, bool enabled)
{
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid);
    privileges.Privileges[0].Attributes = enabled ? SE_PRIVILEGE_ENABLED : 0;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token);
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

// LookUpAdministratorsName fills a kAccountNameLength buffer, and the returned wstring copies it
// up to the terminator.
std::wstring AdministratorsName()
{
    wchar_t name[kAccountNameLength];
    LookUpAdministratorsName(name);
    return name;
}

using scratch::SecurityOf;

// The name must resolve back to the administrators SID, and not to a SID such as everyone's, so
// that a lookup which returns some other account fails here.
TEST(AdministratorsName, IsTheNameOfTheAdministratorsGroup)
{
    const std::wstring name = AdministratorsName();
    ASSERT_FALSE(name.empty());

    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    wchar_t domain[256];
    DWORD domainLength = 256;
    SID_NAME_USE use;
    ASSERT_TRUE(LookupAccountNameW(nullptr, name.c_str(), sid, &sidSize, domain, &domainLength, &use));
    SidFromString administrators(L"S-1-5-32-544");
    SidFromString everyone(L"S-1-1-0");
    EXPECT_TRUE(EqualSid(sid, administrators.sid));
    EXPECT_FALSE(EqualSid(sid, everyone.sid));
}

// Checks the list entry by entry against a SID built separately from its string form.
TEST(GrantAccess, BuildsOneAccessAllowedEntryForAdministrators)
{
    UniqueHeapMemory memory = BuildSingleEntryDacl(AdministratorsName().c_str(), GENERIC_ALL);
    ASSERT_TRUE(memory);
    PACL acl = static_cast<PACL>(memory.get());
    SidFromString administrators(L"S-1-5-32-544");

    EXPECT_TRUE(IsValidAcl(acl));
    EXPECT_EQ(ACL_REVISION, acl->AclRevision);
    EXPECT_EQ(1, acl->AceCount);
    // For the 16-byte administrators SID: 8 + 12 - 4 + 16 = 32 bytes, so no slack is left after
    // the one entry.
    EXPECT_EQ(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(administrators.sid), acl->AclSize)
        << "exactly the room of one entry";
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, allowed->Header.AceType);
    // Zero flags means the entry applies to the object alone and is passed on to nothing created
    // inside a folder.
    EXPECT_EQ(0, allowed->Header.AceFlags) << "no inheritance flags";
    EXPECT_EQ(DWORD(GENERIC_ALL), allowed->Mask);
    // EqualSid takes a non-const PSID, and the SID starts at SidStart.
    EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), administrators.sid));
}

// Both the call and the builder it relies on must fail, while the descriptor bytes and attributes
// stay exactly as they were.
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

struct EntryCase {
    const char* name;
    bool folder;
};

// Every case uses the same path, which is deleted at the end of its pass so that the next case
// starts afresh.
TEST(TakeOwnershipAndGrantAccess, SucceedOnFilesAndFolders)
{
    const std::vector<EntryCase> cases = {{"file", false}, {"folder", true}, {"read-only file", false}};
    scratch::Folder folder(L"OwnershipAndAccess");
    const std::wstring administrators = AdministratorsName();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder / L"entry";
        if (c.folder)
            scratch::MakeFile(path + L"\\inside.txt");
        else
            scratch::MakeFile(path, "x", std::string(c.name).find("read-only") == 0 ? FILE_ATTRIBUTE_READONLY : 0);

        EXPECT_TRUE(TakeOwnership(path.c_str()));
        EXPECT_TRUE(GrantAccess(path.c_str(), administrators.c_str(), GENERIC_ALL));
        // After success the take-ownership privilege is left enabled in the token.
        EXPECT_EQ(1, PrivilegeState(SE_TAKE_OWNERSHIP_NAME)) << "stays enabled after success";
        scratch::DeleteTree(path);
    }
}

// Needs a token that holds both privileges. Backup is switched on first so that it can be seen to
// survive the failure of TakeOwnership, and its earlier state is restored at the end.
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
    // Succeeds without enabling anything, so only the last error shows that the privilege was
    // missing.
    SetLastError(ERROR_NOT_ALL_ASSIGNED);
    return TRUE;
}

// The patch lives in its own block, so the real AdjustTokenPrivileges is back in place before the
// descriptor, attributes and privilege state are compared with their earlier values.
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

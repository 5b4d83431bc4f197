// The Administrators group's name through either character set, and what a
// SID that cannot be built or a lookup that fails leaves in the buffer.
#include "AdministratorsName.h"

#include <gtest/gtest.h>

#include <string>

#include "SystemNames.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace {

using testing_support::AdministratorsGroupName;

// A well-known SID of one or two subauthorities, built on its own.
UniqueSid SidOf(SID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD first, DWORD second = 0)
{
    UniqueSid sid;
    AllocateAndInitializeSid(&authority, count, first, second, 0, 0, 0, 0, 0, 0, sid.put());
    return sid;
}

// The name that the lookup finds, looked up again, is the name of the
// Administrators group (S-1-5-32-544) and of nothing else.
TEST(AdministratorsName, IsTheNameOfTheAdministratorsGroup)
{
    wchar_t found[kAccountNameLength];
    LookUpAdministratorsName(found);
    const std::wstring name = found;
    ASSERT_FALSE(name.empty());

    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    wchar_t domain[256];
    DWORD domainLength = 256;
    SID_NAME_USE use;
    ASSERT_TRUE(LookupAccountNameW(nullptr, name.c_str(), sid, &sidSize, domain, &domainLength, &use));
    const UniqueSid administrators =
        SidOf(SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    const UniqueSid everyone = SidOf(SECURITY_WORLD_SID_AUTHORITY, 1, SECURITY_WORLD_RID);
    ASSERT_TRUE(administrators && everyone);
    EXPECT_TRUE(EqualSid(sid, administrators.get()));
    EXPECT_FALSE(EqualSid(sid, everyone.get()));
}

std::wstring Empty()
{
    return std::wstring();
}

// A name that fills the whole buffer, its terminator cut off.
std::wstring LongestName()
{
    return std::wstring(kAccountNameLength - 1, L'x');
}

BOOL WINAPI NoSid(PSID_IDENTIFIER_AUTHORITY, BYTE, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, PSID*)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

BOOL WINAPI NothingFoundW(LPCWSTR, PSID, LPWSTR name, LPDWORD, LPWSTR, LPDWORD, PSID_NAME_USE)
{
    lstrcpyW(name, L"partial");
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
}

BOOL WINAPI NothingFoundA(LPCSTR, PSID, LPSTR, LPDWORD, LPSTR, LPDWORD, PSID_NAME_USE)
{
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
}

BOOL WINAPI UnterminatedW(LPCWSTR, PSID, LPWSTR name, LPDWORD size, LPWSTR, LPDWORD, PSID_NAME_USE)
{
    for (DWORD i = 0; i < *size; ++i)
        name[i] = L'x';
    return TRUE;
}

BOOL WINAPI UnterminatedA(LPCSTR, PSID, LPSTR name, LPDWORD size, LPSTR, LPDWORD, PSID_NAME_USE)
{
    FillMemory(name, *size, 'x');
    return TRUE;
}

// The calls of one lookup: a row with wide names the UTF-16 lookup, else
// the one through the ANSI code page.
struct LookupCase {
    const char* name;
    decltype(&::AllocateAndInitializeSid) allocateSid;
    decltype(&::LookupAccountSidW) wide;
    decltype(&::LookupAccountSidA) ansi;
    std::wstring (*expected)();
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

const auto kSid = ::AllocateAndInitializeSid;
const auto kWide = ::LookupAccountSidW;
const auto kAnsi = ::LookupAccountSidA;

const LookupCase kLookupCases[] = {
    {"Utf16", kSid, kWide, nullptr, AdministratorsGroupName},
    {"Ansi", kSid, nullptr, kAnsi, AdministratorsGroupName},
    {"Utf16NoSid", NoSid, kWide, nullptr, Empty},
    {"AnsiNoSid", NoSid, nullptr, kAnsi, Empty},
    {"Utf16NothingFound", kSid, NothingFoundW, nullptr, Empty},
    {"AnsiNothingFound", kSid, nullptr, NothingFoundA, Empty},
    {"Utf16Unterminated", kSid, UnterminatedW, nullptr, LongestName},
    {"AnsiUnterminated", kSid, nullptr, UnterminatedA, LongestName},
};

class AdministratorsName : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AdministratorsName, IsTheGroupsNameOrEmpty)
{
    const LookupCase& c = GetParam();
    ASSERT_FALSE(AdministratorsGroupName().empty()) << "the group's name, found without the lookup under test";
    wchar_t name[kAccountNameLength];
    FillMemory(name, sizeof(name), 0x3f);  // no terminator anywhere

    if (c.wide)
        LookUpAdministratorsName(name, {c.allocateSid, c.wide});
    else
        LookUpAdministratorsNameAnsi(name, {c.allocateSid, c.ansi});

    EXPECT_EQ(c.expected(), std::wstring(name, wcsnlen(name, kAccountNameLength)));
}

INSTANTIATE_TEST_SUITE_P(Cases, AdministratorsName, ::testing::ValuesIn(kLookupCases), testing_support::RowName());

}  // namespace

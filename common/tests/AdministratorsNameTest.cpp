// The Administrators group's name through either character set, and what a
// SID that cannot be built or a lookup that fails leaves in the buffer.
#include "AdministratorsName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The group's name found independently: its well-known SID and the UTF-16
// lookup.
std::wstring GroupName()
{
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    wchar_t name[256], domain[256];
    DWORD nameSize = 256, domainSize = 256;
    SID_NAME_USE use;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize) ||
        !LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return L"(not found)";
    return name;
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
    {"Utf16", kSid, kWide, nullptr, GroupName},
    {"Ansi", kSid, nullptr, kAnsi, GroupName},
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
    ASSERT_NE(L"(not found)", GroupName());
    wchar_t name[kAccountNameLength];
    FillMemory(name, sizeof(name), 0x3f);  // no terminator anywhere

    if (c.wide)
        LookUpAdministratorsName(name, {c.allocateSid, c.wide});
    else
        LookUpAdministratorsNameAnsi(name, {c.allocateSid, c.ansi});

    EXPECT_EQ(c.expected(), std::wstring(name, wcsnlen(name, kAccountNameLength)));
}

INSTANTIATE_TEST_SUITE_P(Cases, AdministratorsName, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& row) { return std::string(row.param.name); });

}  // namespace

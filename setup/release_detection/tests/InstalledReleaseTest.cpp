#include "InstalledRelease.h"
#include "ImportPatch.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Uninstall entries are written in the registry view of this build (the
// 64-bit one for the test build), where FindInstalledVersion reads. Only
// entries whose names begin with kEntryStem are ours; the prefix's own
// entries are left alone.
const std::wstring kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::wstring kEntryStem = L"VentrelLumoraTest.";
const wchar_t kUntouched[] = L"caller's text";

struct RegValue {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
    DWORD count;  // bytes passed to the registry
};

std::vector<BYTE> Bytes(const std::wstring& text)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + 1) * sizeof(wchar_t));
}

DWORD Count(const std::wstring& text) { return static_cast<DWORD>(text.size() * sizeof(wchar_t)); }

RegValue Sz(const wchar_t* name, const std::wstring& text) { return {name, REG_SZ, Bytes(text), Count(text) + 2}; }
RegValue ExpandSz(const wchar_t* name, const std::wstring& text)
{
    return {name, REG_EXPAND_SZ, Bytes(text), Count(text) + 2};
}
// The registry adds the terminator that a caller left out of the count when
// one follows the data in memory, so a character that is not null follows.
RegValue SzUnterminated(const wchar_t* name, const std::wstring& text)
{
    return {name, REG_SZ, Bytes(text + L"#"), Count(text)};
}
RegValue Dword(const wchar_t* name, DWORD value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return {name, REG_DWORD, std::vector<BYTE>(p, p + sizeof(value)), sizeof(value)};
}

std::wstring EntryPath(const std::wstring& entry) { return kUninstallKey + L"\\" + entry; }

// Names of the Uninstall subkeys in the order the registry enumerates them.
std::vector<std::wstring> EnumeratedEntries()
{
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

// Gives the entry key the access list described by sddl.
bool SetEntryAccess(const std::wstring& entry, const wchar_t* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, EntryPath(entry).c_str(), 0, WRITE_DAC, &key);
    if (result == ERROR_SUCCESS) {
        result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        RegCloseKey(key);
    }
    LocalFree(descriptor);
    return result == ERROR_SUCCESS;
}

constexpr wchar_t kEveryoneFullAccess[] = L"D:(A;;KA;;;WD)";
constexpr wchar_t kNobodyReads[] = L"D:(D;;KR;;;WD)(A;;KA;;;WD)";

void DeleteOurEntries()
{
    for (const std::wstring& name : EnumeratedEntries()) {
        if (name.compare(0, kEntryStem.size(), kEntryStem) == 0) {
            SetEntryAccess(name, kEveryoneFullAccess);  // a test may have locked it
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, EntryPath(name).c_str());
        }
    }
}

void WriteEntry(const std::wstring& entry, const std::vector<RegValue>& values)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, EntryPath(entry).c_str(), 0, nullptr, 0,
                                             KEY_SET_VALUE, nullptr, &key, nullptr));
    for (const RegValue& value : values) {
        EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(), value.count));
    }
    RegCloseKey(key);
}

class FindInstalledVersionTest : public testing::Test {
protected:
    void SetUp() override { DeleteOurEntries(); }
    void TearDown() override { DeleteOurEntries(); }

    // The two entry names in the order the registry enumerates them.
    std::pair<std::wstring, std::wstring> TwoEntriesInEnumerationOrder()
    {
        const std::wstring a = kEntryStem + L"A";
        const std::wstring b = kEntryStem + L"B";
        WriteEntry(a, {});
        WriteEntry(b, {});
        for (const std::wstring& name : EnumeratedEntries()) {
            if (name == a)
                return {a, b};
            if (name == b)
                return {b, a};
        }
        ADD_FAILURE() << "the entries were not enumerated";
        return {a, b};
    }
};

TEST_F(FindInstalledVersionTest, NoEntryOfTheProduct)
{
    WriteEntry(kEntryStem + L"Other", {Sz(L"DisplayName", L"Ventrel Lumora Tools"), Sz(L"DisplayVersion", L"1.0")});
    CString version(L"stale");
    CString key(kUntouched);
    EXPECT_FALSE(FindInstalledVersion(version, key));
    EXPECT_STREQ(L"", static_cast<PCWSTR>(version));
    EXPECT_STREQ(kUntouched, static_cast<PCWSTR>(key));
}

struct EntryRow {
    const char* name;
    std::vector<RegValue> values;
    BOOL expectedResult;
    std::wstring expectedVersion;
    bool entryMatches;  // strUninstallKey set to the entry, else untouched
};

TEST_F(FindInstalledVersionTest, OneEntry)
{
    const std::wstring version29 = L"2.0.3.4.5.6.7.8.9.10.11.12.13";  // 29 characters
    const std::wstring version30 = version29 + L"4";
    ASSERT_EQ(29u, version29.size());
    const std::wstring productName = L"Ventrel Lumora";
    const EntryRow rows[] = {
        {"version 2.0.3", {Sz(L"DisplayName", productName), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", true},
        {"name in other letter case", {Sz(L"DisplayName", L"vENTREL LUMORA"), Sz(L"DisplayVersion", L"2.0.3")}, TRUE,
         L"2.0.3", true},
        {"name with an extra blank", {Sz(L"DisplayName", L"Ventrel  Lumora"), Sz(L"DisplayVersion", L"2.0.3")},
         FALSE, L"", false},
        {"name with a trailing blank", {Sz(L"DisplayName", L"Ventrel Lumora "), Sz(L"DisplayVersion", L"2.0.3")},
         FALSE, L"", false},
        {"name stored as REG_EXPAND_SZ", {ExpandSz(L"DisplayName", productName), Sz(L"DisplayVersion", L"2.0.3")},
         FALSE, L"", false},
        {"name missing", {Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
        {"name empty", {Sz(L"DisplayName", L""), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
        {"name of 100 characters", {Sz(L"DisplayName", productName + std::wstring(86, L' ')),
                                    Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
        {"name stored without its terminator", {SzUnterminated(L"DisplayName", productName),
                                                Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", true},
        {"name filling the buffer without terminator",
         {SzUnterminated(L"DisplayName", productName + std::wstring(86, L' ')), Sz(L"DisplayVersion", L"2.0.3")},
         FALSE, L"", false},
        {"version missing", {Sz(L"DisplayName", productName)}, FALSE, L"", true},
        {"version stored as a number", {Sz(L"DisplayName", productName), Dword(L"DisplayVersion", 0x02000003)},
         FALSE, L"", true},
        {"version stored as REG_EXPAND_SZ", {Sz(L"DisplayName", productName), ExpandSz(L"DisplayVersion", L"2.0.3")},
         FALSE, L"", true},
        {"version empty", {Sz(L"DisplayName", productName), Sz(L"DisplayVersion", L"")}, FALSE, L"", true},
        {"version of 29 characters", {Sz(L"DisplayName", productName), Sz(L"DisplayVersion", version29)}, TRUE,
         version29, true},
        {"version of 30 characters", {Sz(L"DisplayName", productName), Sz(L"DisplayVersion", version30)}, FALSE, L"",
         true},
        {"version of 60 characters", {Sz(L"DisplayName", productName), Sz(L"DisplayVersion", version30 + version30)},
         FALSE, L"", true},
        {"version of 29 characters without terminator",
         {Sz(L"DisplayName", productName), SzUnterminated(L"DisplayVersion", version29)}, TRUE, version29, true},
        {"version of 30 characters without terminator",
         {Sz(L"DisplayName", productName), SzUnterminated(L"DisplayVersion", version30)}, FALSE, L"", true},
    };
    const std::wstring entry = kEntryStem + L"Entry";
    for (const EntryRow& row : rows) {
        SCOPED_TRACE(row.name);
        DeleteOurEntries();
        WriteEntry(entry, row.values);
        CString version(L"stale");
        CString key(kUntouched);
        EXPECT_EQ(row.expectedResult, FindInstalledVersion(version, key));
        EXPECT_EQ(row.expectedVersion, std::wstring(static_cast<PCWSTR>(version)));
        EXPECT_EQ(row.entryMatches ? EntryPath(entry) : std::wstring(kUntouched), std::wstring(static_cast<PCWSTR>(key)));
    }
}

// A key path that cannot be copied must not come back empty with TRUE: an
// empty path names the whole hive to the removal. The version's string has
// room already, so only the key path needs memory.
TEST_F(FindInstalledVersionTest, KeyPathThatCannotBeCopiedFindsNothing)
{
    WriteEntry(kEntryStem + L"Entry", {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    CString version(L"room for a version");
    CString key;
    BOOL found = TRUE;
    {
        NoHeapMemory noMemory;
        ASSERT_TRUE(noMemory.Applied());
        found = FindInstalledVersion(version, key);
    }
    EXPECT_FALSE(found);
    EXPECT_EQ(std::wstring(), std::wstring(static_cast<PCWSTR>(key)));
}

TEST_F(FindInstalledVersionTest, FirstEntryInEnumerationOrderDecidesEvenWithoutVersion)
{
    auto [first, second] = TwoEntriesInEnumerationOrder();
    WriteEntry(first, {Sz(L"DisplayName", L"Ventrel Lumora")});
    WriteEntry(second, {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    CString version;
    CString key;
    EXPECT_FALSE(FindInstalledVersion(version, key));
    EXPECT_STREQ(L"", static_cast<PCWSTR>(version));
    EXPECT_EQ(EntryPath(first), std::wstring(static_cast<PCWSTR>(key)));
}

TEST_F(FindInstalledVersionTest, FirstEntryInEnumerationOrderGivesItsVersion)
{
    auto [first, second] = TwoEntriesInEnumerationOrder();
    WriteEntry(first, {Sz(L"DisplayName", L"VENTREL LUMORA"), Sz(L"DisplayVersion", L"1.9")});
    WriteEntry(second, {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    CString version;
    CString key;
    EXPECT_TRUE(FindInstalledVersion(version, key));
    EXPECT_STREQ(L"1.9", static_cast<PCWSTR>(version));
    EXPECT_EQ(EntryPath(first), std::wstring(static_cast<PCWSTR>(key)));
}

TEST_F(FindInstalledVersionTest, EntriesOfOtherProductsBeforeItAreSkipped)
{
    auto [first, second] = TwoEntriesInEnumerationOrder();
    WriteEntry(first, {Sz(L"DisplayName", L"Other Product"), Sz(L"DisplayVersion", L"9.9")});
    WriteEntry(second, {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    CString version;
    CString key;
    EXPECT_TRUE(FindInstalledVersion(version, key));
    EXPECT_STREQ(L"2.0.3", static_cast<PCWSTR>(version));
    EXPECT_EQ(EntryPath(second), std::wstring(static_cast<PCWSTR>(key)));
}

TEST_F(FindInstalledVersionTest, EntryThatCannotBeOpenedForReadingIsSkipped)
{
    auto [first, second] = TwoEntriesInEnumerationOrder();
    WriteEntry(first, {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"1.9")});
    WriteEntry(second, {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    ASSERT_TRUE(SetEntryAccess(first, kNobodyReads));
    HKEY probe = nullptr;
    ASSERT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExW(HKEY_LOCAL_MACHINE, EntryPath(first).c_str(), 0, KEY_QUERY_VALUE, &probe));

    CString version;
    CString key;
    EXPECT_TRUE(FindInstalledVersion(version, key));
    EXPECT_STREQ(L"2.0.3", static_cast<PCWSTR>(version));
    EXPECT_EQ(EntryPath(second), std::wstring(static_cast<PCWSTR>(key)));
}

}  // namespace

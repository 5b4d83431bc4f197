/*
 * Tests FindInstalledVersion against real entries in the machine-wide Uninstall key. Each test
 * creates entries under names beginning with kEntryStem, and every such entry is deleted before
 * and after each test. Values are written with explicit byte counts, so rows can store strings
 * with or without a terminator, values of other types, or texts longer than the function's
 * buffers. Table-driven cases cover a single entry, and two entries whose enumeration order is
 * learned at run time. A separate test blocks heap memory around the call to check that an
 * uncopyable key path yields no result. The tests need rights to create HKLM keys and change their
 * access lists.
 */
#include "InstalledRelease.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportPatch.h"
#include "TestNames.h"
#include "UniqueResource.h"

namespace {

// Uninstall entries are written in the registry view of this build (the
// 64-bit one for the test build), where FindInstalledVersion reads. Only
// entries whose names begin with kEntryStem are ours; the prefix's own
// entries are left alone.
const std::wstring kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Because cleanup selects entries by this start, entries left over from a failed run are removed
// by the next SetUp.
const std::wstring kEntryStem = L"VentrelLumoraTest.";
// Preset in the key argument so a test can tell whether FindInstalledVersion assigned
// strUninstallKey at all.
const wchar_t kUntouched[] = L"caller's text";

// Only the first count bytes of data reach the registry, and data may hold more, as SzUnterminated
// uses.
struct RegValue {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
    DWORD count;  // bytes passed to the registry
};

// The terminator is included: "2.0.3" gives 6 characters, 12 bytes.
std::vector<BYTE> Bytes(const std::wstring& text)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + 1) * sizeof(wchar_t));
}

// Without the terminator: "2.0.3" gives 10 bytes.
DWORD Count(const std::wstring& text) { return static_cast<DWORD>(text.size() * sizeof(wchar_t)); }

// Count plus 2 takes in the terminator, so "2.0.3" is stored as 12 bytes ending in a null.
RegValue Sz(const wchar_t* name, const std::wstring& text) { return {name, REG_SZ, Bytes(text), Count(text) + 2}; }
RegValue ExpandSz(const wchar_t* name, const std::wstring& text)
{
    return {name, REG_EXPAND_SZ, Bytes(text), Count(text) + 2};
}
// The registry adds the terminator that a caller left out of the count when
// one follows the data in memory, so a character that is not null follows.
RegValue SzUnterminated(const wchar_t* name, const std::wstring& text)
{
    // Memory holds the text, "#", then a null; only the text's bytes are counted, for example 10
    // bytes for "2.0.3", with "#" right after them.
    return {name, REG_SZ, Bytes(text + L"#"), Count(text)};
}
RegValue Dword(const wchar_t* name, DWORD value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    // Four bytes in the machine's byte order.
    return {name, REG_DWORD, std::vector<BYTE>(p, p + sizeof(value)), sizeof(value)};
}

// A path below HKLM, the same form FindInstalledVersion puts in strUninstallKey.
std::wstring EntryPath(const std::wstring& entry) { return kUninstallKey + L"\\" + entry; }

// Names of the Uninstall subkeys in the order the registry enumerates them.
std::vector<std::wstring> EnumeratedEntries()
{
    // Stays empty if the Uninstall key cannot be opened.
    std::vector<std::wstring> names;
    UniqueHKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, key.put()) !=
        ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // In characters, the terminator included; any failing enumeration call, including a longer
        // name, ends the list.
        DWORD length = 256;
        if (RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    return names;
}

// Gives the entry key the access list described by sddl.
bool SetEntryAccess(const std::wstring& entry, const wchar_t* sddl)
{
    // descriptor owns the local memory that the conversion allocates for the self-relative
    // descriptor.
    UniqueLocalMemory descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, descriptor.put(), nullptr))
        return false;
    UniqueHKey key;
    // Only WRITE_DAC is requested and only the DACL is replaced, so this works on an entry that
    // denies reading.
    LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, EntryPath(entry).c_str(), 0, WRITE_DAC, key.put());
    if (result == ERROR_SUCCESS)
        result = RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor.get());
    return result == ERROR_SUCCESS;
}

// Everyone (WD) gets all key access (KA); kNobodyReads first denies Everyone key reading (KR). A
// deny entry placed ahead of the grant takes effect, so opening with KEY_QUERY_VALUE fails while
// WRITE_DAC still succeeds.
constexpr wchar_t kEveryoneFullAccess[] = L"D:(A;;KA;;;WD)";
constexpr wchar_t kNobodyReads[] = L"D:(D;;KR;;;WD)(A;;KA;;;WD)";

void DeleteOurEntries()
{
    // The names are collected in full before deleting, so deletions cannot shift the indexes of an
    // enumeration still in progress.
    for (const std::wstring& name : EnumeratedEntries()) {
        if (name.compare(0, kEntryStem.size(), kEntryStem) == 0) {
            // Full access goes back before RegDeleteTreeW, which must read a locked entry's values
            // and subkeys to remove them.
            SetEntryAccess(name, kEveryoneFullAccess);  // a test may have locked it
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, EntryPath(name).c_str());
        }
    }
}

// An existing key is opened rather than recreated, so a second call adds values to the same entry.
// The ASSERT only leaves this helper, and each value that fails is reported separately.
void WriteEntry(const std::wstring& entry, const std::vector<RegValue>& values)
{
    UniqueHKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, EntryPath(entry).c_str(), 0, nullptr, 0,
                                             KEY_SET_VALUE, nullptr, key.put(), nullptr));
    for (const RegValue& value : values) {
        EXPECT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(key.get(), value.name.c_str(), 0, value.type, value.data.data(), value.count));
    }
}

// Cleaning up in both SetUp and TearDown keeps each case's entries from reaching the next case.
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
    // The other entry's name does not equal the product's name, so no entry matches.
    WriteEntry(kEntryStem + L"Other", {Sz(L"DisplayName", L"Ventrel Lumora Tools"), Sz(L"DisplayVersion", L"1.0")});
    CString version(L"stale");
    CString key(kUntouched);
    EXPECT_FALSE(FindInstalledVersion(version, key));
    // strVersion is emptied even though nothing was found, while strUninstallKey keeps the
    // caller's text.
    EXPECT_STREQ(L"", static_cast<PCWSTR>(version));
    EXPECT_STREQ(kUntouched, static_cast<PCWSTR>(key));
}

const std::wstring kProductName = L"Ventrel Lumora";
// One character short of the 30 the function's version buffer holds with its terminator;
// kVersion30 fills it completely.
const std::wstring kVersion29 = L"2.0.3.4.5.6.7.8.9.10.11.12.13";  // 29 characters
const std::wstring kVersion30 = kVersion29 + L"4";

// One entry in the Uninstall key: what FindInstalledVersion makes of it.
struct OneEntryRow {
    const char* name;
    const char* reason;
    std::vector<RegValue> values;
    BOOL expectedResult;
    std::wstring expectedVersion;
    bool entryMatches;  // strUninstallKey set to the entry, else untouched
};

// The 100-character name is kProductName's 14 characters plus 86 blanks, one more than the 99 the
// name buffer can hold.
const OneEntryRow kOneEntryRows[] = {
    {"version 2.0.3", "the product's name and a version",
     {Sz(L"DisplayName", kProductName), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", true},
    {"name in other letter case", "the name compares without regard to letter case",
     {Sz(L"DisplayName", L"vENTREL LUMORA"), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", true},
    {"name with an extra blank", "the name compares whole: one blank more makes another name",
     {Sz(L"DisplayName", L"Ventrel  Lumora"), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
    {"name with a trailing blank", "a trailing blank is part of the name",
     {Sz(L"DisplayName", L"Ventrel Lumora "), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
    {"name stored as REG_EXPAND_SZ", "only a REG_SZ name is read",
     {ExpandSz(L"DisplayName", kProductName), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
    {"name missing", "an entry without a name is no entry of the product",
     {Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
    {"name empty", "an empty name is no entry of the product",
     {Sz(L"DisplayName", L""), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", false},
    {"name of 100 characters", "the name's buffer holds 99 characters and the terminator",
     {Sz(L"DisplayName", kProductName + std::wstring(86, L' ')), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"",
     false},
    {"name stored without its terminator", "a name shorter than its buffer ends where the stored text ends",
     {SzUnterminated(L"DisplayName", kProductName), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", true},
    {"name filling the buffer without terminator", "a name with no null within its buffer counts as too long",
     {SzUnterminated(L"DisplayName", kProductName + std::wstring(86, L' ')), Sz(L"DisplayVersion", L"2.0.3")},
     FALSE, L"", false},
    {"version missing", "the product's entry is found, but without a version nothing is",
     {Sz(L"DisplayName", kProductName)}, FALSE, L"", true},
    {"version stored as a number", "only a REG_SZ version is read",
     {Sz(L"DisplayName", kProductName), Dword(L"DisplayVersion", 0x02000003)}, FALSE, L"", true},
    {"version stored as REG_EXPAND_SZ", "an expandable version is not read either",
     {Sz(L"DisplayName", kProductName), ExpandSz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", true},
    {"version empty", "an empty version is no version",
     {Sz(L"DisplayName", kProductName), Sz(L"DisplayVersion", L"")}, FALSE, L"", true},
    {"version of 29 characters", "the longest version that fits its buffer with the terminator",
     {Sz(L"DisplayName", kProductName), Sz(L"DisplayVersion", kVersion29)}, TRUE, kVersion29, true},
    {"version of 30 characters", "no room is left for the terminator",
     {Sz(L"DisplayName", kProductName), Sz(L"DisplayVersion", kVersion30)}, FALSE, L"", true},
    {"version of 60 characters", "twice as long as its buffer",
     {Sz(L"DisplayName", kProductName), Sz(L"DisplayVersion", kVersion30 + kVersion30)}, FALSE, L"", true},
    {"version of 29 characters without terminator", "a version shorter than its buffer ends where the stored text ends",
     {Sz(L"DisplayName", kProductName), SzUnterminated(L"DisplayVersion", kVersion29)}, TRUE, kVersion29, true},
    {"version of 30 characters without terminator", "a version with no null within its buffer counts as too long",
     {Sz(L"DisplayName", kProductName), SzUnterminated(L"DisplayVersion", kVersion30)}, FALSE, L"", true},
};

// Combines the fixture's cleanup with a row of kOneEntryRows.
class OneEntry : public FindInstalledVersionTest, public testing::WithParamInterface<OneEntryRow> {};

TEST_P(OneEntry, GivesTheVersionAndKeyAsTheEntrySays)
{
    const OneEntryRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    // Confirms the length that the 29- and 30-character rows are built on.
    ASSERT_EQ(29u, kVersion29.size());
    const std::wstring entry = kEntryStem + L"Entry";
    WriteEntry(entry, row.values);
    // The preset "stale" shows that the version is emptied whenever no version is read.
    CString version(L"stale");
    CString key(kUntouched);
    EXPECT_EQ(row.expectedResult, FindInstalledVersion(version, key));
    EXPECT_EQ(row.expectedVersion, std::wstring(static_cast<PCWSTR>(version)));
    EXPECT_EQ(row.entryMatches ? EntryPath(entry) : std::wstring(kUntouched), std::wstring(static_cast<PCWSTR>(key)));
}

INSTANTIATE_TEST_SUITE_P(Rows, OneEntry, testing::ValuesIn(kOneEntryRows), testing_support::RowName());

// A key path that cannot be copied must not come back empty with TRUE: an
// empty path names the whole hive to the removal. The version's string has
// room already, so only the key path needs memory.
TEST_F(FindInstalledVersionTest, KeyPathThatCannotBeCopiedFindsNothing)
{
    WriteEntry(kEntryStem + L"Entry", {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")});
    // A non-empty text of 18 characters, longer than "2.0.3", gives the version string room before
    // memory is blocked.
    CString version(L"room for a version");
    CString key;
    BOOL found = TRUE;
    {
        // The call runs only inside noMemory's scope, and Applied is asserted first, so the test
        // cannot pass without the block having taken effect.
        NoHeapMemory noMemory;
        ASSERT_TRUE(noMemory.Applied());
        found = FindInstalledVersion(version, key);
    }
    EXPECT_FALSE(found);
    // The empty key goes with FALSE: the copied length differs from lstrlenW of the path, so
    // FindInstalledVersion returns before reading a version.
    EXPECT_EQ(std::wstring(), std::wstring(static_cast<PCWSTR>(key)));
}

// Two entries in the Uninstall key, the first in enumeration order and the
// second: the first entry of the product decides.
struct TwoEntriesRow {
    const char* name;
    const char* reason;
    std::vector<RegValue> first;
    bool firstReadable;  // false: nobody may read the first entry's values
    std::vector<RegValue> second;
    BOOL expectedResult;
    const wchar_t* expectedVersion;
    bool firstEntrysKey;  // strUninstallKey names the first entry, else the second
};

// In the first row the product's first entry has no version, so the result is FALSE even though
// the second entry has one, and the key names the first.
const TwoEntriesRow kTwoEntriesRows[] = {
    {"first entry decides even without version", "the first of the product's entries decides, version or not",
     {Sz(L"DisplayName", L"Ventrel Lumora")}, true,
     {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")}, FALSE, L"", true},
    {"first entry gives its version", "the first of the product's entries decides, its name in any letter case",
     {Sz(L"DisplayName", L"VENTREL LUMORA"), Sz(L"DisplayVersion", L"1.9")}, true,
     {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"1.9", true},
    {"entries of other products before it are skipped", "an entry of another name is passed over",
     {Sz(L"DisplayName", L"Other Product"), Sz(L"DisplayVersion", L"9.9")}, true,
     {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", false},
    {"entry that cannot be opened for reading is skipped", "an entry whose values cannot be read is passed over",
     {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"1.9")}, false,
     {Sz(L"DisplayName", L"Ventrel Lumora"), Sz(L"DisplayVersion", L"2.0.3")}, TRUE, L"2.0.3", false},
};

class TwoEntries : public FindInstalledVersionTest, public testing::WithParamInterface<TwoEntriesRow> {};

TEST_P(TwoEntries, TheFirstOfTheProductInEnumerationOrderDecides)
{
    const TwoEntriesRow& row = GetParam();
    SCOPED_TRACE(row.reason);
    auto [first, second] = TwoEntriesInEnumerationOrder();
    WriteEntry(first, row.first);
    WriteEntry(second, row.second);
    // Values are written before locking. The denied open is asserted so that the row really
    // exercises an entry that cannot be read.
    if (!row.firstReadable) {
        ASSERT_TRUE(SetEntryAccess(first, kNobodyReads));
        UniqueHKey probe;
        ASSERT_EQ(ERROR_ACCESS_DENIED,
                  RegOpenKeyExW(HKEY_LOCAL_MACHINE, EntryPath(first).c_str(), 0, KEY_QUERY_VALUE, probe.put()));
    }

    CString version;
    CString key;
    EXPECT_EQ(row.expectedResult, FindInstalledVersion(version, key));
    EXPECT_EQ(std::wstring(row.expectedVersion), std::wstring(static_cast<PCWSTR>(version)));
    // The key is checked in every row, including FALSE ones, since a matching entry sets it before
    // its version is read.
    EXPECT_EQ(EntryPath(row.firstEntrysKey ? first : second), std::wstring(static_cast<PCWSTR>(key)));
}

INSTANTIATE_TEST_SUITE_P(Rows, TwoEntries, testing::ValuesIn(kTwoEntriesRows), testing_support::RowName());

}  // namespace

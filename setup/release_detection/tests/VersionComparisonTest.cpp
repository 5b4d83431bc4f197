/*
 * Checks IsOlderVersion against two tables of worked rows and against an independent reading of
 * random texts. Each row gives a version, a base version and the BOOL expected back, with a reason
 * that is printed when the row fails; one parameterised test runs both tables. The random test
 * places each text so that its terminator sits just before an unreadable page, which makes any
 * read past the end fault. It compares each result with ReferenceParts, which splits a text on
 * dots and reads each piece as hexadecimal through wcstol. It also checks that no pair is both
 * older and newer, and that no text is older than itself.
 */
#include "VersionComparison.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <random>
#include <string>

#include "TestNames.h"

namespace {

// One table row: name labels the instance, version is compared against baseVersion, and reason
// explains the expected result in the failure trace.
struct ComparisonRow {
    const char* name;
    const wchar_t* version;
    const wchar_t* baseVersion;
    // TRUE only when version should read as older than baseVersion; the rows with equal versions
    // and with null arguments expect FALSE.
    BOOL expected;
    const char* reason;
};

// Rows that show the reading rule with worked numbers. Parts are hexadecimal, so in "2.0.1A"
// against "2.0.20" the third part 0x1A = 26 is compared with 0x20 = 32 and is older. Only the
// first nine parts count, and a missing part counts as 0.
const ComparisonRow kWorkedComparisons[] = {
    {"lower third part", L"2.0.3", L"2.0.4", TRUE, "third part 3 is lower than 4"},
    {"same version", L"2.0.4", L"2.0.4", FALSE, "all parts equal"},
    {"missing part", L"2.0", L"2.0.0", FALSE, "the missing third part counts 0"},
    {"leading V", L"V2.1", L"2.0.4", FALSE, "the V is skipped; second part 1 is higher than 0"},
    {"leading V of the base version", L"2.0.3", L"V2.0.4", TRUE, "the V of the base version is skipped as well"},
    {"hexadecimal part", L"2.0.10", L"2.0.4", FALSE, "10 reads as 16, higher than 4"},
    {"letter after the digits", L"2.0.4a", L"2.0.5", FALSE, "4a reads as 74, higher than 5"},
    {"letter alone", L"2.0.A", L"2.0.9", FALSE, "A reads as 10"},
    {"1A against 20", L"2.0.1A", L"2.0.20", TRUE, "26 is lower than 32"},
    {"empty piece", L"2..0.3", L"2.0.4", TRUE, "the empty piece yields no part, so the parts are 2, 0, 3"},
    {"text after a part", L"2.0.4-beta", L"2.0.4", FALSE, "the third piece reads 4; the rest of it is ignored"},
    {"empty version", L"", L"2.0.4", TRUE, "no parts, all 0"},
    {"ninth part", L"2.0.4", L"2.0.4.0.0.0.0.0.1", TRUE, "the ninth part counts"},
    {"tenth part", L"2.0.4", L"2.0.4.0.0.0.0.0.0.1", FALSE, "the tenth part does not count"},
    {"negative part", L"-1", L"0", TRUE, "parts compare as signed integers"},
    {"parts beyond the range", L"80000000", L"7FFFFFFF", FALSE, "both read as 2147483647 (clamped)"},
    {"null version", nullptr, L"2.0.4", FALSE, "a null argument"},
};

// Rows for edge cases: a single leading V or v, white space, signs and a 0x prefix inside a piece,
// empty pieces at either end, and clamping to the 32-bit signed range. For example, "-80000000"
// and "-80000001" both read as -2147483648, so neither is older.
const ComparisonRow kReadingDetails[] = {
    {"null base version", L"2.0.4", nullptr, FALSE, "a null base version"},
    {"lower case v", L"v2.0.3", L"2.0.4", TRUE, "a lower-case v is skipped too"},
    {"two Vs", L"VV2", L"1", TRUE, "only one V is skipped: the second reads 0"},
    {"V later on", L"2.V1", L"2.0.1", TRUE, "a V later on is no digit and reads 0"},
    {"white space before a piece", L" 2.\t0.3", L"1.0", FALSE, "leading white space of a piece is skipped"},
    {"plus sign and 0x prefix", L"+2.0x10", L"2.10", FALSE, "a plus sign and a 0x prefix are read"},
    {"dots at either end", L".2.0.3.", L"1.9", FALSE, "dots at either end yield no part"},
    {"below the range", L"-80000000", L"-80000001", FALSE, "below the range clamps to the lowest value"},
    {"lowest value", L"-80000000", L"-7FFFFFFF", TRUE, "the lowest value itself reads as it is"},
    {"above the range", L"100000000", L"7FFFFFFF", FALSE, "above the range clamps to the highest value"},
    {"more digits than 64 bits", L"10000000000000000", L"1", FALSE,
     "more digits than 64 bits hold still clamp to the highest value"},
    {"more digits than 64 bits negative", L"-10000000000000001", L"-1", TRUE, "and to the lowest value when negative"},
    {"parts after the ninth", L"2.0.3", L"2.0.3.0.0.0.0.0.0.0.0.0.1", FALSE, "parts after the ninth never count"},
    {"extra part", L"2.0.3.1", L"2.0.3", FALSE, "an extra part above 0 is higher"},
};

// A stateless fixture; each row of either table becomes one instance of the test below.
class VersionComparison : public testing::TestWithParam<ComparisonRow> {};

TEST_P(VersionComparison, IsOlderAsTheRowSays)
{
    const ComparisonRow& row = GetParam();
    // The row's reason appears in any failure message, so a failing row names the rule it checks.
    SCOPED_TRACE(row.reason);
    EXPECT_EQ(row.expected, IsOlderVersion(row.version, row.baseVersion));
}

// The tables are instantiated separately, so each instance name is prefixed with its table's name.
INSTANTIATE_TEST_SUITE_P(WorkedComparisons, VersionComparison, testing::ValuesIn(kWorkedComparisons),
                         testing_support::RowName());
INSTANTIATE_TEST_SUITE_P(ReadingDetails, VersionComparison, testing::ValuesIn(kReadingDetails),
                         testing_support::RowName());

// Puts a text so that its terminator is the last character before a page
// that cannot be read: reading one character too far faults at once.
class GuardedText {
public:
    // Commits two pages as read-write, then makes the second page no-access. If either step fails,
    // guarded_ stays false; Ready must be checked before Place is used.
    GuardedText()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page_ = info.dwPageSize;
        base_ = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        // The && short-circuits, so VirtualProtect is never called when the allocation returned
        // null.
        guarded_ = base_ && VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
    }
    ~GuardedText()
    {
        // MEM_RELEASE takes size 0 and the base address from VirtualAlloc, so both pages are freed
        // at once.
        if (base_)
            VirtualFree(base_, 0, MEM_RELEASE);
    }
    bool Ready() const { return guarded_; }
    // Copies text and its terminator to the very end of the first page. A 3-character text takes
    // the last 4 wide characters of that page. The text plus its terminator must fit within one
    // page. Each call overwrites the previous placement, so a returned pointer is only valid until
    // the next Place on the same object.
    const wchar_t* Place(const std::wstring& text)
    {
        wchar_t* end = reinterpret_cast<wchar_t*>(base_ + page_);
        wchar_t* start = end - (text.size() + 1);
        wmemcpy(start, text.c_str(), text.size() + 1);
        return start;
    }

private:
    // Start of the two-page block; null when VirtualAlloc failed.
    BYTE* base_ = nullptr;
    // Page size reported by GetSystemInfo; both the guard offset and the block size are derived
    // from it.
    size_t page_ = 0;
    // True only when the second page was made no-access.
    bool guarded_ = false;
};

// An independent reading of a version: pieces between dots, each through
// the C runtime's wcstol in base 16 (whose long is 32 bits here).
std::array<long, 9> ReferenceParts(const std::wstring& text)
{
    // Nine zeroed parts, so unread parts count as 0. std::array's operator< compares them
    // lexicographically, which is the order the test expects IsOlderVersion to follow.
    std::array<long, 9> parts{};
    // Only the first character may be skipped as a V. In "VV2" the second V falls into the first
    // piece, and wcstol reads that piece as 0.
    size_t position = (!text.empty() && (text[0] == L'V' || text[0] == L'v')) ? 1 : 0;
    size_t count = 0;
    // Stops after nine filled parts, so pieces after the ninth non-empty piece are never read.
    while (count < parts.size()) {
        size_t dot = text.find(L'.', position);
        std::wstring piece = text.substr(position, dot == std::wstring::npos ? std::wstring::npos : dot - position);
        // Empty pieces take no slot, so "2..0.3" gives 2, 0, 3. A piece made only of spaces is not
        // empty, so it takes a slot and reads 0. wcstol skips leading white space, accepts a sign
        // and a 0x prefix, stops at the first non-hex character, and clamps to LONG_MIN or
        // LONG_MAX.
        if (!piece.empty())
            parts[count++] = std::wcstol(piece.c_str(), nullptr, 16);
        if (dot == std::wstring::npos)
            break;
        position = dot + 1;
    }
    return parts;
}

// Draws a length from 0 to maxLength inclusive, then picks each character uniformly from alphabet.
// alphabet must not be empty, or the upper bound of pick would wrap.
std::wstring RandomText(std::mt19937& random, const std::wstring& alphabet, size_t maxLength)
{
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::wstring text(length(random), L' ');
    for (wchar_t& c : text)
        c = alphabet[pick(random)];
    return text;
}

// Any 16-bit unit except 0, so no terminator appears inside the text and the placed length matches
// size().
std::wstring RandomUnits(std::mt19937& random, size_t maxLength)
{
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<unsigned> unit(1, 0xFFFF);
    std::wstring text(length(random), L' ');
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(unit(random));
    return text;
}

// Texts made of the characters that matter to the reading agree with the
// reference; no text is read past its end; no version is ever both older
// and newer than another, nor older than itself.
TEST(IsOlderVersion, RandomTextsAreReadWithinBoundsAndOrderConsistently)
{
    // Two guarded buffers, so that both arguments end against a no-access page at once.
    GuardedText first;
    GuardedText second;
    ASSERT_TRUE(first.Ready() && second.Ready());
    // A fixed seed makes every run draw the same cases, and each failure message prints it so that
    // the case can be reproduced.
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    // Dots, dashes and spaces appear several times to raise their odds. g, G, x and X probe where
    // a hex piece ends and the 0x prefix.
    const std::wstring alphabet = L"0123456789abcdefABCDEFgGxXvV...---+  \t";
    for (int i = 0; i < 20000; ++i) {
        std::wstring a = RandomText(random, alphabet, 40);
        // Every fourth case makes b equal to a plus one more dot piece. This draws near-equal
        // pairs often, where only a trailing or empty part differs.
        std::wstring b = (i % 4 == 0) ? a + L"." + RandomText(random, alphabet, 6) : RandomText(random, alphabet, 40);
        const wchar_t* pa = first.Place(a);
        const wchar_t* pb = second.Place(b);
        BOOL older = IsOlderVersion(pa, pb);
        BOOL newer = IsOlderVersion(pb, pa);
        auto ra = ReferenceParts(a);
        auto rb = ReferenceParts(b);
        std::string context = "seed " + std::to_string(seed) + " case " + std::to_string(i);
        // Both directions must match the reference's lexicographic order.
        ASSERT_EQ(ra < rb, older != FALSE) << context;
        ASSERT_EQ(rb < ra, newer != FALSE) << context;
        ASSERT_FALSE(older && newer) << context;
        // A version is never older than itself, even when both arguments are the same pointer.
        ASSERT_FALSE(IsOlderVersion(pa, pa)) << context;
    }
    // Arbitrary 16-bit units have no reference reading. Only order consistency is checked here,
    // and the guard pages check that reads stay in bounds.
    for (int i = 0; i < 20000; ++i) {
        std::wstring a = RandomUnits(random, 60);
        std::wstring b = RandomUnits(random, 60);
        const wchar_t* pa = first.Place(a);
        const wchar_t* pb = second.Place(b);
        BOOL older = IsOlderVersion(pa, pb);
        BOOL newer = IsOlderVersion(pb, pa);
        ASSERT_FALSE(older && newer) << "seed " << seed << " case " << i;
        ASSERT_FALSE(IsOlderVersion(pa, pa)) << "seed " << seed << " case " << i;
    }
}

}  // namespace

/*
 * Checks that %s takes a wide string, that an exact fit is kept, that a long text is cut to count
 * - 1 without overrun, and that integers format.
 */
#include "FormatCounted.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(FormatCounted, PercentSTakesWideString)
{
    wchar_t buffer[64];
    EXPECT_EQ(6, FormatCounted(buffer, 64, L"[%s]", L"wide"));
    EXPECT_STREQ(L"[wide]", buffer);
}

TEST(FormatCounted, FitsExactlyWithTerminator)
{
    wchar_t buffer[6];
    // Five characters and the terminator fill six exactly, so 5 comes back, not -1.
    EXPECT_EQ(5, FormatCounted(buffer, 6, L"%s", L"abcde"));
    EXPECT_STREQ(L"abcde", buffer);
}

TEST(FormatCounted, CutsToCountLessOneAndNeverWritesPast)
{
    // The guard right after the buffer shows whether a cut text wrote past count.
    struct Guarded {
        wchar_t buffer[6];
        wchar_t guard[4];
    } g;
    wmemset(g.guard, L'#', 4);
    EXPECT_EQ(-1, FormatCounted(g.buffer, 6, L"%s", L"abcdef"));
    EXPECT_STREQ(L"abcde", g.buffer);
    // A second cut, spread over two arguments, leaves the same first five characters.
    EXPECT_EQ(-1, FormatCounted(g.buffer, 6, L"%s%s", L"abcdefghij", L"klm"));
    EXPECT_STREQ(L"abcde", g.buffer);
    for (wchar_t c : g.guard)
        EXPECT_EQ(L'#', c);
}

TEST(FormatCounted, FormatsUnsignedAndSigned)
{
    wchar_t buffer[64];
    // The hexadecimal digits come out in lowercase with %x.
    FormatCounted(buffer, 64, L"%u %d %x", 4294967295u, -3, 0x8007000Eu);
    EXPECT_STREQ(L"4294967295 -3 8007000e", buffer);
}

}  // namespace

/*
 * Tests the CString wrapper: its empty start, independent copies and self-assignment, a GetBuffer
 * and ReleaseBuffer round trip whose length stops at the first null, ReverseFind with Truncate,
 * and Left with assignment from a pointer into its own text.
 */
#include "CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, StartsEmptyAndReadsAsEmptyText)
{
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(L"", static_cast<PCWSTR>(s));
}

TEST(CString, CopiesAreIndependent)
{
    CString a(L"abc");
    CString b(a);
    b = L"xyz";
    EXPECT_STREQ(L"abc", static_cast<PCWSTR>(a));
    EXPECT_STREQ(L"xyz", static_cast<PCWSTR>(b));
    a = a;
    EXPECT_STREQ(L"abc", static_cast<PCWSTR>(a));
}

TEST(CString, BufferRoundTripTakesLengthUpToFirstNull)
{
    CString s;
    PWSTR p = s.GetBuffer(1024);
    ASSERT_NE(nullptr, p);
    lstrcpyW(p, L"C:\\dir\\file.exe");
    s.ReleaseBuffer();
    EXPECT_EQ(15, s.GetLength());
    // In C:\dir\file.exe the last backslash is at index 6, so Truncate(6) keeps C:\dir. A string
    // with no backslash gives -1.
    EXPECT_EQ(6, s.ReverseFind(L'\\'));
    s.Truncate(s.ReverseFind(L'\\'));
    EXPECT_STREQ(L"C:\\dir", static_cast<PCWSTR>(s));
    EXPECT_EQ(-1, CString(L"nofolder").ReverseFind(L'\\'));
}

TEST(CString, LeftAndSelfAssignmentOfAPiece)
{
    CString s(L"hello world");
    EXPECT_STREQ(L"hello", static_cast<PCWSTR>(s.Left(5)));
    EXPECT_STREQ(L"hello world", static_cast<PCWSTR>(s.Left(50)));
    s = static_cast<PCWSTR>(s) + 6;
    EXPECT_STREQ(L"world", static_cast<PCWSTR>(s));
    EXPECT_TRUE(s == L"world");
}

}  // namespace

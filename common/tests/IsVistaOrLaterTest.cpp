// Run twice by ctest: under the prefix's default Windows version (7), and with
// Wine told to report Windows XP to this program (the *WindowsXp* cases).
#include "IsVistaOrLater.h"

#include <gtest/gtest.h>

namespace {

TEST(IsVistaOrLater, TrueUnderDefaultWindowsVersion)
{
    ASSERT_GE(LOBYTE(LOWORD(GetVersion())), 6) << "the prefix should report Windows 7";
    EXPECT_EQ(TRUE, IsVistaOrLater());
}

TEST(IsVistaOrLater, FalseUnderWindowsXp)
{
    ASSERT_EQ(5, LOBYTE(LOWORD(GetVersion()))) << "Wine should report Windows XP to this program";
    EXPECT_EQ(FALSE, IsVistaOrLater());
}

}  // namespace

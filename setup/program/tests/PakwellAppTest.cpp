// Setup's application object as the program holds it: registered with the
// framework, its message map, and the close message registered beside it.
#include "PakwellApp.h"

#include <gtest/gtest.h>

namespace {

TEST(CPakwellApp, IsTheFrameworksApplicationObject)
{
    // The constructor passes nullptr to CWinApp, so no application name is set; InitInstance
    // creates no window, so there is no main window.
    EXPECT_EQ(&theApp, AfxGetApp());
    EXPECT_EQ(nullptr, theApp.m_pszAppName);
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
}

TEST(CPakwellApp, MessageMapHoldsOnlyHelpOnTopOfCWinApps)
{
    const CCmdTarget& target = theApp;
    const AFX_MSGMAP* map = target.GetMessageMap();
    ASSERT_EQ(CPakwellApp::GetThisMessageMap(), map);
    ASSERT_NE(nullptr, map->pfnGetBaseMap);
    // The map chains to CWinApp's map, so the framework's own handlers are still found.
    EXPECT_EQ(CWinApp::GetThisMessageMap(), map->pfnGetBaseMap());

    const AFX_MSGMAP_ENTRY* entries = map->lpEntries;
    EXPECT_EQ(static_cast<UINT>(WM_COMMAND), entries[0].nMessage);
    EXPECT_EQ(ID_HELP, entries[0].nID);
    EXPECT_TRUE(entries[0].pfn == static_cast<AFX_PMSG>(&CWinApp::OnHelp));
    // The entry after the first is the terminator, whose pfn is null.
    EXPECT_EQ(nullptr, entries[1].pfn) << "exactly one entry";
    EXPECT_EQ(&entries[0], AfxFindMessageEntry(map, WM_COMMAND, ID_HELP));
}

TEST(CloseTrayMessage, IsTheRegisteredMessageOfItsName)
{
    // Registered messages take values from 0xC000 through 0xFFFF.
    EXPECT_GE(g_closeTrayMessage, 0xC000u) << "a registered message";
    // RegisterWindowMessageW returns the same value for the same name, so this matches only if the
    // global was registered under that name.
    EXPECT_EQ(RegisterWindowMessageW(L"Global\\VentrelQuillonCloseEvent"), g_closeTrayMessage);
}

}  // namespace

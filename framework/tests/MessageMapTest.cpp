// Message maps: each class's map extends its base's, and a command is found
// in the first map along that chain that holds it.
#include "AfxWin.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_OTHER = 0xE100;

// A class whose map extends CWinApp's with an entry of its own, to show how
// a lookup walks the chain down to the base maps.
class DerivedApp : public CWinApp {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
    void OnOther() {}
};

const AFX_MSGMAP_ENTRY kDerivedEntries[] = {
    {WM_COMMAND, ID_OTHER, static_cast<AFX_PMSG>(&DerivedApp::OnOther)},
    {0, 0, nullptr},
};
const AFX_MSGMAP kDerivedMap = {&CWinApp::GetThisMessageMap, kDerivedEntries};
const AFX_MSGMAP* DerivedApp::GetThisMessageMap() { return &kDerivedMap; }

TEST(MessageMap, BaseChainEndsAtCCmdTarget)
{
    CWinApp app;
    const AFX_MSGMAP* map = app.GetMessageMap();
    ASSERT_EQ(CWinApp::GetThisMessageMap(), map);
    ASSERT_NE(nullptr, map->pfnGetBaseMap);
    EXPECT_EQ(CCmdTarget::GetThisMessageMap(), map->pfnGetBaseMap());
    EXPECT_EQ(nullptr, CCmdTarget::GetThisMessageMap()->pfnGetBaseMap);
    EXPECT_EQ(nullptr, map->lpEntries[0].pfn) << "CWinApp handles no command of its own";
}

TEST(MessageMap, VirtualLookupReturnsTheMostDerivedMap)
{
    DerivedApp app;
    const CCmdTarget& target = app;
    EXPECT_EQ(DerivedApp::GetThisMessageMap(), target.GetMessageMap());
}

TEST(MessageMap, FindsAnEntryByMessageAndIdentifier)
{
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(DerivedApp::GetThisMessageMap(), WM_COMMAND, ID_OTHER);
    ASSERT_NE(nullptr, entry);
    EXPECT_TRUE(entry->pfn == static_cast<AFX_PMSG>(&DerivedApp::OnOther));
    EXPECT_EQ(nullptr, AfxFindMessageEntry(DerivedApp::GetThisMessageMap(), WM_COMMAND, ID_HELP));
    EXPECT_EQ(nullptr, AfxFindMessageEntry(DerivedApp::GetThisMessageMap(), WM_NOTIFY, ID_OTHER))
        << "the message must match as well as the identifier";
    EXPECT_EQ(nullptr, AfxFindMessageEntry(CWinApp::GetThisMessageMap(), WM_COMMAND, ID_OTHER))
        << "a base map does not see its derived class's entries";
}

}  // namespace

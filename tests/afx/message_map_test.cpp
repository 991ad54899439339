// Message tables: rows reach their handlers with the arguments cracked from
// the message, chains reach the base class's rows, a child's notification is
// offered back to the child before the parent's table, Default reaches the
// procedure the object replaced, and owner-draw requests reach the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/afx/afx_fixture.h"

namespace {

using afx_test::AfxTest;

constexpr int kListedId = 1000;    // the parent's table lists this list's selection change
constexpr int kUnlistedId = 1001;  // and not this one's

std::vector<std::string> g_heard;  // who handled what, in order

class CParentWindow : public CWnd {
public:
    static const MessageMap<CParentWindow> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    void OnListSelChange() { g_heard.push_back("parent selchange"); }
    void OnSaveCommand() { g_heard.push_back("parent command"); }
};
const MessageMap<CParentWindow> CParentWindow::messageMap{
    &CWnd::messageMap,
    {
        onNotify(LBN_SELCHANGE, kListedId, &CParentWindow::OnListSelChange),
        onNotify(LBN_SELCHANGE, kUnlistedId + 100, &CParentWindow::OnListSelChange),
        onCommand(0x8001, &CParentWindow::OnSaveCommand),
    }};

class CReflectingList : public CListBox {
public:
    static const MessageMap<CReflectingList> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    void OnSelChange() { g_heard.push_back("child selchange"); }
};
const MessageMap<CReflectingList> CReflectingList::messageMap{
    &CListBox::messageMap,
    {
        onReflected(LBN_SELCHANGE, &CReflectingList::OnSelChange),
    }};

// A reflected handler that says whether the parent may see the notification too.
class CExReflectingList : public CListBox {
public:
    explicit CExReflectingList(BOOL keeps) : m_keeps(keeps) {}
    static const MessageMap<CExReflectingList> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    BOOL OnSelChange()
    {
        g_heard.push_back(m_keeps ? "child keeps selchange" : "child passes selchange on");
        return m_keeps;
    }
    BOOL m_keeps;
};
const MessageMap<CExReflectingList> CExReflectingList::messageMap{
    &CListBox::messageMap,
    {
        onReflectedEx(LBN_SELCHANGE, &CExReflectingList::OnSelChange),
    }};

class CRoutingApp : public CWinApp {
public:
    CRoutingApp() : CWinApp("routing") {}
    static const MessageMap<CRoutingApp> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    void OnAppCommand() { g_heard.push_back("app command"); }
};
const MessageMap<CRoutingApp> CRoutingApp::messageMap{&CWinApp::messageMap,
                                                      {
                                                          onCommand(0x8001, &CRoutingApp::OnAppCommand),
                                                          onCommand(0x8002, &CRoutingApp::OnAppCommand),
                                                      }};

class MessageMapTest : public AfxTest {
protected:
    void SetUp() override
    {
        AfxTest::SetUp();
        g_heard.clear();
        ASSERT_TRUE(makeTop(parent));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        AfxTest::TearDown();
    }
    HWND makeChildList(int id) { return makeRawList(parent, id); }
    CParentWindow parent;
};

TEST_F(MessageMapTest, SelectionChangeGoesToTheReflectingChildOrElseToTheParentsTable)
{
    enum class Child { Reflecting, Keeps, PassesOn, Plain, NoObject };
    struct Case {
        const char* name;
        Child child;
        int id;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"reflecting child, listed by the parent", Child::Reflecting, kListedId, {"child selchange"}},
        {"reflecting child, not listed", Child::Reflecting, kUnlistedId, {"child selchange"}},
        {"an _EX child that keeps it, listed", Child::Keeps, kListedId, {"child keeps selchange"}},
        {"an _EX child that passes it on, listed",
         Child::PassesOn,
         kListedId,
         {"child passes selchange on", "parent selchange"}},
        {"an _EX child that passes it on, not listed", Child::PassesOn, kUnlistedId, {"child passes selchange on"}},
        {"child object without the row", Child::Plain, kListedId, {"parent selchange"}},
        {"child without an object", Child::NoObject, kListedId, {"parent selchange"}},
        {"neither lists it", Child::Plain, kUnlistedId, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_heard.clear();
        const HWND list = makeChildList(c.id);
        CReflectingList reflecting;
        CExReflectingList ex(c.child == Child::Keeps);
        CListBox plain;
        if (c.child == Child::Reflecting) {
            ASSERT_TRUE(reflecting.SubclassWindow(list));
        } else if (c.child == Child::Keeps || c.child == Child::PassesOn) {
            ASSERT_TRUE(ex.SubclassWindow(list));
        } else if (c.child == Child::Plain) {
            ASSERT_TRUE(plain.SubclassWindow(list));
        }
        clickRow(list, 1);
        EXPECT_EQ(g_heard, c.heard);
        EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the list box's own processing ran";
        ::DestroyWindow(list);
    }
}

// The list's release handler records, lets the list box process the release
// (which raises the reflected selection change inside), and records again.
class CReleaseList : public CReflectingList {
public:
    static const MessageMap<CReleaseList> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    bool callDefault = true;
    void OnLButtonDown(UINT, CPoint point)
    {
        g_heard.push_back("down at row " + std::to_string(point.y / ItemHeightOf(0)));
        if (callDefault) CListBox::OnLButtonDown(0, point);
    }
    void OnLButtonUp(UINT, CPoint)
    {
        g_heard.push_back("up");
        if (callDefault) CListBox::OnLButtonUp(0, CPoint());
        g_heard.push_back("up done");
    }
    int ItemHeightOf(int row) const { return GetItemHeight(row) > 0 ? GetItemHeight(row) : 1; }
};
const MessageMap<CReleaseList> CReleaseList::messageMap{&CReflectingList::messageMap,
                                                        {
                                                            on(WM_LBUTTONDOWN, &CReleaseList::OnLButtonDown),
                                                            on(WM_LBUTTONUP, &CReleaseList::OnLButtonUp),
                                                        }};

TEST_F(MessageMapTest, DefaultHandsTheMessageBeingHandledToTheReplacedProcedure)
{
    for (const bool callDefault : {true, false}) {
        SCOPED_TRACE(callDefault ? "handlers call Default" : "handlers do not");
        g_heard.clear();
        const HWND list = makeChildList(kListedId);
        CReleaseList child;
        child.callDefault = callDefault;
        ASSERT_TRUE(child.SubclassWindow(list));
        clickRow(list, 2);
        if (callDefault) {
            // the release's default processing raised the change, reflected to the child
            EXPECT_EQ(g_heard, (std::vector<std::string>{"down at row 2", "up", "child selchange", "up done"}));
            EXPECT_EQ(child.GetCurSel(), 2);
        } else {
            EXPECT_EQ(g_heard, (std::vector<std::string>{"down at row 2", "up", "up done"}));
            EXPECT_EQ(child.GetCurSel(), LB_ERR);
        }
        ::DestroyWindow(list);
    }
}

TEST_F(MessageMapTest, DerivedRowsComeFirstAndTheBaseTableStillAnswers)
{
    const HWND list = makeChildList(kListedId);
    CReleaseList child;  // its table: its own rows, then CReflectingList's, then CListBox's...
    ASSERT_TRUE(child.SubclassWindow(list));
    // a row of the base class's table, through the derived object
    ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(kListedId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(g_heard, std::vector<std::string>{"child selchange"});
    // a message no table lists goes to the list box itself
    EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 4);
}

TEST_F(MessageMapTest, CommandsGoToTheWindowsTableThenTheApplications)
{
    CRoutingApp app;
    struct Case {
        UINT id;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {0x8001, {"parent command"}},  // both list it: the window comes first
        {0x8002, {"app command"}},     // only the application lists it
        {0x8003, {}},                  // nobody does
    };
    for (const Case& c : cases) {
        g_heard.clear();
        ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(g_heard, c.heard) << std::hex << c.id;
    }
    // the application's own table routes ID_HELP to OnHelp, behind a derived table
    const afx::MessageRow* help = app.GetMessageMap()->Find(afx::RowKind::Notify, WM_COMMAND, 0, ID_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->kind, afx::RowKind::Command);
}

}  // namespace

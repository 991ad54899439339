// Objects and windows: creation with the object attached from the first
// message, subclassing, the handle maps, the end of a window, misuse, and
// the owner-draw requests that reach a control's virtuals through its parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/afx/afx_fixture.h"

namespace {

using afx_test::AfxTest;

// Checks how a CWnd object and its window are joined, used and parted. The probe class here
// appends to one list from its creation hooks, so a test can compare their order and see whether
// the handle already led to the object. Its settings must be made before CreateEx, because the
// hooks read them during that call. Other tests attach wrappers to windows made without them, end
// the pair from either side, and then read the handle maps. The last test logs the owner-draw
// requests that come back to a list box through its parent.
class CCreateProbe : public CWnd {
public:
    static const MessageMap<CCreateProbe> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    DWORD addStyle = 0;
    BOOL allowCreate = TRUE;
    int createResult = 0;
    std::vector<std::string> seen;
    // Stays 0 when no window ever existed and becomes 1 when the probe's window has ended.
    int postNcDestroys = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        seen.push_back("PreCreateWindow");
        cs.style |= static_cast<LONG>(addStyle);
        return allowCreate;
    }
    // Looks in the map of attached objects and makes no temporary, so a match proves that this
    // very object was entered before the message arrived.
    bool attachedHere() const { return m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this; }
    BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        seen.push_back(std::string("WM_NCCREATE ") + (attachedHere() ? "attached " : "detached ") + cs->lpszName);
        // The default answer is passed on because FALSE from WM_NCCREATE would cancel the window.
        return static_cast<BOOL>(Default());
    }
    int OnCreate(LPCREATESTRUCT cs)
    {
        seen.push_back(std::string("WM_CREATE ") + (attachedHere() ? "attached " : "detached ") + cs->lpszName);
        // A refusal by the base wins; otherwise the test's value decides, and its initial 0 lets
        // creation go on.
        return CWnd::OnCreate(cs) == -1 ? -1 : createResult;
    }
    // Counts and does not delete the object, so a probe can live on the stack.
    void PostNcDestroy() override { ++postNcDestroys; }
};
// Chained to CWnd's map, so a message without an entry here is looked up there.
const MessageMap<CCreateProbe> CCreateProbe::messageMap{&CWnd::messageMap,
                                                        {
                                                            on(WM_NCCREATE, &CCreateProbe::OnNcCreate),
                                                            on(WM_CREATE, &CCreateProbe::OnCreate),
                                                        }};

class WindowObjectTest : public AfxTest {};

TEST_F(WindowObjectTest, CreationHooksRunInOrderWithTheObjectAttachedFromTheFirstMessage)
{
    CCreateProbe probe;
    // Left out of the style given to CreateEx, so finding it on the window can only be the hook's
    // doing.
    probe.addStyle = WS_VSCROLL;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(probe.seen,
              (std::vector<std::string>{"PreCreateWindow", "WM_NCCREATE attached probe", "WM_CREATE attached probe"}));
    EXPECT_TRUE(probe.GetStyle() & WS_VSCROLL) << "PreCreateWindow's change reached the window";
    EXPECT_EQ(CWnd::FromHandle(probe.m_hWnd), &probe);
    probe.DestroyWindow();
}

TEST_F(WindowObjectTest, CreationThatIsRefusedLeavesNoWindow)
{
    struct Case {
        const char* name;
        BOOL allowCreate;
        int createResult;
        int postNcDestroys;
    };
    // The refusals differ in their moment. A no from PreCreateWindow comes before there is a
    // window, so PostNcDestroy is not called. A -1 from OnCreate comes when the window exists, so
    // it is destroyed again and PostNcDestroy runs once.
    const Case cases[] = {
        {"PreCreateWindow says no", FALSE, 0, 0},
        {"OnCreate returns -1", TRUE, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCreateProbe probe;
        probe.allowCreate = c.allowCreate;
        probe.createResult = c.createResult;
        EXPECT_FALSE(probe.CreateEx(0, nullptr, "refused", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
        EXPECT_EQ(probe.m_hWnd, nullptr);
        EXPECT_EQ(probe.postNcDestroys, c.postNcDestroys);
    }
}

TEST_F(WindowObjectTest, ControlsMadeByTheirWrappersKeepTheirBehaviour)
{
    CWnd parent;
    ASSERT_TRUE(makeTop(parent));
    CListBox list;
    CComboBox combo;
    CEdit edit;
    CButton button;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 80), &parent, 10));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 90, 100, 190), &parent, 11));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(110, 0, 200, 20), &parent, 12));
    ASSERT_TRUE(button.Create("...", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(110, 30, 200, 50), &parent, 13));

    EXPECT_EQ(list.AddString("a"), 0);
    EXPECT_EQ(list.AddString("b"), 1);
    // The address of the list serves merely as a distinct pointer to store and read back.
    EXPECT_EQ(list.SetItemDataPtr(1, &list), 0);
    EXPECT_EQ(list.GetItemDataPtr(1), &list);
    // LB_GETITEMDATA answers LB_ERR for a bad index, which cast to a pointer would be -1; callers
    // testing for null rely on the wrapper to turn it into null.
    EXPECT_EQ(list.GetItemDataPtr(7), nullptr) << "out of range";
    CString text;
    list.GetText(1, text);
    EXPECT_STREQ(text, "b");
    // The string still holds "b" here, so the empty result proves that a bad index clears it.
    list.GetText(9, text);
    EXPECT_STREQ(text, "");

    for (const char* item : {"", "true", "false"}) combo.AddString(item);
    // The search ignores case and begins after row 0, passing "true" at 1 and finding "false" at
    // 2.
    EXPECT_EQ(combo.FindStringExact(0, "FALSE"), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_STREQ(text, "true");
    EXPECT_FALSE(combo.GetDroppedState());

    edit.SetWindowText("hello");
    // The end is exclusive: 1 to 3 selects "el", so ReplaceSel below turns "hello" into "hELlo".
    edit.SetSel(1, 3);
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    edit.ReplaceSel("EL");
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "hELlo");

    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    button.GetWindowText(text);
    EXPECT_STREQ(text, "...");
    EXPECT_EQ(parent.GetDlgItem(13), &button);
    EXPECT_EQ(button.GetDlgCtrlID(), 13);
    EXPECT_EQ(button.GetParent(), &parent);
    parent.DestroyWindow();
    EXPECT_EQ(list.m_hWnd, nullptr) << "children end with their parent and leave their objects";
}

TEST_F(WindowObjectTest, HandleMapsGiveTemporaryObjectsUntilOneIsAttached)
{
    CWnd parent;
    ASSERT_TRUE(makeTop(parent));
    const HWND raw = makeRawList(parent, 5);
    // No object is attached to this window yet, so FromHandle supplies a temporary one and gives
    // the same one when asked again. The permanent lookup does not report it.
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary) << "one temporary a handle";
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    CListBox list;
    ASSERT_TRUE(list.SubclassWindow(raw));
    // The attached object now answers for the handle in place of the temporary.
    EXPECT_EQ(CWnd::FromHandle(raw), &list);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &list);
    parent.DestroyWindow();
}

TEST_F(WindowObjectTest, MisuseGetsAnAnswerNotACrash)
{
    CWnd parent;
    ASSERT_TRUE(makeTop(parent));
    const HWND raw = makeRawList(parent, 5);
    CListBox first;
    CListBox second;
    // This pairing is the ground for the refusals below: raw is taken, and so is first.
    ASSERT_TRUE(first.SubclassWindow(raw));
    EXPECT_FALSE(second.SubclassWindow(raw)) << "a window has one object";
    EXPECT_FALSE(second.Attach(raw));
    EXPECT_FALSE(first.Attach(parent.m_hWnd)) << "an object has one window";
    EXPECT_FALSE(second.Attach(nullptr));
    EXPECT_FALSE(second.SubclassDlgItem(77, &parent)) << "no such control";
    EXPECT_FALSE(second.SubclassDlgItem(5, nullptr));
    EXPECT_FALSE(first.CreateEx(0, "ListBox", "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 6)) << "already has a window";
    EXPECT_FALSE(second.CreateEx(0, "NoSuchClass", "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 6));
    // None of the refused calls may leave a handle behind in the object.
    EXPECT_EQ(second.m_hWnd, nullptr);

    // an object without a window answers its wrappers with nothing
    CRect rc(1, 2, 3, 4);
    // The rectangle starts as 1, 2, 3, 4, so a null one afterwards proves that the wrapper wrote
    // zeros and did not just return.
    second.GetClientRect(rc);
    EXPECT_TRUE(rc.IsRectNull());
    EXPECT_EQ(second.GetCount(), 0);
    EXPECT_EQ(second.GetItemDataPtr(0), nullptr);
    EXPECT_FALSE(second.DestroyWindow());

    // A handle that was once valid has to be refused after its window has gone, as null is.
    const HWND dead = makeRawList(parent, 8);
    ::DestroyWindow(dead);
    EXPECT_FALSE(second.Attach(dead));
    parent.DestroyWindow();
}

TEST_F(WindowObjectTest, TheEndOfAWindowDetachesItsObject)
{
    CWinApp app("ending");
    CCreateProbe main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    // Kept apart because m_hWnd is cleared with the window, and the old value is needed to query
    // the map.
    const HWND hwnd = main.m_hWnd;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    ::DestroyWindow(hwnd);
    // The window was destroyed by its handle, not through the object, so the detaching has to come
    // from the messages the window gets as it ends.
    EXPECT_EQ(main.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(main.postNcDestroys, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window's end clears the pointer";

    {
        // DoModal fails because the template does not exist. No window means no closing message,
        // so the destructor at the end of this block is what has to clear the application's
        // pointer.
        CDialog neverMade(0xFFF0);
        app.m_pMainWnd = &neverMade;
        EXPECT_EQ(neverMade.DoModal(), -1);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "an object that goes without a window clears it too";
}

TEST_F(WindowObjectTest, AnObjectThatGoesTakesItsWindowAndUnsubclassingGivesTheProcedureBack)
{
    CWnd parent;
    ASSERT_TRUE(makeTop(parent));
    HWND made = nullptr;
    {
        // The inner block ends the object while the parent still lives, so the window's end cannot
        // be put down to the parent.
        CListBox list;
        ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 50, 50), &parent, 3));
        made = list.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(made));

    const HWND raw = makeRawList(parent, 4);
    const LONG_PTR original = ::GetWindowLongPtr(raw, GWLP_WNDPROC);
    {
        CListBox list;
        ASSERT_TRUE(list.SubclassWindow(raw));
        EXPECT_NE(::GetWindowLongPtr(raw, GWLP_WNDPROC), original);
        // Done before the block ends: once the window is given back, the destructor has no window
        // to destroy.
        EXPECT_EQ(list.UnsubclassWindow(), raw);
    }
    EXPECT_TRUE(::IsWindow(raw)) << "a window given back outlives the object";
    EXPECT_EQ(::GetWindowLongPtr(raw, GWLP_WNDPROC), original);
    EXPECT_EQ(::SendMessage(raw, LB_GETCOUNT, 0, 0), 4);
    parent.DestroyWindow();
}

// An owner-drawn list whose rows are 20 pixels and one more for each row index.
class CMeasuredList : public CListBox {
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    // Set from PreCreateWindow, which runs when the object makes its own window.
    bool createdSelf = false;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        measured.push_back(mis->itemID);
        // In a variable-height list itemID is the row being added, so row 2 answers 22.
        mis->itemHeight = 20 + mis->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        createdSelf = true;
        return CListBox::PreCreateWindow(cs);
    }
};

TEST_F(WindowObjectTest, MeasureAndDrawRequestsReachTheControlsVirtuals)
{
    CWnd parent;
    ASSERT_TRUE(makeTop(parent));

    // variable height, attached to an existing window: one request per row as it is added
    const HWND raw = ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 0,
                                      0, 200, 150, parent.m_hWnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    CMeasuredList variable;
    ASSERT_TRUE(variable.SubclassWindow(raw));
    // Subclassing has to come before these calls, since each added row sends its measure request
    // at once and would otherwise miss the object.
    for (int i = 0; i < 3; ++i) variable.AddString("");
    EXPECT_EQ(variable.measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(variable.GetItemHeight(2), 22);
    pump();
    // Painting happens in pump, and how often or in what order rows are drawn is not fixed, so the
    // test looks just for row 2 among them.
    EXPECT_NE(std::find(variable.drawn.begin(), variable.drawn.end(), 2u), variable.drawn.end());

    // fixed height, made by the object: one request while the window is created
    CMeasuredList fixed;
    // The request arrives while Create is still running, so the parent must already be able to
    // find the object from the new handle.
    ASSERT_TRUE(fixed.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(210, 0, 390, 150), &parent, 1001));
    EXPECT_TRUE(fixed.createdSelf);
    EXPECT_EQ(fixed.measured.size(), 1u);
    fixed.AddString("");
    fixed.AddString("");
    EXPECT_EQ(fixed.measured.size(), 1u);
    // A fixed-height request is not about a particular row, so the expected height is worked out
    // from whatever itemID it carried.
    EXPECT_EQ(fixed.GetItemHeight(1), 20 + static_cast<int>(fixed.measured.front()));
    parent.DestroyWindow();
}

}  // namespace

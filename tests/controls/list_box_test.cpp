// The list box on the headless display: rows, owner-draw requests, the
// selection rules (the release raises LBN_SELCHANGE), scrolling and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/controls/control_fixture.h"
#include "tests/support/message_spy.h"

namespace {

using controls_test::ControlTest;
using controls_test::ItemRect;

// Rows of this style come out 20 pixels high in these tests, so the 100-pixel client shows exactly
// five. LBS_NOINTEGRALHEIGHT keeps the list from shrinking the window to whole rows, which leaves
// the pixel arithmetic below fixed.
constexpr DWORD kOwnerDrawList = LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
constexpr RECT kListRect{10, 10, 210, 112};  // a client area of 198 x 100 inside the border

class ListBoxTest : public ControlTest {
protected:
    // The closing pump delivers the pending paints, so draw requests and notifications from the
    // setup are already recorded when this returns. A test that counts them clears the records
    // first.
    HWND makeList(DWORD style, int rows)
    {
        HWND list = create("ListBox", style, kListRect);
        for (int i = 0; i < rows; ++i) addRow(list, "row " + std::to_string(i));
        pump();
        return list;
    }
    // The result is the row's index or LB_ERR. An owner-drawn list without LBS_HASSTRINGS keeps
    // the pointer itself as the row's data, and the temporary text is gone after the call, so read
    // texts back only from lists that hold strings.
    static LRESULT addRow(HWND list, const std::string& text)
    {
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The row must exist: for a bad index LB_GETTEXTLEN gives LB_ERR, which becomes a huge size_t
    // and makes the string constructor throw.
    static std::string rowText(HWND list, int i)
    {
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
        // The length leaves out the terminator, which LB_GETTEXT writes too; it lands on the
        // string's own closing null.
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    static int top(HWND list) { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
    // With no row selected this is LB_ERR, which is -1 and survives the cast to int, so tests
    // compare with it directly.
    static int selection(HWND list) { return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
    // A point on the list's vertical scroll bar, `y` pixels from the client's top (negative: from its bottom).
    POINT onScrollBar(HWND list, int y)
    {
        RECT client;
        GetClientRect(list, &client);
        // The bar lies outside the client area and starts at client.right, so half its width
        // further is its middle. A y of -8 with a client 100 high gives 92.
        POINT pt{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, y >= 0 ? y : client.bottom + y};
        return toScreen(list, pt);
    }
    void clickScreen(POINT s)
    {
        // The click only queues input; without the pump the list would not have handled it when
        // the test reads the result.
        display().click(s.x, s.y);
        pump();
    }
};

// A variable-height list asks once for each row as it is added, a fixed one asks once at creation
// with item 0 before any row exists, and a list that draws its own strings does not ask.
TEST_F(ListBoxTest, MeasureRequestsFollowTheOwnerDrawStyle)
{
    struct Case {
        DWORD style;
        std::vector<UINT> atCreation;
        std::vector<UINT> afterThreeRows;
    } cases[] = {
        {LBS_OWNERDRAWVARIABLE, {}, {0, 1, 2}},
        {LBS_OWNERDRAWFIXED, {0}, {0}},
        {LBS_HASSTRINGS, {}, {}},
    };
    for (const Case& c : cases) {
        measures_.clear();
        // Created directly and not through makeList, so that the requests made at creation can be
        // checked before the first row goes in.
        HWND list = create("ListBox", c.style | LBS_NOTIFY, kListRect);
        EXPECT_EQ(measures_, c.atCreation) << std::hex << c.style;
        for (int i = 0; i < 3; ++i) addRow(list, "");
        // The record is not cleared after creation, so the fixed list's {0} here means that three
        // added rows brought no further request.
        EXPECT_EQ(measures_, c.afterThreeRows) << std::hex << c.style;
        if (c.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), 20);
        }
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, RowsKeepTheirOrderUnlessSorted)
{
    const char* words[] = {"pear", "Apple", "banana", "apple"};
    struct Case {
        DWORD style;
        std::vector<std::string> order;
    } cases[] = {
        {0, {"pear", "Apple", "banana", "apple"}},
        {LBS_SORT, {"Apple", "apple", "banana", "pear"}},
    };
    for (const Case& c : cases) {
        HWND list = create("ListBox", c.style, kListRect);
        // In the sorted list "apple" arrives last and still ends up at row 1, so an add there has
        // to find its place and push later rows down.
        for (const char* w : words) addRow(list, w);
        std::vector<std::string> got;
        for (int i = 0; i < 4; ++i) got.push_back(rowText(list, i));
        EXPECT_EQ(got, c.order);
        DestroyWindow(list);
    }
}

// Follows one selected row through index shifts: "row 1" starts at 1, moves to 2 when "first" goes
// in above it, and stays at 2 when "last" is appended below.
TEST_F(ListBoxTest, InsertDeleteAndResetKeepIndicesAndSelection)
{
    HWND list = makeList(0, 3);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first")), 0);
    // Index -1 means append, so the new row gets index 4 after the four already there.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 4);
    EXPECT_EQ(rowText(list, 0), "first");
    EXPECT_EQ(rowText(list, 4), "last");
    EXPECT_EQ(selection(list), 2);  // the selected row moved down with the insert
    // Deletion returns the number of rows left, 4 of 5. The deleted row was the selected one, so
    // the selection is dropped and does not pass to the row that takes its index.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 2, 0), 4);
    EXPECT_EQ(selection(list), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, ItemDataHoldsAPointerPerRow)
{
    HWND list = makeList(LBS_OWNERDRAWVARIABLE, 3);
    int values[3] = {7, 8, 9};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&values[i])),
                  LB_OKAY);
    // Read back in a second loop, after all the writes, so that a write which also touched another
    // row's data would show.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0), reinterpret_cast<LRESULT>(&values[i]));
}

// With three rows, index 3 is the first one past the end. The other cases pass a null where a
// buffer or rectangle is needed, an insert position beyond the end, or a height of 256, one above
// the largest accepted.
TEST_F(ListBoxTest, MisuseGetsTheErrorValue)
{
    HWND list = makeList(0, 3);
    char buffer[16];
    RECT rc;
    struct Case {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    } cases[] = {
        {LB_GETTEXTLEN, 3, 0},
        {LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)},
        {LB_GETTEXT, 0, 0},
        {LB_GETITEMDATA, 3, 0},
        {LB_SETITEMDATA, static_cast<WPARAM>(-2), 5},
        {LB_DELETESTRING, 3, 0},
        {LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc)},
        {LB_GETITEMRECT, 0, 0},
        {LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")},
        {LB_SETTOPINDEX, 9, 0},
        {LB_SETCURSEL, 3, 0},
        {LB_SETITEMHEIGHT, 0, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(list, c.msg, c.wp, c.lp), LB_ERR) << std::hex << c.msg << " " << c.wp;
    }
    // The failed delete and insert must have left the list as it was.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    // A null text is stored as the empty text.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, 0), 3);
    EXPECT_EQ(rowText(list, 3), "");
    // A null search text matches the empty text just added at row 3, the same treatment as when
    // adding.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0), 3);
}

// The search begins at the row after `start` and comes to `start` itself last. From 1, "true"
// gives 3; from 3 it wraps to 1; from 2, "false" comes full circle to 2. A start of -1 or one past
// the end, such as 99, searches from row 0, and "tru" fails because a prefix is not enough.
TEST_F(ListBoxTest, FindExactIgnoresCaseAndWrapsFromTheStart)
{
    HWND list = makeList(0, 0);
    for (const char* w : {"", "true", "false", "TRUE"}) addRow(list, w);
    struct Case {
        int start;
        const char* text;
        LRESULT expected;
    } cases[] = {
        {-1, "true", 1}, {0, "TRUE", 1}, {1, "true", 3},      {3, "True", 1},
        {2, "false", 2}, {0, "", 0},     {-1, "tru", LB_ERR}, {99, "false", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
                  c.expected)
            << c.start << " " << c.text;
}

// Select-string selects what find-string finds (a prefix, any case, after
// the start and round), shows it, and reports nothing.
TEST_F(ListBoxTest, SelectStringSelectsThePrefixMatchAndShowsIt)
{
    // Twenty numbered rows make "row 1" a prefix of row 1 and of rows 10 to 19, and "Tail" becomes
    // row 20, far enough down that selecting it needs scrolling.
    HWND list = makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 20);
    addRow(list, "Tail");
    forget();
    struct Case {
        int start;
        const char* text;
        LRESULT expected;
        int selected;
    } cases[] = {
        {-1, "ta", 20, 20}, {-1, "ROW 1", 1, 1}, {1, "row 1", 10, 10}, {19, "row 1", 1, 1}, {-1, "none", LB_ERR, 1},
    };
    // The cases build on each other. From 1 the next match for "row 1" is row 10; from 19 the
    // search passes "Tail" and wraps to row 1. The failed search for "none" leaves row 1 selected.
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
                  c.expected)
            << c.start << " " << c.text;
        EXPECT_EQ(selection(list), c.selected) << c.text;
        EXPECT_LE(top(list), c.selected);
        // Together with the line above, this says the selected row lies among the whole rows in
        // view: top <= selected < top + rows that fit in 100 pixels.
        EXPECT_GT(top(list) + 100 / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)), c.selected);
    }
    EXPECT_TRUE(codes(list).empty());
}

// A row's top is (row - top row) * 20, also when it is out of view: with row 5 on top, row 7 is at
// 40, row 3 at -40 and row 16 at 220, below the 100-pixel client.
TEST_F(ListBoxTest, ItemRectSpansTheClientWidthAndFollowsScrolling)
{
    HWND list = makeList(kOwnerDrawList, 17);
    RECT client;
    GetClientRect(list, &client);
    ASSERT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), LB_OKAY);
    struct Case {
        int row, top;
    } cases[] = {{5, 0}, {7, 40}, {3, -40}, {16, 220}};
    for (const Case& c : cases) {
        RECT rc = ItemRect(list, c.row);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.right, client.right);
        EXPECT_EQ(rc.top, c.top) << c.row;
        EXPECT_EQ(rc.bottom, c.top + 20) << c.row;
    }
}

// "Outside" is judged by the client area, not by the rows. Three rows end at y 60, so y 80 is
// still inside and gives the last row, while y 100 is the first line outside. Left or right of the
// client, y alone still picks the row.
TEST_F(ListBoxTest, ItemFromPointGivesTheNearestRowAndWhetherOutside)
{
    HWND list = makeList(kOwnerDrawList, 3);
    RECT client;
    GetClientRect(list, &client);
    struct Case {
        int x, y;
        WORD row, outside;
    } cases[] = {
        {10, 5, 0, 0},
        {10, 25, 1, 0},
        {10, 59, 2, 0},
        {10, 80, 2, 0},
        {10, -5, 0, 1},
        {client.right + 5, 25, 1, 1},
        {10, client.bottom, 2, 1},
        {-1, 45, 2, 1},
    };
    for (const Case& c : cases) {
        // Negative coordinates travel as 16-bit words, so the list has to read them back as
        // signed: -5 must not turn into 65531.
        LRESULT r = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)));
        EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(r)), c.row) << c.x << "," << c.y;
        EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(r)), c.outside) << c.x << "," << c.y;
    }
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // An empty list has no nearest row, so only the outside flag is checked.
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5)))), 1);
}

TEST_F(ListBoxTest, ThePressSelectsFocusesAndCapturesTheReleaseRaisesTheChange)
{
    HWND list = makeList(kOwnerDrawList, 5);
    // y 50 falls in row 50 / 20 = 2. The button stays down here, so the state between press and
    // release can be examined.
    press(list, POINT{20, 50});
    EXPECT_EQ(selection(list), 2);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(codes(list), std::vector<int>{LBN_SETFOCUS});
    release();
    ASSERT_EQ(codes(list), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(notes_.back().capture, nullptr);  // the capture is gone before the parent hears of it
}

TEST_F(ListBoxTest, EveryReleaseRaisesTheChangeAlsoOnTheSelectedRow)
{
    // Taking the focus is itself reported with LBN_SETFOCUS, so it is done first and forgotten;
    // after that the record holds only what the clicks cause.
    HWND list = makeList(kOwnerDrawList, 5);
    SetFocus(list);
    pump();
    forget();
    for (int i = 0; i < 3; ++i) {
        display().advanceTime(GetDoubleClickTime() + 1);  // three single clicks, not a double-click
        // y 30 is row 1. Only the first click changes the selection; the other two land on the row
        // already selected and must be reported all the same.
        clickAt(list, POINT{20, 30});
    }
    EXPECT_EQ(codes(list), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(selection(list), 1);
}

// The release reaches the list first; the parent hears of the change before
// the list's handling of the release returns.
WNDPROC g_listProc = nullptr;
// A window procedure cannot carry a test's local state, so the spy reaches the test's log and the
// fixture's notifications through these globals. They point at objects of the running test and are
// valid only while it runs.
std::vector<std::string>* g_order = nullptr;
std::vector<controls_test::Notification>* g_notes = nullptr;

// Stands in for the list's procedure and passes every message on. Around WM_LBUTTONUP it logs the
// number of notifications before and after the original call, which shows whether the parent was
// told during that call.
LRESULT OrderSpy(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_LBUTTONUP) return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
    g_order->push_back("release reaches the list, notes " + std::to_string(g_notes->size()));
    LRESULT r = CallWindowProc(g_listProc, hwnd, msg, wp, lp);
    g_order->push_back("release returns, notes " + std::to_string(g_notes->size()));
    return r;
}

TEST_F(ListBoxTest, SelectionChangeReachesTheParentBeforeTheReleaseReturns)
{
    HWND list = makeList(kOwnerDrawList, 5);
    SetFocus(list);
    pump();
    forget();
    MessageSpy spy{list, parent()};
    std::vector<std::string> order;
    g_order = &order;
    g_notes = &notes_;
    // SetWindowLongPtr returns the procedure it replaces; the spy needs it to forward messages and
    // the test needs it to put things back.
    g_listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OrderSpy)));
    clickAt(list, POINT{20, 10});
    // The spy comes off before `order` goes out of scope, since a later release would write
    // through g_order.
    SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
    // The count going from 0 to 1 inside the call shows that the notification is sent, not posted
    // for later.
    EXPECT_EQ(order, (std::vector<std::string>{"release reaches the list, notes 0", "release returns, notes 1"}));
    EXPECT_EQ(codes(list), std::vector<int>{LBN_SELCHANGE});
    EXPECT_TRUE(spy.sawInOrder({{list, WM_LBUTTONDOWN}, {list, WM_LBUTTONUP}, {parent(), WM_COMMAND}}));
}

TEST_F(ListBoxTest, DoubleClickReportsItself)
{
    HWND list = makeList(kOwnerDrawList, 5);
    POINT s = toScreen(list, POINT{20, 30});
    display().doubleClick(s.x, s.y);
    pump();
    std::vector<int> got = codes(list);
    // The exact place of LBN_DBLCLK among the other codes is left open; what is fixed is that the
    // last release still ends with LBN_SELCHANGE.
    EXPECT_NE(std::find(got.begin(), got.end(), LBN_DBLCLK), got.end());
    EXPECT_EQ(got.back(), LBN_SELCHANGE);
}

TEST_F(ListBoxTest, ProgramSelectionIsNotReported)
{
    HWND list = makeList(kOwnerDrawList, 5);
    forget();
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(selection(list), 3);
    // Clearing the selection with -1 returns LB_ERR even though it succeeds, so the result has to
    // be checked through LB_GETCURSEL.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(selection(list), LB_ERR);
    pump();
    EXPECT_TRUE(codes(list).empty());
}

// A key that cannot move the selection, such as Up on row 0 or Down on row 9, is not reported,
// unlike a click on the selected row. A page is one row less than the five in view: from 0 to 4,
// and from 9 to 5.
TEST_F(ListBoxTest, KeysMoveTheSelectionAndReportEachChange)
{
    struct Case {
        int from, vk, to;
        bool reported;
    } cases[] = {
        {-1, VK_DOWN, 0, true}, {0, VK_DOWN, 1, true},  {3, VK_UP, 2, true},
        {0, VK_UP, 0, false},   {2, VK_END, 9, true},   {9, VK_HOME, 0, true},
        {0, VK_NEXT, 4, true},  {9, VK_PRIOR, 5, true}, {9, VK_DOWN, 9, false},
    };
    HWND list = makeList(kOwnerDrawList, 10);
    SetFocus(list);
    pump();
    for (const Case& c : cases) {
        // Each case sets its own starting row, with -1 for none, so the cases do not depend on
        // their order.
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
        forget();
        key(c.vk);
        EXPECT_EQ(selection(list), c.to) << c.from << " key " << c.vk;
        EXPECT_EQ(codes(list), c.reported ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{})
            << c.from << " key " << c.vk;
    }
    key(VK_END);
    EXPECT_GE(ItemRect(list, 9).top, 0);  // the row moved to is in view
    EXPECT_LE(ItemRect(list, 9).bottom, 100);
}

// With LBS_WANTKEYBOARDINPUT the parent answers each key first: -2 the
// list does nothing, -1 its own handling, n it goes to row n as a key does.
TEST_F(ListBoxTest, AListThatWantsKeyboardInputAsksItsParentFirst)
{
    using controls_test::KeyQuestion;
    // Each case starts on row 3. `answer` is what the parent would reply, also where it must not
    // be asked, so that a wrongly used answer shows up as a wrong row.
    struct Case {
        const char* name;
        DWORD style;
        bool typed;  // a character, not a key
        LRESULT answer;
        int to;
        bool reported;
        bool asked;
    };
    constexpr DWORD kWants = kOwnerDrawList | LBS_WANTKEYBOARDINPUT;
    const Case cases[] = {
        {"key, done", kWants, false, -2, 3, false, true},
        {"key, the default: Down", kWants, false, -1, 4, true, true},
        {"key, go to row 7", kWants, false, 7, 7, true, true},
        {"key, go past the end: the last row", kWants, false, 40, 9, true, true},
        {"key, not asked without the style", kOwnerDrawList, false, -2, 4, true, false},
        {"character, owner-drawn without texts: go to row 1", kWants, true, 1, 1, true, true},
        {"character, owner-drawn without texts: done", kWants, true, -2, 3, false, true},
        {"character, a list with texts is not asked: finds \"r\"", LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, true, 1, 4, true,
         false},
    };
    // Without LBS_WANTKEYBOARDINPUT the answer -2 would have held row 3, yet Down goes to 4. In
    // the list with texts, the answer 1 is likewise ignored, and "r" finds the next match after
    // row 3, which is row 4. An answer of 40 is cut to the last row, 9.
    for (const Case& c : cases) {
        HWND list = makeList(c.style, 10);
        SetFocus(list);
        SendMessage(list, LB_SETCURSEL, 3, 0);
        pump();
        forget();
        keyQuestions_.clear();
        keyAnswer_ = c.answer;
        if (c.typed) {
            display().typeText("r");
            pump();
        } else {
            key(VK_DOWN);
        }
        EXPECT_EQ(selection(list), c.to) << c.name;
        EXPECT_EQ(codes(list), c.reported ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{}) << c.name;
        // The question carries the key or character, the current row 3 and the list's handle.
        // Comparing the whole record also proves that it was asked just once.
        const KeyQuestion asked =
            c.typed ? KeyQuestion{WM_CHARTOITEM, 'r', 3, list} : KeyQuestion{WM_VKEYTOITEM, VK_DOWN, 3, list};
        EXPECT_EQ(keyQuestions_, c.asked ? std::vector<KeyQuestion>{asked} : std::vector<KeyQuestion>{}) << c.name;
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, FocusChangesAreReported)
{
    HWND list = makeList(kOwnerDrawList, 2);
    SetFocus(list);
    SetFocus(parent());
    pump();
    EXPECT_EQ(codes(list), (std::vector<int>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, DrawRequestsCarryTheListsFontTextColourAndState)
{
    HWND list = makeList(kOwnerDrawList, 3);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // Drops the requests from the list's first paint, so the count below belongs to the single
    // repaint forced here.
    draws_.clear();
    InvalidateRect(list, nullptr, TRUE);
    pump();
    // Five rows would fit, but only the three that exist are asked for.
    ASSERT_EQ(draws_.size(), 3u);
    for (const auto& d : draws_) {
        EXPECT_EQ(d.font, static_cast<HGDIOBJ>(font_));
        EXPECT_EQ(d.textColor, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.itemID == 1) << d.itemID;
        RECT expected = ItemRect(list, static_cast<int>(d.itemID));
        EXPECT_TRUE(EqualRect(&d.rect, &expected)) << d.itemID;
    }
}

// With no row to carry the focus mark, the list sends a request for item -1, which reaches draws_
// as the largest UINT, so the parent can still show the focus.
TEST_F(ListBoxTest, AnEmptyListWithTheFocusAsksForRowMinusOne)
{
    HWND list = makeList(kOwnerDrawList, 0);
    draws_.clear();
    SetFocus(list);
    pump();
    ASSERT_FALSE(draws_.empty());
    EXPECT_EQ(draws_.back().itemID, static_cast<UINT>(-1));
    EXPECT_EQ(draws_.back().action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_TRUE(draws_.back().state & ODS_FOCUS);
}

// Five rows of 20 fill the 100 pixels exactly and need no bar; the sixth brings it. The list
// switches the WS_VSCROLL style bit itself, and the client gets narrower by the bar's width.
TEST_F(ListBoxTest, ScrollBarShowsOnlyWhenTheRowsDoNotFit)
{
    struct Case {
        int rows;
        bool bar;
    } cases[] = {{3, false}, {5, false}, {6, true}, {17, true}};
    for (const Case& c : cases) {
        HWND list = makeList(kOwnerDrawList, c.rows);
        RECT client;
        GetClientRect(list, &client);
        EXPECT_EQ((GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) != 0, c.bar) << c.rows;
        EXPECT_EQ(client.right, 198 - (c.bar ? GetSystemMetrics(SM_CXVSCROLL) : 0)) << c.rows;
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, ScrollBarArrowsPagesThumbAndWheelMoveTheRows)
{
    HWND list = makeList(kOwnerDrawList, 17);  // 5 rows in view, the last top row is 12
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // Half an arrow up from the client's bottom is the middle of the down arrow; the same distance
    // from the top hits the up arrow.
    clickScreen(onScrollBar(list, -arrow / 2));
    EXPECT_EQ(top(list), 1);
    clickScreen(onScrollBar(list, arrow / 2));
    EXPECT_EQ(top(list), 0);
    clickScreen(onScrollBar(list, -arrow - 2));  // the track above the down arrow
    // A page moves by the rows in view less one, 5 - 1 = 4, so one row stays visible as an anchor.
    EXPECT_EQ(top(list), 4);
    SendMessage(list, LB_SETTOPINDEX, 0, 0);
    // With the list at the top, the thumb sits right below the up arrow, so three pixels past the
    // arrow grabs it.
    POINT thumb = onScrollBar(list, arrow + 3);
    display().moveMouse(thumb.x, thumb.y);
    display().pressButton();
    // The drag goes well past the end of the track, which must stop at the last top row, 17 - 5 =
    // 12.
    display().moveMouse(thumb.x, thumb.y + 200);
    display().releaseButton();
    pump();
    EXPECT_EQ(top(list), 12);
    SetFocus(list);  // the wheel turns the window with the focus
    POINT inside = toScreen(list, POINT{20, 20});
    // One positive notch scrolls up three rows, from 12 to 9.
    display().wheel(inside.x, inside.y, WHEEL_DELTA);
    pump();
    EXPECT_EQ(top(list), 9);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nPos, 9);
    // nMax is the last row's index, not the highest position: that is nMax - nPage + 1 = 16 - 5 +
    // 1 = 12.
    EXPECT_EQ(si.nMax, 16);
    EXPECT_EQ(si.nPage, 5u);
    savePicture("list_box_scrolled", list);
}

// Scrolling moves the rows already drawn and asks only for the rows it
// uncovers; a window over a row (an editor) moves with that row.
TEST_F(ListBoxTest, ScrollingMovesTheRowsShownAndTheWindowsOnThem)
{
    HWND list = makeList(kOwnerDrawList, 17);  // 5 rows of 20 in view
    struct Case {
        UINT message;
        WPARAM wp;
        int top;
        std::vector<UINT> drawn;  // the rows asked for afterwards
    } cases[] = {
        {WM_VSCROLL, SB_LINEDOWN, 1, {5}},
        {WM_VSCROLL, SB_LINEDOWN, 2, {6}},
        {WM_VSCROLL, SB_LINEUP, 1, {1}},
        {WM_VSCROLL, SB_PAGEDOWN, 5, {6, 7, 8, 9}},
        {LB_SETTOPINDEX, 12, 12, {12, 13, 14, 15, 16}},
        {WM_VSCROLL, SB_TOP, 0, {0, 1, 2, 3, 4}},
    };
    // The cases run as one chain, each from the top row the last one left. Page down from 1 shows
    // rows 5 to 9; row 5 was already in view, so only 6 to 9 are drawn. The jump from 5 to 12
    // shares no row with the old view and draws all five.
    for (const Case& c : cases) {
        forget();
        SendMessage(list, c.message, c.wp, 0);
        pump();
        EXPECT_EQ(top(list), c.top) << c.message << " " << c.wp;
        std::vector<UINT> drawn;
        for (const auto& d : draws_) drawn.push_back(d.itemID);
        EXPECT_EQ(drawn, c.drawn) << c.message << " " << c.wp;
    }
    // The last case went back to the top, so row 3 is at y 60 here and the same chain can run
    // again with the child window in place.
    const RECT row3 = ItemRect(list, 3);
    HWND editor =
        CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 100, row3.top, 90, 17, list, nullptr, nullptr, nullptr);
    ASSERT_TRUE(editor);
    for (const Case& c : cases) {
        SendMessage(list, c.message, c.wp, 0);
        pump();
        RECT at;
        GetWindowRect(editor, &at);
        // GetWindowRect gives screen coordinates; mapped to the list's client area they compare
        // with the row's rectangle. At top row 12 both are at (3 - 12) * 20 = -180, out of view,
        // and the window has to come back from there.
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&at), 2);
        EXPECT_EQ(at.top, ItemRect(list, 3).top) << c.message << " " << c.wp;
        EXPECT_EQ(at.left, 100);
    }
    DestroyWindow(list);

    // The rows moved on the screen look as the rows drawn afresh at that place.
    HWND plain = makeList(LBS_NOTIFY | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 17);
    const int rows = static_cast<int>(100 / SendMessage(plain, LB_GETITEMHEIGHT, 0, 0));
    // Two lines down and one up end at top row 1. The pump before the last step matters: the rows
    // must be on the screen before they can be moved.
    SendMessage(plain, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(plain, WM_VSCROLL, SB_LINEDOWN, 0);
    pump();
    SendMessage(plain, WM_VSCROLL, SB_LINEUP, 0);
    pump();
    std::vector<int> scrolled;
    for (int i = 1; i < 1 + rows; ++i) scrolled.push_back(darkPixels(plain, ItemRect(plain, i)));
    savePicture("list_box_scrolled_by_lines", plain);
    DestroyWindow(plain);
    plain = makeList(LBS_NOTIFY | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 17);
    // Marks the whole list for drawing before it scrolls to the same top row, so nothing shown
    // comes from moved pixels.
    InvalidateRect(plain, nullptr, TRUE);
    SendMessage(plain, LB_SETTOPINDEX, 1, 0);
    pump();
    std::vector<int> fresh;
    for (int i = 1; i < 1 + rows; ++i) fresh.push_back(darkPixels(plain, ItemRect(plain, i)));
    EXPECT_EQ(scrolled, fresh);
    // Two blank lists would also compare equal, so each row must hold some dark pixels.
    EXPECT_GT(*std::min_element(fresh.begin(), fresh.end()), 0);
}

// The border takes 2 pixels: a window of 110 leaves 108, cut to five rows of 20, which is 100. At
// 102 the client already fits and stays. LBS_NOINTEGRALHEIGHT keeps the full 108.
TEST_F(ListBoxTest, WithoutNoIntegralHeightOnlyWholeRowsAreShown)
{
    struct Case {
        DWORD style;
        int windowHeight, clientHeight;
    } cases[] = {
        {LBS_OWNERDRAWFIXED, 110, 100},
        {LBS_OWNERDRAWFIXED, 102, 100},
        {LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 110, 108},
        {LBS_OWNERDRAWVARIABLE, 110, 108},  // rows of many heights: nothing to fit
    };
    for (const Case& c : cases) {
        HWND list = create("ListBox", c.style | WS_BORDER, RECT{10, 10, 210, 10 + c.windowHeight});
        RECT client;
        GetClientRect(list, &client);
        EXPECT_EQ(client.bottom, c.clientHeight) << std::hex << c.style << std::dec << " " << c.windowHeight;
        DestroyWindow(list);
    }
    HWND plain = create("ListBox", WS_BORDER, RECT{10, 10, 210, 110});
    RECT client;
    GetClientRect(plain, &client);
    EXPECT_EQ(client.bottom % SendMessage(plain, LB_GETITEMHEIGHT, 0, 0), 0);  // refitted to the font's rows
}

TEST_F(ListBoxTest, PlainListPaintsTheSelectedRowInTheSelectionColour)
{
    HWND list = makeList(LBS_NOTIFY | WS_BORDER, 3);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    pump();
    RECT selected = ItemRect(list, 1);
    RECT other = ItemRect(list, 2);
    // Near the right edge, clear of the short row text, so the pixel shows the background.
    int x = selected.right - 3;
    EXPECT_EQ(pixel(list, x, (selected.top + selected.bottom) / 2), controls_test::SysRgb(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(list, x, (other.top + other.bottom) / 2), controls_test::SysRgb(COLOR_WINDOW));
    savePicture("list_box_plain", list);
}

// With the focus and no selection the focus mark is on the first row; the
// first selection takes it along instead of leaving a second mark behind.
TEST_F(ListBoxTest, TheFirstSelectionMovesTheFocusMarkOffTheFirstRow)
{
    struct Case {
        const char* how;
        int vk;          // a key pressed, or 0
        int programmed;  // else the row LB_SETCURSEL selects
        int row;         // the row selected afterwards
    } cases[] = {{"End", VK_END, 0, 2}, {"LB_SETCURSEL", 0, 1, 1}};
    for (const Case& c : cases) {
        HWND list = makeList(LBS_NOTIFY | WS_BORDER, 3);
        SetFocus(list);
        pump();
        // The mark's dots run down the row's left column, left of the text.
        auto leftColumn = [&](int row) {
            const RECT rc = ItemRect(list, row);
            return RECT{0, rc.top, 1, rc.bottom};
        };
        // An unmarked row's first column is all window colour, one pixel per line of its height; a
        // lower count means that something was painted there.
        auto marked = [&](int row) {
            const RECT col = leftColumn(row);
            return pixelsOf(list, col, controls_test::SysRgb(COLOR_WINDOW)) < col.bottom - col.top;
        };
        // Makes sure that the mark is on the first row to begin with; otherwise its absence later
        // would prove nothing.
        ASSERT_TRUE(marked(0)) << c.how;
        // The selection can come from the user or from the program, and both ways must erase the
        // old mark.
        if (c.vk) {
            key(c.vk);
        } else {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.programmed), 0);
            pump();
        }
        EXPECT_EQ(selection(list), c.row) << c.how;
        EXPECT_FALSE(marked(0)) << c.how << ": the first row keeps a focus mark";
        EXPECT_TRUE(marked(c.row)) << c.how;
        if (c.vk == VK_END) savePicture("list_box_first_selection", list);
        DestroyWindow(list);
    }
}

}  // namespace

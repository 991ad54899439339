// The drop-down-list combo box on the headless display: its heights, find and
// set-selection rules, the dropped list and the notifications of user changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/controls/control_fixture.h"

namespace {

using controls_test::ControlTest;
using controls_test::ItemRect;
using controls_test::SysRgb;

// CBS_NOINTEGRALHEIGHT keeps the dropped list at the exact height asked for; without it the list
// is cut to whole items.
constexpr DWORD kChoiceStyle = WS_BORDER | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;

// Helpers that read a combo box through its messages, as a program would. The dropped list is a
// window of its own, so it is looked up separately and not reached as a child of the combo box.
class ComboBoxTest : public ControlTest {
protected:
    // A combo box made as the inspector makes its choice editor: a 20-pixel row plus 100 for the list.
    HWND makeCombo(std::vector<const char*> items, DWORD style = kChoiceStyle)
    {
        HWND combo = create("ComboBox", style, RECT{20, 40, 220, 160});
        for (const char* item : items) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        pump();
        return combo;
    }
    // CB_ERR, which is -1, when nothing is selected.
    static int selection(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }
    static bool dropped(HWND combo) { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
    static int fieldHeight(HWND combo)
    {
        // Item number -1 asks for the height of the closed field; 0 or more asks for that of a
        // list item.
        return static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    }
    // In screen coordinates, and covering the field and the dropped list together, so its height
    // is the total the combo box was given.
    static RECT droppedRect(HWND combo)
    {
        RECT rc{};
        SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    static RECT windowRect(HWND hwnd)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        return rc;
    }
    // The visible dropped list of the combo box, or null.
    static HWND droppedList()
    {
        // The list is a top-level window, so the search walks the desktop's windows from the top
        // down. A hidden list does not count. If several were showing the last one found would
        // win; the tests open one at a time.
        HWND found = nullptr;
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char cls[32] = {};
            GetClassName(w, cls, sizeof cls);
            if (std::string(cls) == "ComboLBox" && IsWindowVisible(w)) found = w;
        }
        return found;
    }
    static std::string selectedText(HWND combo)
    {
        int sel = selection(combo);
        // Tells "nothing selected" apart from a selected item whose text is empty, which several
        // of the tests have at index 0.
        if (sel < 0) return "(none)";
        // The length comes without the terminator. A std::string keeps one more byte after its
        // characters, which is where CB_GETLBTEXT puts its closing zero.
        std::string text(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0)),
                         '\0');
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    void focus(HWND hwnd)
    {
        SetFocus(hwnd);
        pump();
        // Forgets the CBN_SETFOCUS that taking the focus causes, so that later checks see only
        // what follows.
        forget();
    }
};

TEST_F(ComboBoxTest, TheFieldTakesTheFontsHeightAndTheRestIsTheDroppedList)
{
    HWND combo = makeCombo({"a"});
    int field = fieldHeight(combo);
    EXPECT_GE(field, lineHeight() + 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_LE(field, lineHeight() + 2 * GetSystemMetrics(SM_CYEDGE) + 6);
    EXPECT_GE(field, 20);  // an editor in a 20-pixel row can be moved to the row's height without losing its list
    RECT window = windowRect(combo);
    // Though created 120 pixels tall, the closed window is only as tall as the field; the 120
    // survive as the height of the dropped rectangle checked below.
    EXPECT_EQ(window.bottom - window.top, field);
    RECT drop = droppedRect(combo);
    EXPECT_EQ(drop.top, window.top);
    EXPECT_EQ(drop.bottom - drop.top, 120);
}

// A height above the field's sets a new total for field and list, while a height up to the field's
// leaves the total alone. The cases run as a sequence on one combo box: after field + 50 has set
// the total, field - 1 must still find field + 50, not the 120 from before.
TEST_F(ComboBoxTest, AMoveNoTallerThanTheFieldKeepsTheDroppedHeight)
{
    HWND combo = makeCombo({"a"});
    int field = fieldHeight(combo);
    struct Case {
        int height;
        int droppedTotal;  // field and dropped list together, afterwards
    } cases[] = {{20, 120}, {field, 120}, {5, 120}, {field + 50, field + 50}, {field - 1, field + 50}, {300, 300}};
    int x = 20;
    for (const Case& c : cases) {
        // Shifts the combo box in every round, so that the move itself is checked even where the
        // height has no effect.
        x += 5;
        MoveWindow(combo, x, 70, 150, c.height, TRUE);
        pump();
        RECT window = windowRect(combo);
        // MoveWindow takes the parent's client coordinates and GetWindowRect gives screen ones, so
        // the expected corner is converted.
        POINT origin{x, 70};
        ClientToScreen(parent(), &origin);
        EXPECT_EQ(window.left, origin.x) << c.height;
        EXPECT_EQ(window.top, origin.y) << c.height;
        EXPECT_EQ(window.right - window.left, 150) << c.height;
        EXPECT_EQ(window.bottom - window.top, field) << c.height;
        RECT drop = droppedRect(combo);
        EXPECT_EQ(drop.bottom - drop.top, c.droppedTotal) << c.height;
    }
}

// The search begins with the item after the start and looks at the start itself last. From 1,
// "true" finds the "TRUE" at 3; from 3 it wraps round to 1; a start of -1 begins with the first
// item. The whole text has to match, so neither "fals" nor "false " finds "false".
TEST_F(ComboBoxTest, FindExactIgnoresCaseSearchesAfterTheStartAndWraps)
{
    HWND combo = makeCombo({"", "true", "false", "TRUE"});
    struct Case {
        int start;
        const char* text;
        LRESULT expected;
    } cases[] = {
        {0, "true", 1}, {0, "TRUE", 1},      {1, "true", 3},
        {3, "tRuE", 1}, {-1, "false", 2},    {0, "", 0},  // the search comes back round to the start itself
        {2, "", 0},     {0, "fals", CB_ERR}, {0, "false ", CB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
            c.expected)
            << c.start << " '" << c.text << "'";
}

// Unlike the exact search, this one accepts a prefix in any case: "FA" selects "false", item 2. A
// selection made by message is not reported to the parent.
TEST_F(ComboBoxTest, SelectStringSelectsThePrefixMatchSilently)
{
    HWND combo = makeCombo({"", "true", "false"});
    forget();
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FA")), 2);
    EXPECT_EQ(selectedText(combo), "false");
    char text[16] = {};
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "false");
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("maybe")), CB_ERR);
    EXPECT_EQ(selectedText(combo), "false");  // no match keeps the selection
    EXPECT_TRUE(codes(combo).empty());
}

TEST_F(ComboBoxTest, ProgramSelectionIsNeverReportedAndNeverDropsTheList)
{
    HWND combo = makeCombo({"", "true", "false"});
    focus(combo);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(selectedText(combo), "false");
    // An index past the end answers CB_ERR and also clears the selection, whereas a failed
    // CB_SELECTSTRING keeps it.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(selection(combo), CB_ERR);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    pump();
    EXPECT_TRUE(codes(combo).empty());
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(droppedList(), nullptr);
}

TEST_F(ComboBoxTest, ResetAddAndTextsAnswerMisuseWithTheErrorValue)
{
    HWND combo = makeCombo({"x", "y"});
    EXPECT_EQ(SendMessage(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zeta")), 0);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha")), 1);  // unsorted: appended
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, 0), 2);                                  // a null text is empty
    // By now the list holds "zeta", "alpha" and an empty item, so 3 is the first index past the
    // end. Each case has one thing wrong, an index out of range or a null pointer, and must answer
    // CB_ERR.
    char buffer[8];
    struct Case {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    } cases[] = {
        {CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)},
        {CB_GETLBTEXT, 0, 0},
        {CB_GETLBTEXTLEN, 3, 0},
        {CB_GETITEMDATA, 3, 0},
        {CB_SETITEMDATA, static_cast<WPARAM>(-2), 1},
        {CB_DELETESTRING, 3, 0},
        {CB_GETDROPPEDCONTROLRECT, 0, 0},
        {CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMessage(combo, c.msg, c.wp, c.lp), CB_ERR) << std::hex << c.msg;
    // After all the refused calls item 1 is still "alpha"; the answer 5 is its length without the
    // terminator.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "alpha");
}

// The window text of a drop-down list is the selected item's text; a scroll
// bar asked for goes to the dropped list, not the field.
TEST_F(ComboBoxTest, TheWindowTextIsTheSelectionAndTheScrollBarIsTheLists)
{
    HWND combo = makeCombo({"one", "two"}, kChoiceStyle | WS_VSCROLL);
    EXPECT_EQ(GetWindowLong(combo, GWL_STYLE) & static_cast<LONG>(WS_VSCROLL), 0);
    // Filled beforehand, so that the empty result proves the closing zero was really written while
    // nothing is selected.
    char text[8] = "junk";
    EXPECT_EQ(GetWindowText(combo, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(GetWindowTextLength(combo), 3);
    EXPECT_EQ(GetWindowText(combo, text, sizeof text), 3);
    EXPECT_STREQ(text, "two");
    char small[3];
    EXPECT_EQ(GetWindowText(combo, small, sizeof small), 2);  // cut to the buffer, still ended
    EXPECT_STREQ(small, "tw");
}

// A buffer too short for the selected item takes whole characters only.
TEST_F(ComboBoxTest, AShortBufferNeverTakesHalfACharacter)
{
    HWND combo = makeCombo({"\xC3\xA9t\xC3\xA9"}, kChoiceStyle);  // "été"
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    // The text is 5 bytes: two for "é", one for "t" and two for "é". The room includes the
    // terminator, so room 2 leaves one byte, half a character, and nothing is copied. Room 5
    // leaves four, which hold "ét" and not the half that follows. The answer counts the bytes
    // copied.
    struct Case {
        WPARAM room;
        const char* expected;
    } cases[] = {{2, ""}, {3, "\xC3\xA9"}, {4, "\xC3\xA9t"}, {5, "\xC3\xA9t"}, {6, "\xC3\xA9t\xC3\xA9"}};
    for (const Case& c : cases) {
        char text[8] = "junk";
        const LRESULT copied = SendMessage(combo, WM_GETTEXT, c.room, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, c.expected) << c.room;
        EXPECT_EQ(copied, static_cast<LRESULT>(std::strlen(c.expected))) << c.room;
    }
}

// The sorted order is apple, fig, pear, so index 0 and index 2 no longer follow the order in which
// the items were added.
TEST_F(ComboBoxTest, SortedStyleSortsTheItems)
{
    HWND combo = makeCombo({"pear", "apple", "fig"}, kChoiceStyle | CBS_SORT);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(selectedText(combo), "apple");
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(selectedText(combo), "pear");
}

// Each row starts where the one before it ended: down to 1, down to 2, then Down again stays at 2.
// A key that leaves the selection where it was reports nothing, as with Up on the first item.
TEST_F(ComboBoxTest, KeysOnTheClosedFieldChangeTheSelectionAndReportIt)
{
    HWND combo = makeCombo({"", "true", "false"});
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    focus(combo);
    struct Case {
        int vk;
        int to;
        bool reported;
    } cases[] = {{VK_DOWN, 1, true}, {VK_DOWN, 2, true}, {VK_DOWN, 2, false}, {VK_HOME, 0, true},
                 {VK_UP, 0, false},  {VK_END, 2, true},  {VK_UP, 1, true}};
    for (const Case& c : cases) {
        forget();
        key(c.vk);
        EXPECT_EQ(selection(combo), c.to) << c.vk;
        EXPECT_EQ(codes(combo), c.reported ? std::vector<int>{CBN_SELCHANGE} : std::vector<int>{}) << c.vk;
        EXPECT_FALSE(dropped(combo));
    }
}

TEST_F(ComboBoxTest, AClickOnTheFieldDropsTheListAndAClickOnAnItemChoosesIt)
{
    HWND combo = makeCombo({"", "true", "false"});
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    clickAt(combo, POINT{20, 5});
    ASSERT_TRUE(dropped(combo));
    EXPECT_EQ(GetFocus(), combo);
    // The combo box holds the mouse capture while its list is open, which is how it learns of
    // clicks outside the list.
    EXPECT_EQ(GetCapture(), combo);
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);  // a top-level pop-up, owned
    // The owner is the combo box's parent window and not the combo box itself.
    EXPECT_EQ(GetWindow(list, GW_OWNER), parent());
    RECT listRect = windowRect(list);
    RECT field = windowRect(combo);
    EXPECT_EQ(listRect.top, field.bottom);
    EXPECT_EQ(listRect.left, field.left);
    EXPECT_EQ(listRect.right, field.right);
    // The total is 120 pixels and the field takes at least 20 of them, so at most 100 remain for
    // the list.
    EXPECT_LE(listRect.bottom - listRect.top, 100);
    EXPECT_EQ(codes(combo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
    forget();
    POINT item = center(list, ItemRect(list, 2));
    display().click(item.x, item.y);
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(droppedList(), nullptr);
    EXPECT_EQ(selectedText(combo), "false");
    // The order matters to a parent: the choice is confirmed, the list closes, and only then is
    // the changed selection reported.
    EXPECT_EQ(codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// The dropped list is framed by a 1-pixel black line, so that it stands out
// from the white cells below it.
// The dropped list is as tall as the combo box was made, less the field, for
// three items as for thirty: exactly with CBS_NOINTEGRALHEIGHT, else cut to
// whole items.
TEST_F(ComboBoxTest, TheDroppedListKeepsTheHeightGivenAtCreation)
{
    struct Case {
        DWORD style;
        int items;
    };
    const Case cases[] = {
        {kChoiceStyle, 1}, {kChoiceStyle, 3}, {kChoiceStyle, 30}, {CBS_DROPDOWNLIST, 3}, {CBS_DROPDOWNLIST, 30}};
    // The combo box is filled through pointers into these strings, so they are made once and kept
    // for all the rounds.
    const std::vector<std::string> names(30, "item");
    for (const Case& c : cases) {
        std::vector<const char*> items;
        for (int i = 0; i < c.items; ++i) items.push_back(names[static_cast<std::size_t>(i)].c_str());
        HWND combo = makeCombo(items, c.style);
        const int field = fieldHeight(combo);
        const int item = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
        const int border = 2 * GetSystemMetrics(SM_CYBORDER);
        const int given = 120 - field;  // made 120 pixels tall
        // Integer division drops the part of an item that does not fit. With 98 pixels given, a
        // border of 2 and items of 15, (98 - 2) / 15 is 6, so the list is 6 * 15 + 2 = 92 pixels
        // tall. The number of items plays no part.
        const int expected = (c.style & CBS_NOINTEGRALHEIGHT) ? given : (given - border) / item * item + border;
        clickAt(combo, POINT{20, 5});
        HWND list = droppedList();
        ASSERT_NE(list, nullptr);
        const RECT r = windowRect(list);
        EXPECT_EQ(r.bottom - r.top, expected) << c.items << " items, style " << std::hex << c.style;
        if (c.style == kChoiceStyle && c.items == 3) savePicture("combo_box_full_height", r);
        // Closes the list before the combo box is destroyed, so that the next round's search can
        // find only its own list.
        key(VK_ESCAPE);
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, TheDroppedListHasAOnePixelBlackFrame)
{
    HWND combo = makeCombo({"", "true", "false"});
    clickAt(combo, POINT{20, 5});
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    pump();
    const RECT r = windowRect(list);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    // The middle of each of the four sides. The right and bottom edges of a rectangle are
    // exclusive, so the last pixels in it are right - 1 and bottom - 1.
    const POINT frame[] = {{r.left, midY}, {r.right - 1, midY}, {midX, r.top}, {midX, r.bottom - 1}};
    for (const POINT& p : frame) EXPECT_EQ(display().screenPixel(p.x, p.y), 0x000000u) << p.x << "," << p.y;
    // Just inside, below the items: the list's white.
    EXPECT_EQ(display().screenPixel(r.left + 1, r.bottom - 2), 0xFFFFFFu);
    // Together with the check before it, this shows that the frame is exactly one pixel thick: the
    // next pixel inward is already white.
    EXPECT_EQ(display().screenPixel(r.right - 2, r.bottom - 2), 0xFFFFFFu);
    display().pressKey(VK_ESCAPE);
    pump();
}

TEST_F(ComboBoxTest, TheDroppedListScrollsWithItsBarAndStaysOpen)
{
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("item " + std::to_string(i));
    std::vector<const char*> items;
    // Taken only after names is complete, since adding to the vector can move its strings and
    // leave such pointers dangling.
    for (const std::string& n : names) items.push_back(n.c_str());
    HWND combo = makeCombo(items);
    clickAt(combo, POINT{20, 5});
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    RECT client;
    GetClientRect(list, &client);
    // The client area ends where the scroll bar begins, so half a bar's width to the right of it
    // is the middle of the bar, and 4 pixels above the bottom lies its down arrow.
    POINT downArrow = toScreen(list, POINT{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 4});
    // Keeps this click from pairing up with the one that opened the list as a double click.
    display().advanceTime(GetDoubleClickTime() + 1);
    display().click(downArrow.x, downArrow.y);
    pump();
    // One click on the arrow scrolls by one item and must not be taken for a choice, so the list
    // stays open.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_TRUE(dropped(combo));
    EXPECT_EQ(GetCapture(), combo);  // the mouse comes back to the combo box
    savePicture("combo_box_long_list", windowRect(list));
    key(VK_ESCAPE);
    EXPECT_FALSE(dropped(combo));
}

// The cases build on each other. The first starts at "true", tracks down to "false" and keeps it
// with Enter. The second opens on "false", tracks up to "true" and gives that up with Escape, so
// "false" is still selected and no CBN_SELCHANGE is sent.
TEST_F(ComboBoxTest, EnterKeepsTheTrackedItemEscapeRestores)
{
    HWND combo = makeCombo({"", "true", "false"});
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    focus(combo);
    struct Case {
        int openKey;  // with Alt when VK_MENU is given as the modifier
        bool alt;
        int closeKey;
        std::string chosen;
        std::vector<int> codes;
    } cases[] = {
        {VK_F4, false, VK_RETURN, "false", {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
        {VK_DOWN, true, VK_ESCAPE, "false", {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
    };
    for (const Case& c : cases) {
        forget();
        if (c.alt) {
            chord(VK_MENU, c.openKey);
        } else {
            key(c.openKey);
        }
        ASSERT_TRUE(dropped(combo));
        key(c.closeKey == VK_RETURN ? VK_DOWN : VK_UP);  // track another item
        key(c.closeKey);
        EXPECT_FALSE(dropped(combo));
        EXPECT_EQ(selectedText(combo), c.chosen);
        EXPECT_EQ(codes(combo), c.codes);
    }
}

TEST_F(ComboBoxTest, EnterAndEscapeBelongToTheDialogWhileTheListIsClosed)
{
    HWND combo = makeCombo({"a", "b"});
    LRESULT closed = SendMessage(combo, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(closed, static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
    const auto wants = [combo](int vk) {
        // Asks as a dialog does: the pending key message is passed along, and DLGC_WANTMESSAGE in
        // the answer means that the control wants that key for itself.
        MSG msg{combo, WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {}};
        return (SendMessage(combo, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTMESSAGE) != 0;
    };
    EXPECT_FALSE(wants(VK_RETURN));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // With the list open, Enter and Escape end the list. Were they not claimed, the dialog would
    // take them for its default button and for Cancel. Tab is left to the dialog even then.
    EXPECT_TRUE(wants(VK_RETURN));
    EXPECT_TRUE(wants(VK_ESCAPE));
    EXPECT_FALSE(wants(VK_TAB));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(wants(VK_ESCAPE));
}

TEST_F(ComboBoxTest, AClickOutsideClosesTheListAndLosingTheFocusIsReported)
{
    HWND combo = makeCombo({"", "true"});
    HWND other = create("Button", BS_PUSHBUTTON, RECT{300, 300, 380, 330}, 7, "other");
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    focus(combo);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    forget();
    // A spot on the parent clear of both controls. The click only cancels the list: no
    // CBN_KILLFOCUS is reported, since the focus moves only with the later click on the other
    // button.
    clickAt(parent(), POINT{500, 20});
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(selectedText(combo), "true");
    EXPECT_EQ(codes(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    forget();
    clickAt(other, POINT{10, 10});
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(codes(combo), std::vector<int>{CBN_KILLFOCUS});
}

TEST_F(ComboBoxTest, TheFocusedFieldShowsTheSelectionColourAndTheArrowButton)
{
    HWND combo = makeCombo({"", "true"});
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    RECT client;
    GetClientRect(combo, &client);
    // The middle of the arrow button, which lies just inside the sunken edge on the right and is
    // as wide as a scroll bar.
    int arrowX = client.right - GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL) / 2;
    int fieldX = client.right - GetSystemMetrics(SM_CXVSCROLL) - 8;  // past the text, before the button
    int midY = client.bottom / 2;
    pump();
    EXPECT_EQ(pixel(combo, fieldX, midY), SysRgb(COLOR_WINDOW));
    // Five pixels left of the middle and near the top, on the button's face and away from the
    // arrow drawn at its centre.
    EXPECT_EQ(pixel(combo, arrowX - 5, 4), SysRgb(COLOR_BTNFACE));
    EXPECT_EQ(pixel(combo, 0, 0), SysRgb(COLOR_3DSHADOW));  // the sunken edge
    focus(combo);
    EXPECT_EQ(pixel(combo, fieldX, midY), SysRgb(COLOR_HIGHLIGHT));
    savePicture("combo_box_focused", combo);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    RECT field = windowRect(combo);
    RECT dropped = windowRect(list);
    RECT all;
    // The list is a separate window below the field, so the picture needs the rectangle that
    // encloses both.
    UnionRect(&all, &field, &dropped);
    savePicture("combo_box_dropped", all);
}

}  // namespace

// Pop-up menus: their items and states, TrackPopupMenu's messages, keys,
// mouse, placement on the screen and look; and the WM_CONTEXTMENU that a
// right-click, Shift+F10 and the menu key ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/platform.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Shows a six-item pop-up menu on a headless display and checks what it returns, tells its owner
// and draws. TrackPopupMenu does not return until the menu ends, so a test hands its input and
// measurements to track() as steps, which the display runs while the menu is up; results go into
// locals that are checked after the call. A step sequence has to end the menu, by a choice, a
// dismissal or the loss of its owner. Item positions are worked out from the window that holds the
// mouse, so they can be asked for only inside a step. The last tests need no menu shown: they
// check the WM_CONTEXTMENU that the mouse and the keyboard give rise to.
enum : UINT { kUndo = 11, kCut = 12, kCopy = 13, kPaste = 14, kSelectAll = 15 };
// Colours are 0xRRGGBB, as CountIn takes them apart; kSelection is thus half-strength blue alone.
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kSelection = 0x000080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;

// The menu by position: 0 Undo, 1 the separator, 2 Cut (greyed), 3 Copy, 4 Paste (checked), 5
// Select All. It is built anew for each test, so a test may change its items. `child` has the
// focus and is the menu's owner, the window whose handler hears the menu messages.
class Menus : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top = testwin::TopLevel(RECT{100, 100, 500, 400});
        child = testwin::Child(top, RECT{10, 10, 210, 110});
        SetFocus(child);
        // Works off the messages of the setup, so that they do not turn up in a test's own counts.
        pump();
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, kUndo, "&Undo");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING | MF_GRAYED, kCut, "Cu&t");
        // The tab parts the item's name from its shortcut; the ampersand marks the mnemonic.
        AppendMenu(menu, MF_STRING, kCopy, "&Copy\tCtrl+C");
        AppendMenu(menu, MF_STRING | MF_CHECKED, kPaste, "&Paste");
        AppendMenu(menu, MF_STRING, kSelectAll, "Select &All");
    }
    void TearDown() override
    {
        // The menu is never attached to a window, so destroying the windows would not free it.
        DestroyMenu(menu);
        WindowTest::TearDown();
    }

    // The menu's window while it shows: it holds the mouse.
    static HWND menuWindow() { return GetCapture(); }
    // Means something only while the menu shows and holds the mouse.
    static RECT menuRect()
    {
        RECT r{};
        GetWindowRect(menuWindow(), &r);
        return r;
    }
    // The screen rectangle of item `index`: items are laid out top-down
    // inside a 3-pixel frame, the separator thinner than the rest.
    static RECT itemRect(int index)
    {
        const RECT m = menuRect();
        const int separator = 8;
        // The 6 is the frame above and below; the five ordinary items share what is left after the
        // separator. With a menu 114 pixels high an item gets (114 - 6 - 8) / 5 = 20, and item 3
        // starts at 3 + 20 + 8 + 20 = 51 below the top. This holds for the six items of SetUp
        // only: a test that appends one cannot use it.
        const int height = (m.bottom - m.top - 6 - separator) / 5;
        int top = m.top + 3;
        for (int i = 0; i < index; ++i) top += i == 1 ? separator : height;
        return RECT{m.left + 3, top, m.right - 3, top + (index == 1 ? separator : height)};
    }
    static POINT middleOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // Runs the menu at (200, 200); `steps` run one by one while it shows.
    UINT_PTR track(std::vector<std::function<void()>> steps, UINT flags = TPM_RETURNCMD, POINT at = POINT{200, 200})
    {
        // The steps are queued first, because the next call returns only once the menu has ended.
        for (auto& s : steps) display().addStep(s);
        // With TPM_RETURNCMD the result is the id chosen, or 0 for none; without it, it only tells
        // success, and the id goes to the owner as WM_COMMAND.
        return static_cast<UINT_PTR>(TrackPopupMenu(menu, flags, at.x, at.y, 0, child, nullptr));
    }
    std::function<void()> keys(std::vector<int> vks)
    {
        // The keys are copied into the step, which runs after this function has returned.
        return [this, vks] {
            for (int vk : vks) display().pressKey(vk);
        };
    }
    std::function<void()> clickOn(int index, display::MouseButton b = display::MouseButton::Left)
    {
        return [this, index, b] {
            // Worked out when the step runs: when it is built there is no menu on the screen to
            // measure.
            const POINT p = middleOf(itemRect(index));
            display().click(p.x, p.y, b);
        };
    }

    HWND top = nullptr;
    HWND child = nullptr;
    HMENU menu = nullptr;
};

TEST_F(Menus, ItemsKeepTheirIdsTextsAndStates)
{
    EXPECT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    EXPECT_EQ(GetMenuItemID(menu, 0), kUndo);
    EXPECT_EQ(GetMenuItemID(menu, 1), 0u);  // a separator
    // Position 6 is one past the last item.
    EXPECT_EQ(GetMenuItemID(menu, 6), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(menu, kCut, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, kPaste, MF_BYCOMMAND), MF_CHECKED);
    char text[32];
    // Five characters of "&Copy", the tab and six of "Ctrl+C" make 12: the text comes back raw,
    // ampersand included.
    EXPECT_EQ(GetMenuString(menu, kCopy, text, sizeof text, MF_BYCOMMAND), 12);
    EXPECT_STREQ(text, "&Copy\tCtrl+C");
    // A buffer of 4 takes three characters and the terminating zero; the result counts what was
    // copied, not the whole text.
    EXPECT_EQ(GetMenuString(menu, 5, text, 4, MF_BYPOSITION), 3);
    EXPECT_STREQ(text, "Sel");

    EXPECT_EQ(EnableMenuItem(menu, kCut, MF_ENABLED), MF_GRAYED);  // the old state
    // Position 0 and the id kUndo reach the same item, as the state read back next shows.
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, kUndo, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(CheckMenuItem(menu, kPaste, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, kPaste, MF_BYCOMMAND), 0u);
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), static_cast<UINT>(-1));

    HMENU gone = CreatePopupMenu();
    EXPECT_NE(gone, menu);
    EXPECT_TRUE(DestroyMenu(gone));
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_FALSE(DestroyMenu(gone));
    EXPECT_FALSE(AppendMenu(gone, MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuItemCount(gone), -1);
    EXPECT_FALSE(TrackPopupMenu(gone, TPM_RETURNCMD, 0, 0, 0, top, nullptr));
    // A stale handle must not come to mean a newer menu.
    EXPECT_EQ(CreatePopupMenu() == gone, false) << "a handle is never given twice";
}

TEST_F(Menus, KeysMoveOverTheItemsAndChooseOrDismiss)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        UINT_PTR chosen;
    };
    const Case cases[] = {
        {"Down takes the first", {VK_DOWN, VK_RETURN}, kUndo},
        {"the separator is passed over, a disabled item is not", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kCopy},
        {"Up takes the last", {VK_UP, VK_RETURN}, kSelectAll},
        {"round the end", {VK_UP, VK_DOWN, VK_RETURN}, kUndo},
        {"End takes the last", {VK_DOWN, VK_END, VK_UP, VK_RETURN}, kPaste},
        {"Home takes the first", {VK_UP, VK_HOME, VK_RETURN}, kUndo},
        {"Enter with nothing highlighted dismisses", {VK_RETURN}, 0},
        {"Escape dismisses", {VK_DOWN, VK_ESCAPE}, 0},
        {"F10 dismisses", {VK_F10}, 0},
        {"a disabled item is not chosen", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
    };
    // In the second case three Downs stop at Undo, Cut and Copy: the separator is skipped, greyed
    // Cut is a stop. In the last case Enter on Cut does nothing, so the menu needs the Escape to
    // end; without it the call would not return.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(track({keys(c.keys)}), c.chosen);
        // The mouse must be given up whichever way the menu ended.
        EXPECT_FALSE(GetCapture());
    }
    // Alt and a letter: the mnemonic, with no text typed.
    EXPECT_EQ(track({[this] {
                  // The letter comes as a key press with Alt down, not through typeText, so the
                  // menu has to find the mnemonic from the key itself.
                  display().keyDown(VK_MENU);
                  display().pressKey('A');
                  display().keyUp(VK_MENU);
              }}),
              kSelectAll);
}

TEST_F(Menus, TypedMnemonicsChooseTheirItem)
{
    struct Case {
        std::string typed;
        UINT_PTR chosen;
    };
    // "t" is the mnemonic of the disabled Cut: it is highlighted, not chosen.
    const Case cases[] = {{"c", kCopy}, {"P", kPaste}, {"u", kUndo}, {"x", 0}, {"t", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Capturing `c` by reference is fine here: the step runs inside track(), within the same
        // turn of the loop.
        std::vector<std::function<void()>> steps{[&] { display().typeText(c.typed); }};
        // A letter that chooses nothing does not end the menu, so these cases must dismiss it
        // themselves.
        if (!c.chosen) steps.push_back(keys({VK_ESCAPE}));  // the menu is still there
        EXPECT_EQ(track(steps), c.chosen);
    }
    // Items that share a mnemonic are stepped through; Enter takes the one reached.
    AppendMenu(menu, MF_STRING, 16, "&Close");
    // The first "c" highlights Copy, the second moves on to Close, and Enter returns its id, 16.
    // The item is added after the loop above, where a single "c" has to choose Copy at once.
    EXPECT_EQ(track({[&] {
                  display().typeText("cc");
                  display().pressKey(VK_RETURN);
              }}),
              16u);
}

TEST_F(Menus, TheChoiceIsPostedToTheOwnerAfterTheMenuEnds)
{
    std::vector<UINT> order;
    testwin::SetHandler(child, [&](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_ENTERMENULOOP || m == WM_INITMENU || m == WM_EXITMENULOOP || m == WM_COMMAND) order.push_back(m);
        if (m == WM_INITMENUPOPUP) {
            order.push_back(m);
            EXPECT_EQ(reinterpret_cast<HMENU>(wp), menu);
            EXPECT_EQ(lp, 0);
            EXPECT_FALSE(GetCapture()) << "the menu shows only after WM_INITMENUPOPUP";
            // Cut starts greyed; enabling it here must take effect before the menu shows, since
            // the keys below choose it.
            EnableMenuItem(menu, kCut, MF_ENABLED);  // the owner sets the items' states here
        }
        if (m == WM_COMMAND) {
            EXPECT_EQ(wp, static_cast<WPARAM>(kCut));
        }
        return std::nullopt;
    });
    // No TPM_RETURNCMD, so the result says only that the call worked. Two Downs go from Undo over
    // the separator to Cut.
    EXPECT_TRUE(track({keys({VK_DOWN, VK_DOWN, VK_RETURN})}, TPM_LEFTALIGN));
    // WM_COMMAND is absent at this point: it is posted, not sent, and waits in the queue until
    // pump() fetches it.
    EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    pump();
    EXPECT_EQ(order.back(), static_cast<UINT>(WM_COMMAND));

    order.clear();
    // Undo is chosen, but with TPM_NONOTIFY the owner gets no WM_COMMAND for it, not even after
    // the queue is worked off.
    EXPECT_TRUE(track({keys({VK_DOWN, VK_RETURN})}, TPM_NONOTIFY));
    pump();
    EXPECT_EQ(std::count(order.begin(), order.end(), static_cast<UINT>(WM_COMMAND)), 0);
}

// The owner hears each item the highlight moves onto, with its state, and
// the menu's end: the pop-up gone, then the close, then the loop's end.
TEST_F(Menus, TheOwnerHearsTheSelectionMoveAndTheMenuClose)
{
    // One message in a form that can be compared. For WM_UNINITMENUPOPUP `item` is not an id: it
    // is 1 when wParam held the handle of the test's menu, 0 otherwise.
    struct Heard {
        UINT message;
        UINT item;
        UINT flags;
        LPARAM menu;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    testwin::SetHandler(child, [&](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        // WM_MENUSELECT packs the item into the low word of wParam and its flags into the high
        // word; lParam is the menu.
        if (m == WM_MENUSELECT) heard.push_back({m, LOWORD(wp), HIWORD(wp), lp});
        if (m == WM_UNINITMENUPOPUP)
            heard.push_back({m, static_cast<UINT>(wp == reinterpret_cast<WPARAM>(menu)), 0, lp});
        if (m == WM_EXITMENULOOP) heard.push_back({m, 0, 0, 0});
        return std::nullopt;
    });
    const auto m = reinterpret_cast<LPARAM>(menu);
    // What each case must finish with, however the menu ended. The WM_MENUSELECT with flags 0xFFFF
    // and a null menu is the one that says the menu has closed.
    const std::vector<Heard> end{
        {WM_UNINITMENUPOPUP, 1, 0, 0}, {WM_MENUSELECT, 0, 0xFFFF, 0}, {WM_EXITMENULOOP, 0, 0, 0}};
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        std::vector<Heard> selected;
    };
    const std::vector<Case> cases{
        {"Down over a separator and a greyed item, then Escape",
         {keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_ESCAPE})},
         {{WM_MENUSELECT, kUndo, MF_HILITE, m},
          {WM_MENUSELECT, kCut, MF_HILITE | MF_GRAYED, m},
          {WM_MENUSELECT, kCopy, MF_HILITE, m}}},
        {"Up from no highlight, onto a checked item, then Enter",
         {keys({VK_UP, VK_UP, VK_RETURN})},
         {{WM_MENUSELECT, kSelectAll, MF_HILITE, m}, {WM_MENUSELECT, kPaste, MF_HILITE | MF_CHECKED, m}}},
        {"a mnemonic highlights and chooses",
         {[&] { display().typeText("p"); }},
         {{WM_MENUSELECT, kPaste, MF_HILITE | MF_CHECKED, m}}},
        {"the mouse, then onto the separator (nothing), then away",
         {[&] {
              const POINT p = middleOf(itemRect(0));
              display().moveMouse(p.x, p.y);
          },
          [&] {
              // The separator cannot be highlighted, so the expected list has no entry for this
              // move.
              const POINT p = middleOf(itemRect(1));
              display().moveMouse(p.x, p.y);
          },
          keys({VK_ESCAPE})},
         {{WM_MENUSELECT, kUndo, MF_HILITE | MF_MOUSESELECT, m}}},
        {"dismissed at once: only the close", {keys({VK_ESCAPE})}, {}},
    };
    for (const Case& c : cases) {
        // The handler stays in place for all cases and appends to the same vector.
        heard.clear();
        track(c.steps);
        std::vector<Heard> expected = c.selected;
        expected.insert(expected.end(), end.begin(), end.end());
        EXPECT_EQ(heard, expected) << c.name;
    }
}

TEST_F(Menus, TheFocusAndTheActivationStayWhereTheyWere)
{
    // The spy watches these two windows only, so the menu window's own messages stay out of it.
    MessageSpy spy{child, top};
    HWND focusWhileShown = nullptr;
    HWND activeWhileShown = nullptr;
    // Focus and activation have to be read while the menu is up; after track() they would not show
    // a change that was undone at the end.
    track({[&] {
        focusWhileShown = GetFocus();
        activeWhileShown = GetActiveWindow();
        display().pressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(focusWhileShown, child);
    EXPECT_EQ(activeWhileShown, top);
    EXPECT_EQ(spy.count(child, WM_KILLFOCUS), 0);
    EXPECT_EQ(spy.count(top, WM_ACTIVATE), 0);
    EXPECT_EQ(spy.count(child, WM_KEYDOWN), 0) << "a key for the menu reached the focus";
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(Menus, TheMouseChoosesAnEnabledItem)
{
    EXPECT_EQ(track({clickOn(3)}), kCopy);
    // The first click must leave the menu up, or the second would have nothing to choose: Paste as
    // the result proves both.
    EXPECT_EQ(track({clickOn(2), clickOn(4)}), kPaste) << "a click on a disabled item leaves the menu open";
    EXPECT_EQ(track({clickOn(1), clickOn(0)}), kUndo) << "a click on the separator leaves the menu open";
    // The right button chooses only when asked for.
    EXPECT_EQ(track({clickOn(5, display::MouseButton::Right)}, TPM_RETURNCMD | TPM_RIGHTBUTTON), kSelectAll);
    // Without TPM_RIGHTBUTTON the right click chooses nothing and the menu stays, so Escape is
    // needed to end it.
    EXPECT_EQ(track({clickOn(5, display::MouseButton::Right), keys({VK_ESCAPE})}), 0u);
}

TEST_F(Menus, AClickOutsideDismissesTheMenuAndReachesNoWindow)
{
    MessageSpy spy{child, top};
    const POINT inChild = testwin::ScreenPoint(child, 5, 5);
    // A full click, press and release: the press ends the menu, and the release then comes when no
    // menu is there to take it.
    EXPECT_EQ(track({[&] { display().click(inChild.x, inChild.y); }}, TPM_RETURNCMD, POINT{600, 300}), 0u);
    // Had part of the click been passed on to the windows, it would arrive here and be counted
    // below.
    pump();
    EXPECT_EQ(spy.count(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(spy.count(child, WM_LBUTTONUP), 0) << "the release of the dismissing click came through";
    display().click(inChild.x, inChild.y);
    pump();
    EXPECT_EQ(spy.count(child, WM_LBUTTONDOWN), 1) << "the mouse is back for the windows";
}

// A real display sends the release of a press outside the program's
// windows only while the program holds the mouse: it stays held, with the
// menu gone, until the release has come. A press that comes first means the
// release was lost: it ends the wait and reaches its window.
TEST_F(Menus, TheMouseStaysHeldUntilTheReleaseOfThePressThatDismissedTheMenu)
{
    MessageSpy spy{child, top};
    // Presses at (20, 20), outside the menu and both windows, and leaves the button down, so the
    // release is still owed when track() returns.
    const auto pressOutside = [&] {
        display().moveMouse(20, 20);
        display().pressButton();
    };
    EXPECT_EQ(track({pressOutside}), 0u);
    // Two holds are checked: the display's own, which brings in input from outside the windows,
    // and the one GetCapture reports, which has passed from the menu to its owner.
    EXPECT_TRUE(display().mouseCaptured()) << "the release outside the windows would be lost";
    EXPECT_EQ(GetCapture(), child);
    const POINT inChild = testwin::ScreenPoint(child, 5, 5);
    // The move and the release both happen over the child, yet it hears neither: the release is
    // used up to end the wait.
    display().moveMouse(inChild.x, inChild.y);
    display().releaseButton();
    pump();
    EXPECT_EQ(spy.count(child, WM_MOUSEMOVE) + spy.count(child, WM_LBUTTONUP), 0)
        << "the mouse came through before the release";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(display().mouseCaptured());

    // The same start again, but now a press comes where the release was due. It must not be
    // swallowed along with the wait.
    EXPECT_EQ(track({pressOutside}), 0u);
    display().moveMouse(inChild.x, inChild.y);
    display().pressButton();  // the release before it never came
    display().releaseButton();
    pump();
    EXPECT_EQ(spy.count(child, WM_LBUTTONDOWN), 1) << "the press after a lost release did not reach its window";
    // The spy has counted since the start of the test, so 1 also confirms that the first round's
    // release did not reach the child.
    EXPECT_EQ(spy.count(child, WM_LBUTTONUP), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A click on another program takes the keyboard from the desktop's side:
// the program is no longer active, and its menu ends.
TEST_F(Menus, TheKeyboardGoingToAnotherProgramEndsTheMenu)
{
    // If the menu outlived the loss of the keyboard, Down and Enter would choose Undo and the
    // result would be 11, not 0.
    EXPECT_EQ(track({[&] { display().focusAway(user::DesktopWindowOf(top)); }, keys({VK_DOWN, VK_RETURN})}), 0u)
        << "the menu was still there for the keys";
    pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Menus, ThePointerHighlightsTheItemUnderIt)
{
    // Zero is neither kSelection nor kFace, so a sample that was never taken fails the checks
    // below.
    std::uint32_t undoRow = 0, separatorRow = 0, outside = 0;
    track({[&] {
               const POINT p = middleOf(itemRect(0));
               display().moveMouse(p.x, p.y);
           },
           [&] {
               // Read one step after the move, not in the same one. The spot is 4 pixels in from
               // the row's right edge, to the right of the short text, where the row's background
               // shows.
               undoRow = display().screenPixel(itemRect(0).right - 4, middleOf(itemRect(0)).y);
               const POINT p = middleOf(itemRect(1));
               display().moveMouse(p.x, p.y);
           },
           [&] {
               // Still the Undo row: moving onto the separator must take the highlight off it.
               separatorRow = display().screenPixel(itemRect(0).right - 4, middleOf(itemRect(0)).y);
               display().moveMouse(20, 20);
           },
           [&] {
               outside = display().screenPixel(itemRect(0).right - 4, middleOf(itemRect(0)).y);
               // Enter ends the menu whether or not an item is highlighted.
               display().pressKey(VK_RETURN);
           }});
    EXPECT_EQ(undoRow, kSelection);
    EXPECT_EQ(separatorRow, kFace);
    EXPECT_EQ(outside, kFace);
}

TEST_F(Menus, TheMenuIsPlacedAsAskedAndKeptInsideTheWorkArea)
{
    // The headless work area: the screen less a 28-pixel bar at the bottom.
    const RECT work{0, 0, 1024, 740};
    // The menu's size depends on its text, so it is measured once and the expected corners are
    // worked out from it.
    RECT size{};
    track({[&] {
        size = menuRect();
        display().pressKey(VK_ESCAPE);
    }});
    const int w = size.right - size.left;
    const int h = size.bottom - size.top;
    // The cases below rely on a menu of some size: at (1000, 730) it must be too wide for the 24
    // pixels on the right and too high for the 10 below.
    ASSERT_GT(w, 60);
    ASSERT_GT(h, 5 * 12);
    struct Case {
        const char* name;
        POINT at;
        UINT flags;
        POINT topLeft;
    };
    const Case cases[] = {
        {"left and top", {200, 200}, TPM_LEFTALIGN | TPM_TOPALIGN, {200, 200}},
        {"right and bottom", {400, 500}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {400 - w, 500 - h}},
        {"centred", {400, 300}, TPM_CENTERALIGN | TPM_VCENTERALIGN, {400 - w / 2, 300 - h / 2}},
        {"no room right or below: turned to the other side", {1000, 730}, 0, {1000 - w, 730 - h}},
        {"no room left or above: turned", {10, 10}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {10, 10}},
        {"off the screen: kept inside", {3000, 3000}, 0, {work.right - w, work.bottom - h}},
    };
    // For a menu 120 wide, right alignment at x = 400 expects its left edge at 280, centring
    // expects 340. At (3000, 3000) turning to the other side gives 2880, which is still off the
    // screen, so the menu is pushed back to 1024 - 120 = 904.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT got{};
        track({[&] {
                  got = menuRect();
                  display().pressKey(VK_ESCAPE);
              }},
              TPM_RETURNCMD | c.flags, c.at);
        EXPECT_EQ(got.left, c.topLeft.x);
        EXPECT_EQ(got.top, c.topLeft.y);
        // Moving the menu inside the work area must not shrink it.
        EXPECT_EQ(got.right - got.left, w);
        EXPECT_EQ(got.bottom - got.top, h);
    }
}

// Pixels of `r` whose every channel lies in [low, high]: text is smoothed,
// so its colours are told apart by ranges.
int CountIn(display::HeadlessDisplay& d, const RECT& r, int low, int high)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t p = d.screenPixel(x, y);
            const int c[] = {static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
            // Adds 1 only if red, green and blue all lie in the range. For 0x70 to 0xA0, kGrey
            // counts, but kSelection does not: its blue fits while its red and green are 0. The
            // face colour, 0xC0 in each channel, lies between the two ranges used below and counts
            // in neither.
            n += std::all_of(std::begin(c), std::end(c), [&](int v) { return v >= low && v <= high; });
        }
    return n;
}
// Counts one exact colour, which suits flat fills; smoothed text needs the range version above.
int CountIn(display::HeadlessDisplay& d, const RECT& r, std::uint32_t colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += d.screenPixel(x, y) == colour;
    return n;
}

TEST_F(Menus, TheClassicLook)
{
    RECT m{};
    RECT rows[6];
    std::vector<std::uint32_t> frame;
    int greyInCut = 0, whiteInCut = 0, whiteInUndo = 0, darkInPasteCheck = 0, darkInCopyCheck = 0;
    int highlightedInCopy = 0, whiteTextInCopy = 0, faceInCopy = 0;
    std::uint32_t separatorTop = 0, separatorBelow = 0;
    // Three Downs leave the highlight on Copy, so that one picture has a plain, a greyed, a
    // checked and a highlighted item. Everything is measured in this step, while the menu is on
    // the screen.
    track({keys({VK_DOWN, VK_DOWN, VK_DOWN}), [&] {
               m = menuRect();
               // The picture is for looking at, with a margin of 4 pixels round the menu; nothing
               // compares it.
               display().savePng(::testing::TempDir() + "menu.png",
                                 RECT{m.left - 4, m.top - 4, m.right + 4, m.bottom + 4});
               for (int i = 0; i < 6; ++i) rows[i] = itemRect(i);
               // The raised edge: light outside and white inside at the top left, black outside and grey inside at the bottom right.
               frame = {display().screenPixel(m.left, m.top + 10), display().screenPixel(m.left + 1, m.top + 10),
                        display().screenPixel(m.right - 1, m.top + 10), display().screenPixel(m.right - 2, m.top + 10),
                        display().screenPixel(m.left + 2, m.top + 10)};
               // Leaves out the first 18 pixels of the row, the column of the check mark, so that
               // only the text is counted.
               const RECT cutText{rows[2].left + 18, rows[2].top, rows[2].right, rows[2].bottom};
               greyInCut = CountIn(display(), cutText, 0x70, 0xA0);
               whiteInCut = CountIn(display(), cutText, 0xD0, 0xFF);
               whiteInUndo =
                   CountIn(display(), RECT{rows[0].left + 18, rows[0].top, rows[0].right, rows[0].bottom}, 0xD0, 0xFF);
               // Counts pure black in that 18-pixel column only.
               const auto dark = [&](const RECT& r) {
                   int n = 0;
                   for (int y = r.top; y < r.bottom; ++y)
                       for (int x = r.left; x < r.left + 18; ++x) n += display().screenPixel(x, y) == 0x000000;
                   return n;
               };
               darkInPasteCheck = dark(rows[4]);
               darkInCopyCheck = dark(rows[3]);
               highlightedInCopy = CountIn(display(), rows[3], kSelection);
               whiteTextInCopy = CountIn(display(), rows[3], 0xD0, 0xFF);
               faceInCopy = CountIn(display(), rows[3], kFace);
               const int x = middleOf(rows[1]).x;
               // Goes down the middle of the separator's row to the first grey pixel and takes the
               // one below it. If there is no grey, both values stay 0 and the checks fail.
               for (int y = rows[1].top; y < rows[1].bottom; ++y)
                   if (display().screenPixel(x, y) == kGrey) {
                       separatorTop = kGrey;
                       separatorBelow = display().screenPixel(x, y + 1);
                       break;
                   }
               display().pressKey(VK_ESCAPE);
           }});
    // In the order sampled: outer and inner left edge, outer and inner right edge, then the pixel
    // just inside the left edge, which has the face colour again.
    EXPECT_EQ(frame, (std::vector<std::uint32_t>{kFace, kWhite, 0x000000, kGrey, kFace}));
    EXPECT_GT(greyInCut, 10) << "a disabled item is grey";
    EXPECT_GT(whiteInCut, 10) << "with a white copy under it: etched";
    EXPECT_EQ(whiteInUndo, 0) << "an enabled item is drawn once, in black";
    EXPECT_EQ(darkInPasteCheck, 21) << "the check mark: seven columns of three";
    EXPECT_EQ(darkInCopyCheck, 0);
    // Text and its smoothed edges take some of the row, so the selection colour is asked to fill
    // only more than half of it.
    const int area = (rows[3].right - rows[3].left) * (rows[3].bottom - rows[3].top);
    EXPECT_GT(highlightedInCopy, area / 2) << "the highlighted item: white on the selection colour";
    EXPECT_GT(whiteTextInCopy, 10);
    EXPECT_EQ(faceInCopy, 0) << "the highlight fills the item's whole row";
    EXPECT_EQ(separatorTop, kGrey);
    EXPECT_EQ(separatorBelow, kWhite) << "the separator is an etched line";
}

TEST_F(Menus, OneMenuAtATimeAndEndMenuDismissesIt)
{
    // TRUE at first, so that FALSE at the end shows the second call was made and refused.
    BOOL second = TRUE;
    EXPECT_EQ(track({[&] {
                  // Runs inside the first menu's loop; a second menu here would have no steps of
                  // its own to end it.
                  second = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, top, nullptr);
                  EXPECT_TRUE(EndMenu());
              }}),
              0u);
    EXPECT_FALSE(second);
    EXPECT_FALSE(EndMenu()) << "no menu left to end";
}

TEST_F(Menus, AQuitRequestEndsTheMenuAndReachesTheLoopOutside)
{
    // The quit request arrives in the menu's own loop, which must end the menu and still leave
    // WM_QUIT for the caller's loop.
    EXPECT_EQ(track({[] { PostQuitMessage(3); }}), 0u);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    // The exit code given to PostQuitMessage travels in wParam.
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Menus, AnOwnerDestroyedWhileTheMenuShowsEndsIt)
{
    // The owner is `child`, which goes when its parent `top` is destroyed.
    EXPECT_FALSE(track({[&] { DestroyWindow(top); }}));
    EXPECT_FALSE(GetCapture());
}

TEST_F(Menus, AMenuTheOwnerDestroysWhileItIsPreparedDoesNotShow)
{
    // A menu of its own, because the handler destroys it; the fixture's menu is left for TearDown.
    HMENU spare = CreatePopupMenu();
    AppendMenu(spare, MF_STRING, 1, "One");
    int exits = 0;
    testwin::SetHandler(child, [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITMENUPOPUP) DestroyMenu(reinterpret_cast<HMENU>(wp));
        if (m == WM_EXITMENULOOP) ++exits;
        return std::nullopt;
    });
    // No steps are queued: if the menu did show, nothing would dismiss it.
    EXPECT_FALSE(TrackPopupMenu(spare, TPM_RETURNCMD, 200, 200, 0, child, nullptr));
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(exits, 1) << "the loop's end is told as its start was";
}

// ---- asking for a context menu ---------------------------------------------

class ContextMenu : public Menus {};

TEST_F(ContextMenu, ARightClickAsksTheWindowThenItsParent)
{
    MessageSpy spy{child, top};
    const POINT p = testwin::ScreenPoint(child, 30, 40);
    display().click(p.x, p.y, display::MouseButton::Right);
    pump();
    // The child does not answer WM_CONTEXTMENU, so the default handling hands it on to the parent.
    ASSERT_TRUE(spy.sawInOrder({{child, WM_RBUTTONUP}, {child, WM_CONTEXTMENU}, {top, WM_CONTEXTMENU}}));
    for (const SpiedMessage& m : spy.messages())
        if (m.message == WM_CONTEXTMENU) {
            // The message keeps its parameters on the way up: `top` too is told of the child, and
            // the point stays in screen coordinates.
            EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(child)) << "the window clicked, for each";
            EXPECT_EQ(GET_X_LPARAM(m.lParam), p.x);
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), p.y);
        }
}

TEST_F(ContextMenu, ShiftF10AndTheMenuKeyAskFromTheKeyboard)
{
    struct Case {
        const char* name;
        std::function<void(display::HeadlessDisplay&)> press;
    };
    const Case cases[] = {
        {"Shift+F10",
         [](display::HeadlessDisplay& d) {
             d.keyDown(VK_SHIFT);
             d.pressKey(VK_F10);
             d.keyUp(VK_SHIFT);
         }},
        {"the menu key", [](display::HeadlessDisplay& d) { d.pressKey(VK_APPS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case, so the count starts from nothing.
        MessageSpy spy{child};
        c.press(display());
        pump();
        ASSERT_EQ(spy.count(child, WM_CONTEXTMENU), 1);
        // find() gives a place in messages(); the assertion above makes sure there is one to
        // dereference.
        const SpiedMessage& m = spy.messages()[*spy.find(child, WM_CONTEXTMENU)];
        EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(child));
        // A request from the keyboard has no pointer position and carries -1, -1 instead. The
        // macros extend the sign of each 16-bit half, so 0xFFFF reads as -1.
        EXPECT_EQ(GET_X_LPARAM(m.lParam), -1);
        EXPECT_EQ(GET_Y_LPARAM(m.lParam), -1);
    }
    MessageSpy spy{child};
    display().pressKey(VK_F10);  // F10 alone asks for nothing
    pump();
    EXPECT_EQ(spy.count(child, WM_CONTEXTMENU), 0);
}

}  // namespace

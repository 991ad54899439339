// Input routing: focus, capture, confinement, disabled windows, activation on
// click, double-clicks and the cursor.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// A top-level window with two 100 by 100 children side by side, 40 pixels apart. Input goes in
// through the display in screen coordinates and comes out as messages once pumped.
class Input : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top = testwin::TopLevel(RECT{100, 100, 400, 300});
        left = testwin::Child(top, RECT{10, 10, 110, 110}, 1);
        right = testwin::Child(top, RECT{150, 10, 250, 110}, 2);
        pump();
    }
    // The display takes screen coordinates while the tests think in client ones; this converts
    // between them.
    POINT at(HWND h, int x, int y) const { return testwin::ScreenPoint(h, x, y); }
    // The display merely queues the click; the window receives it during pump, so the messages can
    // be checked on return.
    void clickOn(HWND h, int x, int y)
    {
        POINT p = at(h, x, y);
        display().click(p.x, p.y);
        pump();
    }

    HWND top = nullptr, left = nullptr, right = nullptr;
};

TEST_F(Input, FocusChangeKillsTheOldBeforeSettingTheNew)
{
    SetFocus(left);
    // Set up after the first SetFocus, so exactly the two messages of the change are recorded.
    // They are checked without pumping, as SetFocus sends them directly.
    MessageSpy spy{left, right};
    EXPECT_EQ(SetFocus(right), left);
    ASSERT_EQ(spy.messages().size(), 2u);
    EXPECT_EQ(spy.messages()[0].hwnd, left);
    EXPECT_EQ(spy.messages()[0].message, WM_KILLFOCUS);
    // Each message names the other party: the loser is told who gains the focus, the winner who
    // lost it.
    EXPECT_EQ(spy.messages()[0].wParam, reinterpret_cast<WPARAM>(right));
    EXPECT_EQ(spy.messages()[1].hwnd, right);
    EXPECT_EQ(spy.messages()[1].message, WM_SETFOCUS);
    EXPECT_EQ(spy.messages()[1].wParam, reinterpret_cast<WPARAM>(left));
    EXPECT_EQ(GetFocus(), right);
}

TEST_F(Input, LoserThatHidesItselfDoesNotMoveTheFocusAgain)
{
    SetFocus(left);
    // Hiding the focused window hands the focus to its parent, as the next test shows. Here `left`
    // hides while it is being told of its loss, and that must not pull the focus from `right` to
    // `top`.
    testwin::SetHandler(left, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KILLFOCUS) ShowWindow(h, SW_HIDE);
        return std::nullopt;
    });
    SetFocus(right);
    EXPECT_EQ(GetFocus(), right);
    EXPECT_FALSE(IsWindowVisible(left));
}

TEST_F(Input, HidingOrDestroyingTheFocusMovesItOut)
{
    SetFocus(left);
    ShowWindow(left, SW_HIDE);
    // Whether the child is hidden or destroyed, the focus goes to its parent and not to the
    // sibling.
    EXPECT_EQ(GetFocus(), top);
    SetFocus(right);
    DestroyWindow(right);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(Input, KeysAndTextGoToTheFocus)
{
    SetFocus(right);
    MessageSpy spy{left, right};
    display().pressKey('A');
    // Two characters in three UTF-8 bytes give two WM_CHAR messages, the second with the code
    // point 0xE9. Pressing 'A' above adds no character of its own; that comes with the text.
    display().typeText("aé");
    display().pressKey(VK_RETURN);
    pump();
    EXPECT_EQ(spy.count(left, WM_KEYDOWN), 0);
    // Return needs no typed text: its character comes between its own key down and key up.
    EXPECT_TRUE(spy.sawInOrder(right, {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    std::vector<WPARAM> chars;
    for (const SpiedMessage& m : spy.messages())
        if (m.message == WM_CHAR) chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0xE9, '\r'}));
}

// Typed text is decoded as strictly as drawn text: an overlong form, a
// surrogate or a cut sequence gives one U+FFFD per byte, never a character.
TEST_F(Input, TypedBytesThatAreNoCharacterArriveAsReplacementCharacters)
{
    SetFocus(right);
    MessageSpy spy{right};
    // In order: an overlong slash, the surrogate D800, a value past 10FFFF, and a three-byte form
    // cut short by the `z`. The last four bytes are valid and encode U+1D11E.
    display().typeText("\xC0\xAF"
                       "\xED\xA0\x80"
                       "\xF4\x90\x80\x80"
                       "\xE2\x82"
                       "z\xF0\x9D\x84\x9E");
    pump();
    std::vector<WPARAM> chars;
    for (const SpiedMessage& m : spy.messages())
        if (m.message == WM_CHAR) chars.push_back(m.wParam);
    // Two, three, four and two bad bytes make eleven replacement characters.
    std::vector<WPARAM> expected(2 + 3 + 4 + 2, 0xFFFD);
    expected.push_back('z');
    // A character beyond 16 bits arrives whole in one WM_CHAR, not as a surrogate pair.
    expected.push_back(0x1D11E);
    EXPECT_EQ(chars, expected);
}

TEST_F(Input, ClickGoesToTheWindowUnderThePointerWithClientCoordinates)
{
    MessageSpy spy{left, right, top};
    clickOn(left, 30, 40);
    auto down = spy.find(left, WM_LBUTTONDOWN);
    ASSERT_TRUE(down);
    // The click went out in screen coordinates, so getting 30, 40 back shows that they were made
    // relative to the child.
    EXPECT_EQ(GET_X_LPARAM(spy.messages()[*down].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(spy.messages()[*down].lParam), 40);
    // The button that goes down already counts as held in its own message.
    EXPECT_EQ(spy.messages()[*down].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_TRUE(spy.sawInOrder(left, {WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(spy.count(right, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(spy.count(top, WM_LBUTTONDOWN), 0);
}

TEST_F(Input, CaptureRoutesMouseInputToTheCapturingWindowAnywhere)
{
    SetCapture(left);
    MessageSpy spy{left, right};
    struct Case {
        const char* where;
        POINT screen;
    } cases[] = {{"over a sibling", at(right, 5, 5)},
                 {"over the desktop", POINT{900, 700}},
                 {"over its parent", at(top, 2, 200)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Counts must belong to one case; a press kept from the case before would satisfy the
        // search below.
        spy.clear();
        display().moveMouse(c.screen.x, c.screen.y);
        display().pressButton();
        display().releaseButton();
        pump();
        EXPECT_EQ(spy.count(right, WM_LBUTTONDOWN), 0);
        auto down = spy.find(left, WM_LBUTTONDOWN);
        ASSERT_TRUE(down);
        POINT expected = c.screen;
        // Positions stay relative to the captor even outside it. Over the sibling, 155, 15 in the
        // parent becomes 145, 5 in `left`, past its width of 100.
        ScreenToClient(left, &expected);
        EXPECT_EQ(GET_X_LPARAM(spy.messages()[*down].lParam), expected.x);
        EXPECT_EQ(GET_Y_LPARAM(spy.messages()[*down].lParam), expected.y);
        EXPECT_EQ(spy.count(left, WM_SETCURSOR), 0);  // the captor sets its own cursor
    }
}

TEST_F(Input, CaptureChangeTellsTheLoser)
{
    EXPECT_EQ(SetCapture(left), nullptr);
    // The display has to hold the mouse as well, or movement outside the program's windows would
    // not be reported.
    EXPECT_TRUE(display().mouseCaptured());
    MessageSpy spy{left, right};
    EXPECT_EQ(SetCapture(right), left);
    ASSERT_EQ(spy.count(left, WM_CAPTURECHANGED), 1);
    // The loser learns from lParam which window takes over.
    EXPECT_EQ(spy.messages()[*spy.find(left, WM_CAPTURECHANGED)].lParam, reinterpret_cast<LPARAM>(right));
    EXPECT_EQ(GetCapture(), right);
    EXPECT_TRUE(ReleaseCapture());
    // Giving the capture up freely notifies the holder just as losing it to another window does.
    EXPECT_EQ(spy.count(right, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(display().mouseCaptured());
    SetCapture(left);
    // Destroying the captor must clear the capture, or mouse input would go on being sent to a
    // window that is gone.
    DestroyWindow(left);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, ConfinementHoldsPointerPositionsInsideUntilFreed)
{
    RECT clip{200, 150, 300, 200};
    ASSERT_TRUE(ClipCursor(&clip));
    ASSERT_NE(display().clipRect(), nullptr);
    EXPECT_TRUE(EqualRect(display().clipRect(), &clip));
    RECT got;
    GetClipCursor(&got);
    EXPECT_TRUE(EqualRect(&got, &clip));
    struct Case {
        // The right and bottom edges are exclusive, so 1000, 700 is held at 299, 199. The axes are
        // clamped separately: 250, 5 keeps its x and has just y raised to 150.
        POINT to, expected;
    } cases[] = {{{10, 10}, {200, 150}}, {{1000, 700}, {299, 199}}, {{250, 170}, {250, 170}}, {{250, 5}, {250, 150}}};
    for (const Case& c : cases) {
        display().moveMouse(c.to.x, c.to.y);
        pump();
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
    // A null rectangle frees the pointer, after which GetClipCursor reports the whole screen, 1024
    // pixels wide.
    ClipCursor(nullptr);
    EXPECT_EQ(display().clipRect(), nullptr);
    display().moveMouse(10, 10);
    pump();
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 10);
    GetClipCursor(&got);
    EXPECT_EQ(got.right, 1024);
}

// Mended: no pointer stays trapped once the program has no window left; a
// window that goes while others remain leaves the confinement alone.
TEST_F(Input, ConfinementEndsWithTheProgramsLastWindow)
{
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    RECT clip{200, 150, 300, 200};
    ClipCursor(&clip);
    // `top` still exists after this, so the confinement has to stay.
    DestroyWindow(other);
    ASSERT_NE(display().clipRect(), nullptr);
    DestroyWindow(top);
    EXPECT_EQ(display().clipRect(), nullptr);
    RECT got;
    GetClipCursor(&got);
    EXPECT_EQ(got.right, 1024);
    EXPECT_EQ(got.bottom, 768);
}

TEST_F(Input, ConfinementMovesMessagesInsideToo)
{
    RECT clip;
    GetWindowRect(left, &clip);
    ClipCursor(&clip);
    // With the capture the move is reported to `left` in any case, so the test looks at the
    // position alone.
    SetCapture(left);
    MessageSpy spy{left};
    // 50 pixels past the right edge is pulled back to the last column inside, 99 in a child 100
    // pixels wide. The message must carry that position and not the raw one.
    display().moveMouse(clip.right + 50, clip.top + 5);
    pump();
    auto move = spy.find(left, WM_MOUSEMOVE);
    ASSERT_TRUE(move);
    EXPECT_EQ(GET_X_LPARAM(spy.messages()[*move].lParam), 99);
}

TEST_F(Input, DisabledWindowGetsNoInput)
{
    // A second window gives the program something other than `top` to have active.
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    EnableWindow(top, FALSE);
    // The display is told of the disabling too, not just the window system.
    EXPECT_FALSE(display().isEnabled(desktopWindowOf(top)));
    MessageSpy spy{top, left, right};
    clickOn(left, 10, 10);
    clickOn(top, 5, 150);
    // Even after a request to focus a child of the disabled window, the key must not reach it.
    SetFocus(left);
    display().pressKey('X');
    pump();
    for (HWND h : {top, left, right}) {
        EXPECT_EQ(spy.count(h, WM_LBUTTONDOWN), 0);
        EXPECT_EQ(spy.count(h, WM_KEYDOWN), 0);
    }
    EXPECT_NE(GetActiveWindow(), top);
    EnableWindow(top, TRUE);
    // The same click as before now arrives, so the zero counts above come from the disabling and
    // not from a badly aimed click.
    clickOn(left, 10, 10);
    EXPECT_EQ(spy.count(left, WM_LBUTTONDOWN), 1);
    EXPECT_TRUE(IsWindow(other));
}

// The display reports all the desktop sends: the window system alone refuses
// each kind of input to a disabled window, and takes it once enabled.
TEST_F(Input, ADisabledWindowRefusesEachKindOfInputThatItTakesEnabled)
{
    // Focused before the disabling, so that keys, text and the wheel have a target. The last check
    // shows that the focus outlasts both rounds.
    SetFocus(left);
    testwin::SetHandler(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CLOSE) return 0;  // asked to close, it stays for the cases after
        return std::nullopt;
    });
    const POINT over = at(left, 20, 20);
    struct Case {
        const char* what;
        std::function<void()> send;
        // Counts for `top` and `left` are added up, since some of these go to the child under the
        // pointer or with the focus and others to the window itself.
        std::vector<UINT> brings;  // what it brings the window or its focused child
    } cases[] = {
        {"a move", [&] { display().moveMouse(over.x, over.y); }, {WM_MOUSEMOVE, WM_SETCURSOR}},
        {"a click", [&] { display().click(over.x, over.y); }, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"a wheel turn", [&] { display().wheel(over.x, over.y, WHEEL_DELTA); }, {WM_MOUSEWHEEL}},
        {"a key", [&] { display().pressKey('X'); }, {WM_KEYDOWN, WM_KEYUP}},
        {"typed text", [&] { display().typeText("x"); }, {WM_CHAR}},
        {"the close box", [&] { display().closeWindow(desktopWindowOf(top)); }, {WM_SYSCOMMAND, WM_CLOSE}},
    };
    MessageSpy spy{top, left};
    // The disabled round comes first; the enabled one then proves that the same input does bring
    // the messages listed.
    for (const bool enabled : {false, true}) {
        EnableWindow(top, enabled);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (enabled ? " to an enabled window" : " to a disabled window"));
            spy.clear();
            c.send();
            // Pumped once per case, so input held back from one case cannot turn up in the counts
            // of the next.
            pump();
            for (UINT m : c.brings)
                EXPECT_EQ(spy.count(top, m) + spy.count(left, m) > 0, enabled) << "message 0x" << std::hex << m;
        }
    }
    EXPECT_EQ(GetFocus(), left);
}

// Who takes a press while `top` is disabled. Disabling sends it WM_CANCELMODE
// and ends any capture held in it; a capture taken after that takes the mouse
// wherever the pointer is, as if `top` were enabled.
TEST_F(Input, WhileItsTopLevelIsDisabledOnlyACaptureTakenSinceTakesTheMouse)
{
    const POINT away{900, 700};
    struct Case {
        const char* what;
        HWND heldBefore;  // the capture as `top` is disabled
        HWND takenAfter;
        POINT where;
        HWND takes;  // the window the press reaches, if any
    } cases[] = {
        {"no capture, over a child", nullptr, nullptr, at(left, 10, 10), nullptr},
        {"no capture, over the window", nullptr, nullptr, at(top, 270, 140), nullptr},
        {"the window's own capture, over it", top, nullptr, at(top, 270, 140), nullptr},
        {"a child's capture, over the child", left, nullptr, at(left, 10, 10), nullptr},
        {"a child's capture, away from the window", left, nullptr, away, nullptr},
        {"a capture taken since, over a sibling", nullptr, left, at(right, 5, 5), left},
        {"a capture taken since, away from the window", nullptr, left, away, left},
    };
    MessageSpy spy{top, left, right};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before: the window is enabled again and a capture left over from it is
        // dropped.
        EnableWindow(top, TRUE);
        ReleaseCapture();
        // Taken before the spy is cleared, so that the capture change counted below is the one
        // caused by the disabling.
        if (c.heldBefore) SetCapture(c.heldBefore);
        spy.clear();
        EnableWindow(top, FALSE);
        // The cancel comes before WM_ENABLE, so the window can end what it was doing before it
        // hears that it is disabled.
        EXPECT_TRUE(spy.sawInOrder(top, {WM_CANCELMODE, WM_ENABLE}));
        EXPECT_EQ(GetCapture(), nullptr);
        // The holder is told exactly once, whether it is the disabled window itself or its child.
        if (c.heldBefore) {
            EXPECT_EQ(spy.count(c.heldBefore, WM_CAPTURECHANGED), 1);
        }
        if (c.takenAfter) SetCapture(c.takenAfter);
        display().moveMouse(c.where.x, c.where.y);
        display().pressButton();
        display().releaseButton();
        pump();
        for (HWND h : {top, left, right}) {
            // Presses in the client area and on the frame are added up, so one that got through as
            // either kind would be noticed.
            const int presses = spy.count(h, WM_LBUTTONDOWN) + spy.count(h, WM_NCLBUTTONDOWN);
            // With `takes` null no window matches, so the press must have reached none of the
            // three.
            EXPECT_EQ(presses, h == c.takes ? 1 : 0) << (h == top ? "top" : h == left ? "left" : "right");
        }
        if (c.takes) {
            EXPECT_EQ(spy.count(c.takes, WM_LBUTTONUP), 1);
        }
    }
}

TEST_F(Input, DisabledChildPassesClicksToItsParent)
{
    // The parent stays enabled. The hit passes over the disabled child and finds the window behind
    // it, so the click is not lost.
    EnableWindow(left, FALSE);
    MessageSpy spy{top, left};
    clickOn(left, 10, 10);
    EXPECT_EQ(spy.count(left, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(spy.count(top, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, ClickOnAnInactiveWindowActivatesItFirst)
{
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    // Guards the premise: the newer window has to be active, or the click would have nothing to
    // activate.
    ASSERT_EQ(GetActiveWindow(), other);
    MessageSpy spy{top, left};
    clickOn(left, 5, 5);
    EXPECT_EQ(GetActiveWindow(), top);
    // The child is asked first and default handling passes the question on to its parent.
    // Activation follows, and the press is delivered last, to a window that is already active.
    EXPECT_TRUE(spy.sawInOrder(
        {{left, WM_MOUSEACTIVATE}, {top, WM_MOUSEACTIVATE}, {top, WM_ACTIVATE}, {left, WM_LBUTTONDOWN}}));
    auto act = spy.find(top, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(spy.messages()[*act].wParam), WA_CLICKACTIVE);
}

TEST_F(Input, ActivateAndEatSwallowsTheClick)
{
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    // The click is on `left`, which has no handler here, so the question climbs to `top` and the
    // answer given there decides.
    testwin::SetHandler(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEACTIVATE) return MA_ACTIVATEANDEAT;
        return std::nullopt;
    });
    MessageSpy spy{left};
    clickOn(left, 5, 5);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(spy.count(left, WM_LBUTTONDOWN), 0);
    // Just the press is swallowed; the release still arrives, so a window must cope with a button
    // up that had no button down.
    EXPECT_EQ(spy.count(left, WM_LBUTTONUP), 1);
    EXPECT_TRUE(IsWindow(other));
}

// Adds a third child, below `left`, of the class that asks for double-clicks, so the two kinds can
// be compared in the same parent.
class DoubleClick : public Input {
protected:
    void SetUp() override
    {
        Input::SetUp();
        dbl = testwin::Child(top, RECT{10, 150, 110, 190}, 3, WS_CHILD | WS_VISIBLE, 0, testwin::kDoubleClickClass);
        pump();
    }
    HWND dbl = nullptr;
};

TEST_F(DoubleClick, OnlyClassesThatAskGetDoubleClicks)
{
    MessageSpy spy{left, dbl};
    POINT a = at(dbl, 20, 20), b = at(left, 20, 20);
    display().doubleClick(a.x, a.y);
    display().doubleClick(b.x, b.y);
    pump();
    // The second press is replaced by WM_LBUTTONDBLCLK and does not come in addition to it, hence
    // a single WM_LBUTTONDOWN.
    EXPECT_TRUE(spy.sawInOrder(dbl, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    EXPECT_EQ(spy.count(dbl, WM_LBUTTONDOWN), 1);
    // A class that did not ask gets the same clicks as two ordinary presses.
    EXPECT_EQ(spy.count(left, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(spy.count(left, WM_LBUTTONDBLCLK), 0);
}

TEST_F(DoubleClick, TimeAndDistanceDecide)
{
    struct Case {
        // `pause` is the time between the two clicks, `dx` and `dy` the offset of the second. Two
        // pixels off on both axes still pairs, three on one axis does not; a pause of 497 pairs,
        // 499 does not.
        const char* what;
        std::uint32_t pause;
        int dx;
        int dy;
        bool dbl;
    } cases[] = {
        {"quick and still", 0, 0, 0, true}, {"2 px away", 0, 2, 2, true},      {"3 px away", 0, 3, 0, false},
        {"3 px down", 0, 0, 3, false},      {"just in time", 497, 0, 0, true}, {"too late", 499, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display().advanceTime(1000);  // forget the previous case
        POINT p = at(dbl, 30, 20);
        display().click(p.x, p.y);
        // The clock moves on while both clicks wait in the queue, and one pump then handles them
        // together. The decision therefore has to rest on when each click happened, not on when it
        // is handled.
        display().advanceTime(c.pause);
        display().click(p.x + c.dx, p.y + c.dy);
        MessageSpy spy{dbl};
        pump();
        EXPECT_EQ(spy.count(dbl, WM_LBUTTONDBLCLK), c.dbl ? 1 : 0);
        // A pair that fails the test is two plain presses; one that passes keeps just the first as
        // a press.
        EXPECT_EQ(spy.count(dbl, WM_LBUTTONDOWN), c.dbl ? 1 : 2);
    }
}

TEST_F(DoubleClick, ThirdClickStartsAfresh)
{
    POINT p = at(dbl, 30, 20);
    display().click(p.x, p.y);
    display().click(p.x, p.y);
    display().click(p.x, p.y);
    MessageSpy spy{dbl};
    pump();
    // The presses arrive as down, double-click, down. The third must not pair with the second, or
    // there would be two double-clicks and one press.
    EXPECT_EQ(spy.count(dbl, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(spy.count(dbl, WM_LBUTTONDOWN), 2);
}

TEST_F(Input, SetCursorAsksTheParentFirstThenUsesTheClassCursor)
{
    HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
    bool parentClaims = false;
    // The flag is captured by reference, so the test can change the parent's answer halfway
    // without a new handler.
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SETCURSOR && parentClaims) {
            SetCursor(beam);
            // TRUE says that the cursor is settled, which keeps the child from putting its class
            // cursor back.
            return TRUE;
        }
        return std::nullopt;
    });
    MessageSpy spy{top, left};
    POINT p = at(left, 5, 5);
    display().moveMouse(p.x, p.y);
    pump();
    EXPECT_TRUE(spy.sawInOrder({{left, WM_SETCURSOR}, {top, WM_SETCURSOR}}));
    // The parent has not claimed the message, so the child's class cursor, the arrow, is used.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(display().cursor(), display::Cursor::Arrow);
    parentClaims = true;
    // One pixel further is a new move, which makes the window system ask for the cursor again.
    display().moveMouse(p.x + 1, p.y);
    pump();
    EXPECT_EQ(GetCursor(), beam);
    EXPECT_EQ(display().cursor(), display::Cursor::IBeam);
}

// A parent asked about its child leaves the child's own cursor alone: an
// edit in a window whose class has the arrow shows its I-beam.
TEST_F(Input, AChildKeepsItsClassCursorInAParentWithAnotherOne)
{
    // Lies inside `top`, below the two other children, so one pointer can cross from an I-beam
    // window to an arrow window of the same parent.
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 150, 100, 20, top, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    POINT p = at(edit, 5, 5);
    display().moveMouse(p.x, p.y);
    pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_EQ(display().cursor(), display::Cursor::IBeam);
    // Back over a child with the arrow, to show that the I-beam does not stick once the pointer
    // has left the edit.
    p = at(left, 5, 5);
    display().moveMouse(p.x, p.y);
    pump();
    EXPECT_EQ(display().cursor(), display::Cursor::Arrow);
}

TEST_F(Input, SystemCursorsAreDistinctAndShowOnTheDisplay)
{
    struct Case {
        LPCSTR id;
        display::Cursor shape;
    } cases[] = {{IDC_ARROW, display::Cursor::Arrow}, {IDC_SIZEWE, display::Cursor::SizeWE},
                 {IDC_IBEAM, display::Cursor::IBeam}, {IDC_WAIT, display::Cursor::Wait},
                 {IDC_HAND, display::Cursor::Hand},   {IDC_SIZENS, display::Cursor::SizeNS}};
    std::set<HCURSOR> seen;
    for (const Case& c : cases) {
        HCURSOR h = LoadCursor(nullptr, c.id);
        ASSERT_NE(h, nullptr);
        // Loading the same id again gives the same handle, which is why other tests can compare
        // GetCursor with a fresh LoadCursor.
        EXPECT_EQ(LoadCursor(nullptr, c.id), h);
        seen.insert(h);
        HCURSOR before = GetCursor();
        // SetCursor returns the cursor it replaces, and the display follows at once, without
        // pumping.
        EXPECT_EQ(SetCursor(h), before);
        EXPECT_EQ(display().cursor(), c.shape);
    }
    // The set drops duplicates, so equal sizes mean that no two ids share a handle.
    EXPECT_EQ(seen.size(), std::size(cases));
    // Without a module just the system's ids are known: an ordinary number or a name finds
    // nothing.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, "named"), nullptr);
}

TEST_F(Input, WheelGoesToTheFocusWithItsDelta)
{
    SetFocus(right);
    MessageSpy spy{right};
    // The pointer is over `left` on purpose; the wheel has to follow the focus to `right` instead.
    POINT p = at(left, 5, 5);
    display().wheel(p.x, p.y, -WHEEL_DELTA);
    pump();
    auto w = spy.find(right, WM_MOUSEWHEEL);
    ASSERT_TRUE(w);
    // A negative delta shows that the sign survives being packed into the upper half of wParam.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(spy.messages()[*w].wParam), -WHEEL_DELTA);
}

TEST_F(Input, KeyStateFollowsKeysAndButtons)
{
    SetFocus(left);
    display().keyDown(VK_SHIFT);
    pump();
    // A held key sets the top bit of the state, so the value reads as negative; zero or more means
    // that it is up.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    POINT p = at(left, 5, 5);
    display().moveMouse(p.x, p.y);
    display().pressButton();
    // The press is still queued here, so a spy set up now records it during the pump.
    MessageSpy spy{left};
    pump();
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    auto down = spy.find(left, WM_LBUTTONDOWN);
    ASSERT_TRUE(down);
    // An exact comparison: Shift, held since the earlier pump, and the button itself, with no
    // other flag.
    EXPECT_EQ(spy.messages()[*down].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    display().releaseButton();
    display().keyUp(VK_SHIFT);
    pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(Input, ControlKeysBecomeCharactersAndAltKeysSystemCharacters)
{
    SetFocus(left);
    MessageSpy spy{left};
    display().keyDown(VK_CONTROL);
    display().pressKey('C');
    display().typeText("c");  // a desktop may also report the text: it is not doubled
    display().keyUp(VK_CONTROL);
    display().keyDown(VK_MENU);
    display().pressKey('O');
    display().keyUp(VK_MENU);
    display().pressKey(VK_ESCAPE);
    display().pressKey(VK_BACK);
    pump();
    std::vector<std::pair<UINT, WPARAM>> chars;
    for (const SpiedMessage& m : spy.messages())
        if (m.message == WM_CHAR || m.message == WM_SYSCHAR) chars.emplace_back(m.message, m.wParam);
    // Ctrl+C gives 3, the letter's code 67 less 64. Alt+O gives a lower-case system character as
    // no Shift is held. Escape and Backspace give 27 and 8 although no text was typed for them.
    EXPECT_EQ(chars,
              (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 3}, {WM_SYSCHAR, 'o'}, {WM_CHAR, 27}, {WM_CHAR, 8}}));
    EXPECT_EQ(spy.count(left, WM_SYSKEYDOWN), 2);  // Alt itself and Alt+O
}

// AltGr is reported as the platform reports it: Ctrl down first and up last,
// Alt with the extended bit, all plain (not system) keys; the key state agrees.
TEST_F(Input, AltGrIsReportedAsCtrlAndAltHeld)
{
    SetFocus(left);
    MessageSpy spy{left};
    // One key of the display stands for two here: it must produce both a Ctrl and an Alt message,
    // down and up.
    display().keyDown(display::kAltGrKey);
    pump();
    // The state must hold for the general codes as well as for the left Ctrl and the right Alt
    // that AltGr stands for.
    for (int vk : {VK_CONTROL, VK_MENU, VK_LCONTROL, VK_RMENU}) EXPECT_LT(GetKeyState(vk), 0) << vk;
    display().keyUp(display::kAltGrKey);
    pump();
    for (int vk : {VK_CONTROL, VK_MENU, VK_LCONTROL, VK_RMENU}) EXPECT_GE(GetKeyState(vk), 0) << vk;
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const SpiedMessage& m : spy.messages())
        if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP) keys.emplace_back(m.message, m.wParam);
    EXPECT_EQ(keys,
              (std::vector<std::pair<UINT, WPARAM>>{
                  {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_MENU}, {WM_KEYUP, VK_MENU}, {WM_KEYUP, VK_CONTROL}}));
    // The inner find gives Ctrl's key down; searching from the index after it gives the second
    // one, which is Alt's.
    const SpiedMessage& altDown = spy.messages()[*spy.find(left, WM_KEYDOWN, *spy.find(left, WM_KEYDOWN) + 1)];
    EXPECT_NE(altDown.lParam & (1 << 29), 0) << "Alt's context bit";
    EXPECT_NE(altDown.lParam & (1 << 24), 0) << "the right Alt key: extended";
}

// What a key with modifiers types: AltGr's text arrives as characters, a real
// Ctrl's or Alt's gives way to the shortcut's character, and a real Ctrl held
// across AltGr stays held.
TEST_F(Input, AltGrTextTypesWhileCtrlAndAltShortcutsKeepTheirCharacters)
{
    // One action at the display. Text uses `text` and leaves `vk` at zero; the other kinds use
    // `vk` alone.
    struct Step {
        enum Kind { Down, Up, Press, Text } kind;
        int vk = 0;
        std::string text = {};
    };
    using Chars = std::vector<std::pair<UINT, WPARAM>>;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The WM_CHAR and WM_SYSCHAR messages expected, in order; an empty list means that the
        // keys must type nothing.
        Chars chars;
        // True when the steps end with a real Ctrl still down.
        bool ctrlHeldAfter = false;
    };
    const int altGr = display::kAltGrKey;
    // Text goes in as the desktop would report it, and the expected values are code points or
    // control codes: the euro sign is 0x20AC, and Ctrl+V is 86 less 64, or 0x16. A real Ctrl with
    // a real Alt sends the same "@" as AltGr, yet types nothing.
    const Case cases[] = {
        {"AltGr+Q types @",
         {{Step::Down, altGr}, {Step::Press, 'Q'}, {Step::Text, 0, "@"}, {Step::Up, altGr}},
         {{WM_CHAR, '@'}}},
        {"AltGr+E types the euro sign",
         {{Step::Down, altGr}, {Step::Press, 'E'}, {Step::Text, 0, "\u20ac"}, {Step::Up, altGr}},
         {{WM_CHAR, 0x20AC}}},
        {"AltGr+C types its character, no Ctrl+C",
         {{Step::Down, altGr}, {Step::Press, 'C'}, {Step::Text, 0, "\u00a2"}, {Step::Up, altGr}},
         {{WM_CHAR, 0xA2}}},
        {"a key AltGr gives nothing types nothing", {{Step::Down, altGr}, {Step::Press, 'A'}, {Step::Up, altGr}}, {}},
        {"Ctrl+C still gives its control character",
         {{Step::Down, VK_CONTROL}, {Step::Press, 'C'}, {Step::Text, 0, "c"}, {Step::Up, VK_CONTROL}},
         {{WM_CHAR, 3}}},
        {"Alt+O still gives its system character",
         {{Step::Down, VK_MENU}, {Step::Press, 'O'}, {Step::Text, 0, "o"}, {Step::Up, VK_MENU}},
         {{WM_SYSCHAR, 'o'}}},
        {"Ctrl and Alt held by hand type nothing",
         {{Step::Down, VK_CONTROL},
          {Step::Down, VK_MENU},
          {Step::Press, 'Q'},
          {Step::Text, 0, "@"},
          {Step::Up, VK_MENU},
          {Step::Up, VK_CONTROL}},
         {}},
        {"Ctrl held through AltGr stays held and keeps its shortcut",
         {{Step::Down, VK_CONTROL}, {Step::Down, altGr}, {Step::Up, altGr}, {Step::Press, 'V'}, {Step::Text, 0, "v"}},
         {{WM_CHAR, 0x16}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(left);
        MessageSpy spy{left};
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Down: display().keyDown(s.vk); break;
            case Step::Up: display().keyUp(s.vk); break;
            case Step::Press: display().pressKey(s.vk); break;
            case Step::Text: display().typeText(s.text); break;
            }
        }
        // The steps of a case are handled together here, so each key and text must be judged by
        // the modifiers held at its place in the queue, not by those held at the end.
        pump();
        Chars chars;
        for (const SpiedMessage& m : spy.messages())
            if (m.message == WM_CHAR || m.message == WM_SYSCHAR) chars.emplace_back(m.message, m.wParam);
        EXPECT_EQ(chars, c.chars);
        // AltGr's own Ctrl must be up again by now, while a Ctrl pressed by hand must have
        // outlasted AltGr's release.
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, c.ctrlHeldAfter);
        EXPECT_GE(GetKeyState(VK_MENU), 0);
        // Lifts the Ctrl that the last case leaves down, so that no held modifier carries over.
        display().keyUp(VK_CONTROL);
        pump();
    }
}

TEST_F(Input, MouseMovesInARowAreCoalesced)
{
    MessageSpy spy{left};
    // 29 moves are queued with no pump between them; they merge into one message with the latest
    // position, x = 29.
    for (int x = 1; x < 30; ++x) {
        POINT p = at(left, x, 5);
        display().moveMouse(p.x, p.y);
    }
    pump();
    ASSERT_EQ(spy.count(left, WM_MOUSEMOVE), 1);
    EXPECT_EQ(GET_X_LPARAM(spy.messages()[*spy.find(left, WM_MOUSEMOVE)].lParam), 29);
}

TEST_F(Input, WithNothingFocusedKeysReachTheActiveWindowAsSystemKeys)
{
    // Clearing the focus leaves the window active, and that is where the keys go now.
    SetFocus(nullptr);
    ASSERT_EQ(GetActiveWindow(), top);
    MessageSpy spy{top};
    display().pressKey('A');
    display().typeText("a");  // what a desktop reports with the key: not doubled
    pump();
    // The full list of what the window gets: a single WM_SYSCHAR, though both the key and its text
    // were reported.
    EXPECT_EQ(spy.messagesOf(top), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}));
    const SpiedMessage& down = spy.messages()[*spy.find(top, WM_SYSKEYDOWN)];
    EXPECT_EQ(down.wParam, static_cast<WPARAM>('A'));
    // This bit tells a system key sent for want of a focus from one pressed with Alt.
    EXPECT_EQ(down.lParam & (1 << 29), 0) << "no Alt: the context bit stays clear";
    EXPECT_EQ(spy.messages()[*spy.find(top, WM_SYSCHAR)].wParam, static_cast<WPARAM>('a'));
}

}  // namespace

// Buttons on the headless display: clicks by mouse, Space and BM_CLICK, the
// check and radio kinds, the default frame and the dialog codes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/controls/control_fixture.h"

namespace {

using controls_test::ControlTest;
using controls_test::SysRgb;

class ButtonTest : public ControlTest {
protected:
    // The default rectangle gives a button of 100 by 26 pixels; the pixel positions and drawing
    // rectangles checked below count from that size.
    HWND makeButton(DWORD style, const char* text = "&Apply", RECT rc = RECT{20, 20, 120, 46}, int id = 714)
    {
        return create("Button", style, rc, id, text);
    }
    static LRESULT check(HWND b) { return SendMessage(b, BM_GETCHECK, 0, 0); }
};

TEST_F(ButtonTest, AReleaseOverTheButtonClicksItAReleaseElsewhereDoesNot)
{
    HWND button = makeButton(BS_PUSHBUTTON);
    press(button, POINT{10, 10});
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_TRUE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    release();
    EXPECT_EQ(codes(button), std::vector<int>{BN_CLICKED});
    // Mouse capture must be given up before the parent hears of the click, so that a handler which
    // opens a window or takes the capture itself is not disturbed afterwards.
    EXPECT_EQ(notes_.back().capture, nullptr);
    EXPECT_FALSE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    forget();
    // Moves the clock past the double-click time, so that the second press at the same spot counts
    // as a new single press.
    display().advanceTime(GetDoubleClickTime() + 1);
    press(button, POINT{10, 10});
    // Far outside the 100 by 26 button. Leaving it with the mouse button still down already takes
    // the pushed look away, and the release there must report nothing.
    POINT away = toScreen(button, POINT{300, 300});
    display().moveMouse(away.x, away.y);
    pump();
    EXPECT_FALSE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    release();
    EXPECT_TRUE(codes(button).empty());
}

// Space works in two halves: key down only pushes the button in, and key up clicks it. BM_CLICK
// does both within the call, so its result is checked without a pump.
TEST_F(ButtonTest, SpaceAndBmClickClickIt)
{
    HWND button = makeButton(BS_PUSHBUTTON);
    SetFocus(button);
    pump();
    display().keyDown(VK_SPACE);
    pump();
    EXPECT_TRUE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(codes(button).empty());
    display().keyUp(VK_SPACE);
    pump();
    EXPECT_EQ(codes(button), std::vector<int>{BN_CLICKED});
    SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(codes(button), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
    EnableWindow(button, FALSE);
    SendMessage(button, BM_CLICK, 0, 0);
    // The notifications were not cleared, so a count still at two means that the disabled button
    // ignored BM_CLICK.
    EXPECT_EQ(codes(button).size(), 2u);
}

// The expected values are the check state after each of three clicks. A three-state box goes from
// unchecked to checked, indeterminate and back to unchecked, while an automatic radio button stays
// checked however often it is clicked.
TEST_F(ButtonTest, AutomaticKindsChangeTheirCheckOnAClickPlainKindsDoNot)
{
    struct Case {
        DWORD style;
        std::vector<LRESULT> afterClicks;
    } cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
        {BS_RADIOBUTTON, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const Case& c : cases) {
        // WS_GROUP makes the button start a group of its own.
        HWND b = makeButton(c.style | WS_GROUP, "box");
        for (LRESULT expected : c.afterClicks) {
            SendMessage(b, BM_CLICK, 0, 0);
            EXPECT_EQ(check(b), expected) << std::hex << c.style;
        }
        // The plain kinds report all three clicks too, though their check never changes; changing
        // it is left to the parent.
        EXPECT_EQ(codes(b).size(), 3u);
        forget();
        DestroyWindow(b);
    }
}

// A group runs from a button with WS_GROUP up to the next one that has it, in creation order. So
// a, b and c are one group and d starts another: checking c clears a, and d keeps its check.
// Creating the buttons in another order would change the groups.
TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    HWND a = makeButton(BS_AUTORADIOBUTTON | WS_GROUP, "a", RECT{20, 20, 120, 40}, 1);
    HWND b = makeButton(BS_AUTORADIOBUTTON, "b", RECT{20, 40, 120, 60}, 2);
    HWND c = makeButton(BS_AUTORADIOBUTTON, "c", RECT{20, 60, 120, 80}, 3);
    HWND d = makeButton(BS_AUTORADIOBUTTON | WS_GROUP, "d", RECT{20, 80, 120, 100}, 4);
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(d, BM_SETCHECK, BST_CHECKED, 0);
    clickAt(c, POINT{5, 10});
    EXPECT_EQ(check(a), BST_UNCHECKED);
    EXPECT_EQ(check(b), BST_UNCHECKED);
    EXPECT_EQ(check(c), BST_CHECKED);
    EXPECT_EQ(check(d), BST_CHECKED);
}

TEST_F(ButtonTest, DialogCodesFollowTheKind)
{
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND b = makeButton(c.style);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << std::hex << c.style;
        DestroyWindow(b);
    }
}

// The default frame is a dark line round the button that pushes the usual edge one pixel inward:
// the highlight seen at (0, 0) moves to (1, 1). The dialog code has to change along with the
// picture.
TEST_F(ButtonTest, SetStyleSwitchesTheDefaultFrame)
{
    HWND button = makeButton(BS_PUSHBUTTON);
    pump();
    EXPECT_EQ(pixel(button, 0, 0), SysRgb(COLOR_3DHILIGHT));
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    pump();
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    EXPECT_EQ(pixel(button, 0, 0), SysRgb(COLOR_3DDKSHADOW));
    EXPECT_EQ(pixel(button, 1, 1), SysRgb(COLOR_3DHILIGHT));
    SetFocus(button);
    pump();
    savePicture("button_default_focused", button);
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    pump();
    // The button still has the focus here, so the focus alone must not keep the dark frame.
    EXPECT_EQ(pixel(button, 0, 0), SysRgb(COLOR_3DHILIGHT));
}

TEST_F(ButtonTest, TheCaptionsMnemonicIsUnderlinedAndADisabledCaptionIsEtched)
{
    HWND marked = makeButton(BS_PUSHBUTTON, "&Apply", RECT{20, 20, 120, 46}, 1);
    HWND plain = makeButton(BS_PUSHBUTTON, "Apply", RECT{20, 60, 120, 86}, 2);
    pump();
    // The 100 by 26 button less three pixels on each side, so that the dark lines of its edge are
    // not counted with the caption.
    RECT inside{3, 3, 97, 23};
    int withMark = darkPixels(marked, inside);
    int without = darkPixels(plain, inside);
    // The underline under the "A" adds a short line; an ampersand shown would add far more.
    EXPECT_GE(withMark - without, 3);
    EXPECT_LE(withMark - without, 12);
    EnableWindow(marked, FALSE);
    pump();
    // A disabled caption is drawn without dark text colour: a grey text with a highlight copy,
    // which the next check counts.
    EXPECT_EQ(darkPixels(marked, inside), 0);
    EXPECT_GT(pixelsOf(marked, inside, SysRgb(COLOR_3DHILIGHT)), 3);  // the etched copy
    savePicture("button_disabled", marked);
}

// Climbs the parent chain to the window that has no parent; given such a window, it returns it
// unchanged.
HWND GetAncestorTop(HWND hwnd)
{
    while (GetParent(hwnd)) hwnd = GetParent(hwnd);
    return hwnd;
}

TEST_F(ButtonTest, CheckBoxRadioAndGroupBoxPictures)
{
    HWND box = makeButton(BS_AUTOCHECKBOX, "&Check box", RECT{20, 30, 180, 50}, 2);
    HWND radio = makeButton(BS_AUTORADIOBUTTON, "&Radio", RECT{20, 55, 180, 75}, 3);
    HWND group = makeButton(BS_GROUPBOX, "&Options", RECT{10, 10, 210, 110}, 1);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(box);
    pump();
    // The group box's etched frame: a shadow line over a highlight line.
    EXPECT_EQ(pixel(group, 100, 98), SysRgb(COLOR_3DSHADOW));
    // The group box is 200 by 100 pixels, so rows 98 and 99 are its last two.
    EXPECT_EQ(pixel(group, 100, 99), SysRgb(COLOR_3DHILIGHT));
    // Inside, the parent paints its own background around what the box holds,
    // whatever the surface held before.
    display::Surface& surface = display().surface(desktopWindowOf(GetAncestorTop(parent())));
    // Fills the whole surface with magenta, so that any spot the repaint below leaves out shows up
    // as a wrong colour.
    std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFF00FFu);
    // RDW_UPDATENOW paints within the call, RDW_ERASE brings the background back and
    // RDW_ALLCHILDREN takes in the controls.
    RedrawWindow(parent(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
    EXPECT_EQ(pixel(group, 100, 90), SysRgb(COLOR_BTNFACE)) << std::hex << pixel(group, 100, 90);
    EXPECT_EQ(check(box), BST_CHECKED);
    savePicture("button_kinds", group);
}

}  // namespace

namespace {

// An owner-drawn button paints nothing itself: the parent is asked to draw
// it whole, and again for each change of its pushed and focused look.
TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentForEveryLook)
{
    HWND button = makeButton(BS_OWNERDRAW);
    pump();
    ASSERT_FALSE(draws_.empty());
    EXPECT_EQ(draws_.back().action, ODA_DRAWENTIRE);
    EXPECT_EQ(draws_.back().rect.right, 100);
    // Drops the first full drawing, so that the list compared below holds only what the press and
    // the release caused.
    forget();
    press(button, POINT{10, 10});
    release();
    std::vector<std::pair<UINT, UINT>> looks;
    for (const auto& d : draws_) looks.emplace_back(d.action, d.state);
    // The press first gives the button the focus and then pushes it in, and the release lets it
    // out again with the focus kept. That makes three requests, each carrying the complete state
    // and not just the part that changed.
    const std::vector<std::pair<UINT, UINT>> expected{
        {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}};
    EXPECT_EQ(looks, expected);
    EXPECT_EQ(codes(button), std::vector<int>{BN_CLICKED});
    EnableWindow(button, FALSE);
    // Clearing after EnableWindow but before the pump leaves only the drawing that the pump
    // brings, and that one must carry the disabled state.
    forget();
    pump();
    ASSERT_FALSE(draws_.empty());
    EXPECT_TRUE(draws_.back().state & ODS_DISABLED);
}

}  // namespace

// Static controls on the headless display: text alignment and prefixes,
// frames and rectangles, SS_NOTIFY clicks and the dialog code.
#include <gtest/gtest.h>

#include "tests/controls/control_fixture.h"

namespace {

using controls_test::ControlTest;
using controls_test::SysRgb;

constexpr RECT kStaticRect{20, 20, 220, 60};  // 200 x 40

class StaticTest : public ControlTest {
protected:
    // The labels share one rectangle, so tests that make several destroy one before creating the
    // next.
    HWND makeStatic(DWORD style, const char* text = "Label") { return create("Static", style, kStaticRect, 50, text); }
};

TEST_F(StaticTest, TextSitsOnTheSideItsStyleNames)
{
    // The strips are 0 to 66, 80 to 120 and 134 to 200, with gaps between them, so a short text
    // that strays slightly over a third is not counted twice.
    struct Case {
        DWORD style;
        bool left, middle, right;  // which thirds of the control hold ink
    } cases[] = {{SS_LEFT, true, false, false}, {SS_CENTER, false, true, false}, {SS_RIGHT, false, false, true}};
    for (const Case& c : cases) {
        HWND label = makeStatic(c.style, "Label");
        pump();
        EXPECT_EQ(darkPixels(label, RECT{0, 0, 66, 40}) > 0, c.left) << c.style;
        EXPECT_EQ(darkPixels(label, RECT{80, 0, 120, 40}) > 0, c.middle) << c.style;
        EXPECT_EQ(darkPixels(label, RECT{134, 0, 200, 40}) > 0, c.right) << c.style;
        DestroyWindow(label);
    }
}

TEST_F(StaticTest, LongTextWrapsUnlessTheStyleSaysNot)
{
    const char* text = "many words that will not fit on one line of this label";
    struct Case {
        DWORD style;
        bool secondLine;
    } cases[] = {{SS_LEFT, true}, {SS_LEFTNOWORDWRAP, false}, {SS_SIMPLE, false}};
    int line = lineHeight();
    for (const Case& c : cases) {
        HWND label = makeStatic(c.style, text);
        pump();
        // The first line must show ink for all styles; otherwise a label that drew nothing would
        // pass as one that did not wrap.
        EXPECT_GT(darkPixels(label, RECT{0, 0, 200, line}), 0);
        // Looks one pixel below the first line, down to the bottom of the control.
        EXPECT_EQ(darkPixels(label, RECT{0, line + 1, 200, 40}) > 0, c.secondLine) << c.style;
        DestroyWindow(label);
    }
}

// With prefixes on, "&&" draws one ampersand and the third underlines the N. SS_NOPREFIX draws all
// three as they are, which takes more ink.
TEST_F(StaticTest, NoPrefixShowsTheAmpersand)
{
    HWND marked = makeStatic(SS_LEFT, "&&&Name");
    pump();
    int prefixed = darkPixels(marked, RECT{0, 0, 200, 40});
    DestroyWindow(marked);
    HWND plain = makeStatic(SS_LEFT | SS_NOPREFIX, "&&&Name");
    pump();
    int literal = darkPixels(plain, RECT{0, 0, 200, 40});
    EXPECT_GT(literal, prefixed);  // three ampersands drawn instead of one and an underline
}

TEST_F(StaticTest, FramesAndRectanglesUseTheThreeDColours)
{
    // The corner at 0,0 tells the border colour and the point 100,20, the middle of the control,
    // tells whether the shape is filled. For the frames that middle is the parent's face colour.
    struct Case {
        DWORD style;
        std::uint32_t corner, inside;
    } cases[] = {
        {SS_BLACKFRAME, SysRgb(COLOR_3DDKSHADOW), SysRgb(COLOR_BTNFACE)},
        {SS_GRAYFRAME, SysRgb(COLOR_3DSHADOW), SysRgb(COLOR_BTNFACE)},
        {SS_BLACKRECT, SysRgb(COLOR_3DDKSHADOW), SysRgb(COLOR_3DDKSHADOW)},
        {SS_GRAYRECT, SysRgb(COLOR_3DSHADOW), SysRgb(COLOR_3DSHADOW)},
        {SS_ETCHEDFRAME, SysRgb(COLOR_3DSHADOW), SysRgb(COLOR_BTNFACE)},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Each on a fresh part of the parent: a frame leaves its inside to what lies under it.
        int top = 20 + 45 * row++;
        HWND frame = create("Static", c.style, RECT{300, top, 500, top + 40}, 50 + row, "");
        EXPECT_EQ(pixel(frame, 0, 0), c.corner) << c.style;
        EXPECT_EQ(pixel(frame, 100, 20), c.inside) << c.style;
    }
    HWND etched = makeStatic(SS_ETCHEDFRAME, "");
    pump();
    // The etched line is a shadow frame with a highlight frame shifted by one pixel right and
    // down. So 1,1 and the outermost corner 199,39 are light, while 198,38 is still shadow.
    EXPECT_EQ(pixel(etched, 1, 1), SysRgb(COLOR_3DHILIGHT));
    EXPECT_EQ(pixel(etched, 199, 39), SysRgb(COLOR_3DHILIGHT));
    EXPECT_EQ(pixel(etched, 198, 38), SysRgb(COLOR_3DSHADOW));
    savePicture("static_etched_frame", etched);
}

// Without SS_NOTIFY a click on the text sends the parent nothing.
TEST_F(StaticTest, OnlyANotifyingStaticReportsClicks)
{
    HWND quiet = makeStatic(SS_LEFT, "quiet");
    clickAt(quiet, POINT{10, 10});
    EXPECT_TRUE(codes(quiet).empty());
    DestroyWindow(quiet);
    HWND notifying = makeStatic(SS_LEFT | SS_NOTIFY, "notifying");
    clickAt(notifying, POINT{10, 10});
    EXPECT_EQ(codes(notifying), std::vector<int>{STN_CLICKED});
    // This answer lets a dialog recognise the control as a static one.
    EXPECT_EQ(SendMessage(notifying, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(StaticTest, SetTextRepaintsAndADisabledTextIsGrey)
{
    HWND label = makeStatic(SS_LEFT, "");
    pump();
    // An empty label gives no dark pixels, so any found after SetWindowText come from the new
    // text.
    EXPECT_EQ(darkPixels(label, RECT{0, 0, 200, 40}), 0);
    SetWindowText(label, "&Now shown");
    pump();
    EXPECT_GT(darkPixels(label, RECT{0, 0, 200, 40}), 0);
    savePicture("static_text", label);
    EnableWindow(label, FALSE);
    pump();
    // Disabled text no longer counts as dark. Its light highlight pixels show that it is still
    // drawn and has not just vanished.
    EXPECT_EQ(darkPixels(label, RECT{0, 0, 200, 40}), 0);
    EXPECT_GT(pixelsOf(label, RECT{0, 0, 200, 40}, SysRgb(COLOR_3DHILIGHT)), 0);
}

}  // namespace

/*
 * Draws frame controls into the fixture's surface through DrawFrameControl and checks the pixels
 * that come out. Measure reduces a rectangle to the count and bounds of one colour, and the tests
 * hold those figures against expected sizes, offsets and symmetry, not against stored pictures.
 * Single pixels at the corners tell a raised edge from a sunken one. The table-driven tests refill
 * the surface with kBackdrop before each case, so that ink of one case is never counted in the
 * next.
 */
#include <gtest/gtest.h>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

using FrameControlTest = SurfaceTest;

constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Pixels of one colour inside a rectangle: their count and bounds.
struct Ink {
    // While this is zero, `bounds` is still all zeros and says nothing about a place.
    int count = 0;
    RECT bounds{};
};

// The right and bottom of `r` are exclusive, as in GDI, and so are those of the bounds returned:
// pixels at (3, 5) and (6, 5) give {3, 5, 7, 6}, a width of 4.
Ink Measure(const display::Surface& s, RECT r, COLORREF c)
{
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (AsColorRef(s.at(x, y)) != c) continue;
            // The postfix increment tests the old count: the first match sees 0 and starts the
            // bounds at its own pixel, later ones widen them. Widening from the zeroed rectangle
            // would pull the bounds to the origin.
            ink.bounds = ink.count++
                ? RECT{std::min<LONG>(ink.bounds.left, x), std::min<LONG>(ink.bounds.top, y),
                       std::max<LONG>(ink.bounds.right, x + 1), std::max<LONG>(ink.bounds.bottom, y + 1)}
                : RECT{x, y, x + 1, y + 1};
        }
    }
    return ink;
}

TEST_F(FrameControlTest, ScrollArrowsPointTheirWay)
{
    struct Case {
        const char* name;
        UINT kind;
        // For "up", {3, 0} is the middle of the seven columns in the top row; for "right", {3, 3}
        // is the last of the four columns in the middle row.
        POINT tip;  // relative to the arrow's bounds: which corner row or column holds one pixel
        bool vertical;
    } cases[] = {
        {"up", DFCS_SCROLLUP, {3, 0}, true},          {"down", DFCS_SCROLLDOWN, {3, 3}, true},
        {"combo", DFCS_SCROLLCOMBOBOX, {3, 3}, true}, {"left", DFCS_SCROLLLEFT, {0, 3}, false},
        {"right", DFCS_SCROLLRIGHT, {3, 3}, false},
    };
    const RECT button{10, 10, 26, 26};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        RECT r = button;
        ASSERT_TRUE(DrawFrameControl(dc, &r, DFC_SCROLL, c.kind));
        // A 16-pixel button: four rows of 7, 5, 3 and 1 pixels in the middle of the face.
        const RECT inside{12, 12, 24, 24};
        // The search area is two pixels smaller on each side, because the button's own edge also
        // has kText in it, as the last check of the loop shows.
        const Ink arrow = Measure(surface, inside, kText);
        EXPECT_EQ(arrow.count, 16);
        const int w = arrow.bounds.right - arrow.bounds.left;
        const int h = arrow.bounds.bottom - arrow.bounds.top;
        EXPECT_EQ(w, c.vertical ? 7 : 4);
        EXPECT_EQ(h, c.vertical ? 4 : 7);
        // Both sums are twice a centre. Seven pixels cannot sit evenly in sixteen, so one is
        // allowed: 14 + 21 = 35 against 36. For the four-pixel width the difference is even, so
        // only 0 passes.
        EXPECT_LE(std::abs((arrow.bounds.left + arrow.bounds.right) - (button.left + button.right)), 1);
        EXPECT_EQ(at(arrow.bounds.left + c.tip.x, arrow.bounds.top + c.tip.y), kText);
        // The tip stands alone in its row (or column).
        const int tipNeighbour = c.vertical ? at(arrow.bounds.left + c.tip.x - 1, arrow.bounds.top + c.tip.y)
                                            : at(arrow.bounds.left + c.tip.x, arrow.bounds.top + c.tip.y - 1);
        // An arrow pointing the wrong way would have its seven-pixel base here, and this neighbour
        // would be inked.
        EXPECT_NE(static_cast<COLORREF>(tipNeighbour), kText);
        EXPECT_EQ(at(button.left, button.top), kWhite);  // a raised button
        EXPECT_EQ(at(button.right - 1, button.bottom - 1), kText);
    }
}

TEST_F(FrameControlTest, PushedAndDisabledArrows)
{
    // The three buttons have one size and lie 20 pixels apart, so their measurements compare after
    // a shift in x alone.
    RECT normal{0, 0, 16, 16};
    RECT pushed{20, 0, 36, 16};
    RECT disabled{40, 0, 56, 16};
    DrawFrameControl(dc, &normal, DFC_SCROLL, DFCS_SCROLLDOWN);
    DrawFrameControl(dc, &pushed, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
    DrawFrameControl(dc, &disabled, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    const Ink a = Measure(surface, RECT{2, 2, 14, 14}, kText);
    const Ink b = Measure(surface, RECT{22, 2, 34, 14}, kText);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(b.bounds.left - 20, a.bounds.left + 1);  // pushed: one pixel right and down
    EXPECT_EQ(b.bounds.top, a.bounds.top + 1);
    EXPECT_EQ(at(20, 0), RGB(128, 128, 128));  // a sunken button
    EXPECT_EQ(Measure(surface, RECT{42, 2, 54, 14}, kText).count, 0);
    // The same count in grey as the normal arrow has in black: the shape is kept and only its
    // colour changes.
    EXPECT_EQ(Measure(surface, RECT{42, 2, 54, 14}, RGB(128, 128, 128)).count, a.count);
}

TEST_F(FrameControlTest, CheckBoxesAndRadioButtonsShowTheirState)
{
    struct Case {
        const char* name;
        UINT kind;
        UINT state;
        // Whether kText shows in the middle. It is false for the disabled box although that is
        // checked, since no kText may appear there.
        bool marked;
        COLORREF inside;
    } cases[] = {
        {"check", DFCS_BUTTONCHECK, 0, false, kWhite},
        {"checked", DFCS_BUTTONCHECK, DFCS_CHECKED, true, kWhite},
        {"checked disabled", DFCS_BUTTONCHECK, DFCS_CHECKED | DFCS_INACTIVE, false, kFace},
        {"radio", DFCS_BUTTONRADIO, 0, false, kWhite},
        {"radio on", DFCS_BUTTONRADIO, DFCS_CHECKED, true, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        RECT r{20, 20, 33, 33};
        ASSERT_TRUE(DrawFrameControl(dc, &r, DFC_BUTTON, c.kind | c.state));
        // Three pixels in from each side, so that dark pixels of the control's edge do not pass
        // for a mark.
        const RECT inner{23, 23, 30, 30};
        EXPECT_EQ(Measure(surface, inner, kText).count > 0, c.marked);
        EXPECT_GT(Measure(surface, RECT{20, 20, 33, 33}, c.inside).count, 0);
        // Columns 19 and 33 are the first ones outside the rectangle, whose right side is
        // exclusive.
        EXPECT_EQ(untouched(19, 26), true);
        EXPECT_EQ(untouched(33, 26), true);
    }
}

TEST_F(FrameControlTest, PushButtonsAndTheCloseBox)
{
    RECT button{0, 0, 40, 20};
    ASSERT_TRUE(DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(39, 19), kText);
    EXPECT_EQ(at(20, 10), kFace);

    RECT close{50, 0, 66, 14};
    ASSERT_TRUE(DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    const Ink cross = Measure(surface, RECT{52, 2, 64, 12}, kText);
    const int w = cross.bounds.right - cross.bounds.left;
    const int h = cross.bounds.bottom - cross.bounds.top;
    // Each row of a stroke is two pixels wide and moves one column from the row before, so h rows
    // span h - 1 + 2 columns: 7 rows give 8.
    EXPECT_EQ(w, h + 1);  // two diagonals two pixels thick
    // Two strokes of two pixels make 4 * h, less what they share at the crossing; at a height of 7
    // at least 24 of 28 must be there.
    EXPECT_GE(cross.count, 4 * h - 4);
    // Symmetric both ways, as a cross is.
    for (int y = cross.bounds.top; y < cross.bounds.bottom; ++y) {
        for (int x = cross.bounds.left; x < cross.bounds.right; ++x) {
            // The 1 is taken off because the right bound is exclusive: the leftmost column maps to
            // right - 1.
            const int mx = cross.bounds.left + cross.bounds.right - 1 - x;
            const int my = cross.bounds.top + cross.bounds.bottom - 1 - y;
            EXPECT_EQ(at(x, y) == kText, at(mx, y) == kText) << x << "," << y;
            EXPECT_EQ(at(x, y) == kText, at(x, my) == kText) << x << "," << y;
        }
    }
    // A plus sign would be symmetric too; ink in the corners shows that the strokes are diagonal.
    EXPECT_EQ(at(cross.bounds.left, cross.bounds.top), kText);
    EXPECT_EQ(at(cross.bounds.right - 1, cross.bounds.top), kText);
    EXPECT_EQ(at(cross.bounds.left, cross.bounds.bottom - 1), kText);

    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(DrawFrameControl(dc, &r, 99, 0));
    EXPECT_FALSE(DrawFrameControl(dc, nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_FALSE(DrawFrameControl(nullptr, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
}

}  // namespace
}  // namespace gdi_test

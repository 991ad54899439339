/*
 * Draws edges and dotted focus rectangles and reads pixels back to see which colour landed where.
 * An edge is two one-pixel rings, so the tests probe the outermost and the next line of a side,
 * then count changed pixels to show that nothing else was touched. Tables list edge kinds and side
 * choices; each of their cases repaints the surface with the backdrop first, since the counts
 * would otherwise include the edge before it.
 */
#include <gtest/gtest.h>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

using EdgeTest = SurfaceTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Rings {
    COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
    Rings rings;
};

// Etched is sunken's outer ring round raised's inner one, and bump is the reverse. BF_SOFT swaps
// the outer and inner colours at the top left only; BF_FLAT and BF_MONO give each ring one colour
// all round.
const EdgeCase kEdgeCases[] = {
    {"sunken", EDGE_SUNKEN, 0, {kShadow, kWhite, kBlack, kLight}},
    {"raised", EDGE_RAISED, 0, {kLight, kBlack, kWhite, kShadow}},
    {"etched", EDGE_ETCHED, 0, {kShadow, kWhite, kWhite, kShadow}},
    {"bump", EDGE_BUMP, 0, {kLight, kBlack, kBlack, kLight}},
    {"raised soft", EDGE_RAISED, BF_SOFT, {kWhite, kBlack, kLight, kShadow}},
    {"sunken soft", EDGE_SUNKEN, BF_SOFT, {kBlack, kWhite, kShadow, kLight}},
    {"sunken flat", EDGE_SUNKEN, BF_FLAT, {kShadow, kShadow, kLight, kLight}},
    {"raised mono", EDGE_RAISED, BF_MONO, {kBlack, kBlack, kWhite, kWhite}},
};

TEST_F(EdgeTest, EachEdgeKindHasItsColoursOnEachSide)
{
    const RECT box{10, 10, 30, 25};
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        RECT r = box;
        ASSERT_TRUE(DrawEdge(dc, &r, c.edge, c.flags | BF_RECT));
        EXPECT_EQ(r, box);  // no BF_ADJUST: the rectangle is left alone
        // A column and a row clear of the corners, where the lines of two sides meet.
        const int mx = 20, my = 17;
        EXPECT_EQ(at(mx, box.top), c.rings.outerTopLeft);
        EXPECT_EQ(at(box.left, my), c.rings.outerTopLeft);
        EXPECT_EQ(at(mx, box.top + 1), c.rings.innerTopLeft);
        EXPECT_EQ(at(box.left + 1, my), c.rings.innerTopLeft);
        EXPECT_EQ(at(mx, box.bottom - 1), c.rings.outerBottomRight);
        EXPECT_EQ(at(box.right - 1, my), c.rings.outerBottomRight);
        EXPECT_EQ(at(mx, box.bottom - 2), c.rings.innerBottomRight);
        EXPECT_EQ(at(box.right - 2, my), c.rings.innerBottomRight);
        // The bottom and right lines run their whole length over the corners they share.
        EXPECT_EQ(at(box.right - 1, box.top), c.rings.outerBottomRight);
        EXPECT_EQ(at(box.left, box.bottom - 1), c.rings.outerBottomRight);
        EXPECT_EQ(at(box.left, box.top), c.rings.outerTopLeft);
        EXPECT_EQ(changedIn(RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}), 0);
        EXPECT_EQ(inkBounds(), box);
    }
}

struct SideCase {
    const char* name;
    UINT sides;
    // What BF_ADJUST leaves of the box {10, 10, 30, 25}: two pixels go from each drawn side, so
    // bottom and right give 30 - 2 = 28 and 25 - 2 = 23.
    RECT adjusted;
};

// The name cell of an inspector row: bottom and right only.
const SideCase kSideCases[] = {
    {"bottom right", BF_BOTTOMRIGHT, {10, 10, 28, 23}},
    {"bottom", BF_BOTTOM, {10, 10, 30, 23}},
    {"top left", BF_TOPLEFT, {12, 12, 30, 25}},
    {"all", BF_RECT, {12, 12, 28, 23}},
};

TEST_F(EdgeTest, OnlyTheChosenSidesAreDrawnAndAdjustShrinksByThem)
{
    const RECT box{10, 10, 30, 25};
    for (const SideCase& c : kSideCases) {
        SCOPED_TRACE(c.name);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        RECT r = box;
        DrawEdge(dc, &r, EDGE_SUNKEN, c.sides | BF_ADJUST);
        EXPECT_EQ(r, c.adjusted);
        EXPECT_EQ(changedIn(c.adjusted), 0);
        // Every pixel between the box and what is left of it must have been drawn: for bottom and
        // right, 20 * 15 - 18 * 13 = 66.
        const int ringPixels = (box.right - box.left) * (box.bottom - box.top) -
            (c.adjusted.right - c.adjusted.left) * (c.adjusted.bottom - c.adjusted.top);
        EXPECT_EQ(changedIn(box), ringPixels);
    }
    // Bottom and right of a sunken edge: white outside, light grey inside, to the left edge.
    std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
    RECT r = box;
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_BOTTOMRIGHT);
    EXPECT_EQ(at(box.left, box.bottom - 1), kWhite);
    EXPECT_EQ(at(box.left, box.bottom - 2), kLight);
    EXPECT_EQ(at(box.right - 1, box.top), kWhite);
    EXPECT_EQ(at(box.right - 2, box.top), kLight);
}

TEST_F(EdgeTest, MiddleFillsTheInsideWithTheFaceColour)
{
    RECT r{0, 0, 10, 10};
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_EQ(at(5, 5), kLight);
    // The first pixel inside both rings, so the fill has to start right at the edge.
    EXPECT_EQ(at(2, 2), kLight);
    r = RECT{20, 0, 30, 10};
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_MONO);
    EXPECT_EQ(at(25, 5), kWhite);
    EXPECT_FALSE(DrawEdge(dc, nullptr, EDGE_RAISED, BF_RECT));
}

TEST_F(EdgeTest, FocusRectIsDottedAndDrawingItTwiceRemovesIt)
{
    const RECT r{5, 5, 25, 15};
    const std::vector<std::uint32_t> before = surface.pixels;
    ASSERT_TRUE(DrawFocusRect(dc, &r));
    // The four corners lie on two sides each but count once: 2 * 30 - 4 = 56, of which half, 28,
    // are drawn.
    const int outline = 2 * (20 + 10) - 4;
    EXPECT_EQ(changedIn(r), outline / 2);
    EXPECT_EQ(changedIn(RECT{6, 6, 24, 14}), 0);
    EXPECT_NE(untouched(5, 5), untouched(6, 5));  // alternate pixels
    DrawFocusRect(dc, &r);
    EXPECT_EQ(surface.pixels, before);

    // An enormous one costs only what can be seen: its left side down the first column.
    const RECT huge{0, -2000000000, 2000000000, 2000000000};
    // The height, 4000000000, does not fit a 32-bit LONG, and walking the whole outline would take
    // billions of steps. The top, right and bottom sides lie off the surface, so only column 0
    // changes, in every other one of its 60 rows.
    DrawFocusRect(dc, &huge);
    EXPECT_EQ(changedIn(RECT{0, 0, 1, 60}), 30);
    EXPECT_EQ(changedIn(RECT{1, 0, 80, 60}), 0);
}

}  // namespace
}  // namespace gdi_test

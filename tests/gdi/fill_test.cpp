/*
 * Covers filling rectangles: which pixels change, which colour each kind of brush gives, and what
 * a call returns when its arguments are unusable. The tests draw through the fixture's context and
 * then read the surface, checking bounds and count together, since bounds alone would miss a hole.
 * Where a test draws several times, it either resets the surface to the backdrop or builds on the
 * pixels left by the step before.
 */
#include <gtest/gtest.h>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

using FillTest = SurfaceTest;

// The framework's solid fill: background colour plus an opaque text call with no text.
void FillSolidRect(HDC dc, const RECT& r, COLORREF c)
{
    // The opaque flag paints with the context's current background colour, so that is set first.
    // It stays set after the call.
    SetBkColor(dc, c);
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

struct FillCase {
    const char* name;
    RECT rect;
    RECT expected;  // the pixels that change; right and bottom exclusive
};

// Rectangles without area expect the zero rectangle. The ones that cross the surface are cut to
// its 80 by 60 pixels: 70, 50 to 200, 200 leaves 10 by 10.
const FillCase kFillCases[] = {
    {"inside", {3, 4, 10, 9}, {3, 4, 10, 9}},
    {"one pixel", {5, 5, 6, 6}, {5, 5, 6, 6}},
    {"empty", {5, 5, 5, 9}, {}},
    {"inverted", {10, 10, 4, 4}, {}},
    {"past the surface", {70, 50, 200, 200}, {70, 50, 80, 60}},
    {"negative corner", {-5, -5, 2, 3}, {0, 0, 2, 3}},
};

TEST_F(FillTest, FillRectAndSolidFillCoverExactlyTheRectangle)
{
    const COLORREF color = RGB(10, 200, 30);
    HBRUSH brush = CreateSolidBrush(color);
    for (int method = 0; method < 2; ++method) {
        for (const FillCase& c : kFillCases) {
            SCOPED_TRACE(std::string(c.name) + (method ? " solid fill" : " FillRect"));
            std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
            if (method == 0) EXPECT_TRUE(FillRect(dc, &c.rect, brush));
            else FillSolidRect(dc, c.rect, color);
            EXPECT_EQ(inkBounds(), c.expected);
            const RECT& e = c.expected;
            EXPECT_EQ(changedIn(e), (e.right - e.left) * (e.bottom - e.top));
            // With no area there is no first pixel to read; (0, 0) would still hold the backdrop.
            if (e.right > e.left) {
                EXPECT_EQ(at(e.left, e.top), color);
            }
        }
    }
    DeleteObject(brush);
}

TEST_F(FillTest, BrushesFromSystemColoursStockAndHollow)
{
    const RECT r{0, 0, 4, 4};
    // A system colour index plus one may stand in for a brush handle; the one keeps index 0 from
    // looking like a null handle.
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(at(0, 0), RGB(0, 0, 128));
    FillRect(dc, &r, GetSysColorBrush(COLOR_DESKTOP));
    EXPECT_EQ(at(3, 3), RGB(0, 128, 128));
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(at(1, 1), RGB(192, 192, 192));
    // The earlier fills would count as changes, so the hollow brush starts from a bare surface.
    std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(changedIn(r), 0);
}

TEST_F(FillTest, FillIgnoresTheRasterOperation)
{
    // This mode makes pens invert what is there, but a filled rectangle must still take the
    // brush's own colour.
    SetROP2(dc, R2_NOT);
    const RECT r{0, 0, 2, 2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(at(0, 0), RGB(255, 255, 255));
}

TEST_F(FillTest, MisuseGetsAnAnswerNotACrash)
{
    const RECT r{0, 0, 2, 2};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(FillRect(dc, &r, brush));  // a deleted brush
    EXPECT_FALSE(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_FALSE(FillRect(nullptr, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // A second context on the same surface gives a stale handle to test with, while the fixture's
    // own context stays usable.
    HDC gone = gdi::CreateSurfaceDC(&surface, POINT{}, {RECT{0, 0, 80, 60}});
    gdi::DeleteSurfaceDC(gone);
    EXPECT_FALSE(FillRect(gone, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // None of the four refused calls may have painted anything.
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 0);
}

TEST_F(FillTest, PatBltAndInvertRect)
{
    // The pattern operations below use this selected brush, and each step needs the last one's
    // pixels: white, inverted to black, inverted to white, then xored with white to black.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 4, 4, -4, -4, PATCOPY));  // negative extents reach back
    EXPECT_EQ(inkBounds(), (RECT{0, 0, 4, 4}));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, DSTINVERT));
    EXPECT_EQ(at(2, 2), RGB(0, 0, 0));
    const RECT r{0, 0, 4, 4};
    EXPECT_TRUE(InvertRect(dc, &r));
    EXPECT_EQ(at(2, 2), RGB(255, 255, 255));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATINVERT));  // white xor white
    EXPECT_EQ(at(1, 1), RGB(0, 0, 0));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 1, WHITENESS));
    EXPECT_EQ(at(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, 0x12345678));
}

}  // namespace
}  // namespace gdi_test

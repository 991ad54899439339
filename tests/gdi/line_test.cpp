#include <gtest/gtest.h>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

using LineTest = SurfaceTest;

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

struct LineCase {
    const char* name;
    POINT from, to;
    int pixels;  // the end point is not drawn
};

const LineCase kLines[] = {
    {"vertical", {10, 2}, {10, 40}, 38}, {"horizontal", {2, 7}, {50, 7}, 48},   {"diagonal", {0, 0}, {20, 20}, 20},
    {"steep", {30, 5}, {33, 45}, 40},    {"backwards", {60, 40}, {40, 30}, 20}, {"a point", {5, 5}, {5, 5}, 0},
};

TEST_F(LineTest, CopyPenDrawsEveryPixelButTheEndPoint)
{
    SelectObject(dc, GetStockObject(BLACK_PEN));
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        Line(dc, c.from.x, c.from.y, c.to.x, c.to.y);
        EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), c.pixels);
        EXPECT_TRUE(untouched(c.to.x, c.to.y));
        if (c.pixels) {
            EXPECT_EQ(at(c.from.x, c.from.y), RGB(0, 0, 0));
        }
        POINT now;
        MoveToEx(dc, 0, 0, &now);
        EXPECT_EQ(now.x, c.to.x);  // LineTo moved the current position
        EXPECT_EQ(now.y, c.to.y);
    }
}

TEST_F(LineTest, NotDrawnTwiceLeavesTheSurfaceAsItWas)
{
    // Stripes, so that a wrong pixel shows whatever it lands on.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) surface.at(x, y) = (x % 3 == 0) ? 0x102030 : 0xC0C0C0;
    const std::vector<std::uint32_t> before = surface.pixels;
    const int old = SetROP2(dc, R2_NOT);
    EXPECT_EQ(old, R2_COPYPEN);
    for (const LineCase& c : kLines) Line(dc, c.from.x, c.from.y, c.to.x, c.to.y);
    EXPECT_NE(surface.pixels, before);
    EXPECT_EQ(surface.at(10, 20), ~before[20 * 80 + 10] & 0xFFFFFF);  // on the vertical line: the inverse
    for (const LineCase& c : kLines) Line(dc, c.from.x, c.from.y, c.to.x, c.to.y);
    EXPECT_EQ(surface.pixels, before);
    EXPECT_EQ(SetROP2(dc, old), R2_NOT);
}

TEST_F(LineTest, XorPenDrawnTwiceAlsoCancels)
{
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0x55, 0xAA, 0x0F));
    HGDIOBJ old = SelectObject(dc, pen);
    SetROP2(dc, R2_XORPEN);
    const std::vector<std::uint32_t> before = surface.pixels;
    Line(dc, 5, 5, 40, 30);  // a wide pen must not touch a pixel twice in one line
    EXPECT_EQ(surface.at(5, 5), kBackdrop ^ 0x55AA0F);
    Line(dc, 5, 5, 40, 30);
    EXPECT_EQ(surface.pixels, before);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST_F(LineTest, FarAwayCoordinatesDrawOnlyWhatIsSeen)
{
    // A horizontal line from far left to far right crosses the surface at row 7.
    Line(dc, -2000000000, 7, 2000000000, 7);
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 80);
    EXPECT_EQ(inkBounds(), (RECT{0, 7, 80, 8}));
    // A short line keeps its exact pixels when it starts off the surface.
    std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
    Line(dc, -10, 3, 10, 3);
    EXPECT_EQ(inkBounds(), (RECT{0, 3, 10, 4}));
    std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    EXPECT_TRUE(Polygon(dc, huge, 3));
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 80 * 60);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

TEST_F(LineTest, NullPenDrawsNothing)
{
    SelectObject(dc, GetStockObject(NULL_PEN));
    Line(dc, 0, 0, 50, 50);
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 0);
}

TEST_F(LineTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    ASSERT_TRUE(Rectangle(dc, 10, 10, 20, 16));
    EXPECT_EQ(inkBounds(), (RECT{10, 10, 20, 16}));
    EXPECT_EQ(at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(at(19, 15), RGB(255, 0, 0));
    EXPECT_EQ(at(15, 13), RGB(0, 0, 255));
    EXPECT_EQ(at(11, 11), RGB(0, 0, 255));
    // R2_NOT inverts every pixel of it once: twice restores.
    const std::vector<std::uint32_t> before = surface.pixels;
    SetROP2(dc, R2_NOT);
    Rectangle(dc, 5, 5, 30, 30);
    Rectangle(dc, 5, 5, 30, 30);
    EXPECT_EQ(surface.pixels, before);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(LineTest, PolygonFillsAnArrow)
{
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // A down arrow: 7 wide at the top, narrowing a pixel per side each row.
    const POINT pts[] = {{10, 10}, {17, 10}, {14, 14}};
    ASSERT_TRUE(Polygon(dc, pts, 3));
    EXPECT_EQ(at(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(at(16, 10), RGB(0, 0, 0));
    EXPECT_TRUE(untouched(17, 10));
    EXPECT_EQ(at(13, 12), RGB(0, 0, 0));
    EXPECT_TRUE(untouched(10, 13));
    EXPECT_TRUE(untouched(13, 14));
    EXPECT_FALSE(Polygon(dc, pts, 1));
    EXPECT_FALSE(Polygon(dc, nullptr, 3));
}

}  // namespace
}  // namespace gdi_test

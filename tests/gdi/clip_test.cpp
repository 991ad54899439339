/*
 * Checks which pixels drawing through a device context may reach. Each clip test lays a context
 * over a small memory surface, giving it an origin and visible rectangles in surface coordinates,
 * then draws in logical ones and compares the surface with its backdrop. A pixel may change only
 * where the surface, the visible rectangles and the program's own clipping all allow it. The
 * context must be opened before drawing, and it is deleted before the surface goes. The last test
 * takes a context made from a size alone, which answers metrics and accepts drawing without
 * effect.
 */
#include <gtest/gtest.h>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

class ClipTest : public ::testing::Test {
protected:
    ClipTest() : surface(80, 60, kBackdrop) {}
    ~ClipTest() override
    {
        if (dc) gdi::DeleteSurfaceDC(dc);
    }
    void open(POINT origin, std::vector<RECT> visible)
    {
        dc = gdi::CreateSurfaceDC(&surface, origin, std::move(visible));
    }
    // Grows a box over the pixels that differ from the backdrop, with right and bottom exclusive:
    // one pixel at (20, 10) gives {20, 10, 21, 11}. An untouched surface gives an all-zero box.
    RECT inkBounds() const
    {
        RECT b{};
        bool any = false;
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.at(x, y) != kBackdrop) {
                    // The first pixel found must seed the box: starting from zeros, the minimum
                    // would hold left and top at 0.
                    if (!any) b = RECT{x, y, x + 1, y + 1};
                    b = RECT{std::min<LONG>(b.left, x), std::min<LONG>(b.top, y), std::max<LONG>(b.right, x + 1),
                             std::max<LONG>(b.bottom, y + 1)};
                    any = true;
                }
        return b;
    }
    int changed() const
    {
        return static_cast<int>(
            std::count_if(surface.pixels.begin(), surface.pixels.end(), [](auto p) { return p != kBackdrop; }));
    }
    void fillAll(COLORREF c = RGB(0, 0, 0))
    {
        HBRUSH b = CreateSolidBrush(c);
        const RECT huge{-1000, -1000, 1000, 1000};
        FillRect(dc, &huge, b);
        DeleteObject(b);
    }

    display::Surface surface;
    HDC dc = nullptr;
};

TEST_F(ClipTest, DrawingLandsAtTheOriginAndStopsAtTheVisibleArea)
{
    open(POINT{20, 10}, {RECT{20, 10, 50, 40}});
    EXPECT_EQ(gdi::DirtyBounds(dc), RECT{});
    fillAll();
    EXPECT_EQ(inkBounds(), (RECT{20, 10, 50, 40}));
    EXPECT_EQ(gdi::DirtyBounds(dc), (RECT{20, 10, 50, 40}));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 30, 30}));  // logical
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(20, 10), 0xFF0000u);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    // Logical -1 is surface column 19, and logical 30 below is column 50, the exclusive right
    // edge: both lie just outside the visible area.
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 30, 0, RGB(1, 1, 1)), CLR_INVALID);
}

TEST_F(ClipTest, SeveralVisibleRectanglesAreOneArea)
{
    // An L: the top band and the left column, as when a sibling covers the rest.
    open(POINT{0, 0}, {RECT{0, 0, 40, 20}, RECT{0, 20, 20, 60}});
    fillAll();
    EXPECT_EQ(changed(), 40 * 20 + 20 * 40);
    EXPECT_EQ(surface.at(30, 30), kBackdrop);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 40, 60}));
}

TEST_F(ClipTest, OverlappingVisibleRectanglesTouchEachPixelOnce)
{
    open(POINT{0, 0}, {RECT{0, 0, 30, 30}, RECT{10, 10, 40, 40}});
    const RECT all{0, 0, 80, 60};
    InvertRect(dc, &all);
    EXPECT_EQ(surface.at(15, 15), ~kBackdrop & 0xFFFFFF);  // inverted once, not twice
    EXPECT_EQ(changed(), 30 * 30 + 30 * 30 - 20 * 20);
    // R2_NOT flips what is there, so the second line undoes the first, and the InvertRect after
    // them undoes the one above.
    SetROP2(dc, R2_NOT);
    for (int i = 0; i < 2; ++i) {
        MoveToEx(dc, 0, 20, nullptr);
        LineTo(dc, 40, 20);
    }
    InvertRect(dc, &all);
    EXPECT_EQ(changed(), 0);
}

TEST_F(ClipTest, ProgramClippingNarrowsAndSaveRestoreBringsItBack)
{
    open(POINT{10, 10}, {RECT{10, 10, 70, 50}});
    const int saved = SaveDC(dc);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 25, 25), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(dc, 10, 10, 15, 15), COMPLEXREGION);
    SetTextColor(dc, RGB(1, 2, 3));
    fillAll();
    // Clipping is in logical units: 5 to 25 plus the origin of 10 is 15 to 35, and the hole falls
    // on 20 to 25.
    EXPECT_EQ(inkBounds(), (RECT{15, 15, 35, 35}));
    EXPECT_EQ(changed(), 20 * 20 - 5 * 5);
    EXPECT_EQ(surface.at(22, 22), kBackdrop);

    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    fillAll(RGB(255, 255, 255));
    EXPECT_EQ(inkBounds(), (RECT{10, 10, 70, 50}));
    EXPECT_FALSE(RestoreDC(dc, -1));  // nothing left to restore
    EXPECT_FALSE(RestoreDC(dc, 3));
    SaveDC(dc);
    SaveDC(dc);
    // Going back to level 1 drops level 2 with it, so the same call then finds no level to
    // restore.
    EXPECT_TRUE(RestoreDC(dc, 1));  // back past both
    EXPECT_FALSE(RestoreDC(dc, 1));
}

TEST_F(ClipTest, ViewportOriginMovesDrawing)
{
    open(POINT{5, 5}, {RECT{0, 0, 80, 60}});
    POINT old{-1, -1};
    EXPECT_TRUE(SetViewportOrgEx(dc, 10, 20, &old));
    EXPECT_EQ(old.x, 0);
    const RECT r{0, 0, 3, 3};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Viewport and context origins add up: 10 + 5 = 15 across, 20 + 5 = 25 down.
    EXPECT_EQ(inkBounds(), (RECT{15, 25, 18, 28}));
    POINT now;
    EXPECT_TRUE(GetViewportOrgEx(dc, &now));
    EXPECT_EQ(now.y, 20);
}

TEST_F(ClipTest, SurfaceSmallerThanTheVisibleAreaIsRespected)
{
    open(POINT{0, 0}, {RECT{0, 0, 500, 500}});
    fillAll();
    EXPECT_EQ(changed(), 80 * 60);
    surface.resize(10, 10, kBackdrop);  // the window shrank under a long-lived context
    fillAll();
    // The visible rectangle still says 500 by 500, so the limit has to come from the surface's
    // present size, 10 by 10.
    EXPECT_EQ(changed(), 100);
}

TEST(ScreenContext, AnswersMetricsAndDrawsNothing)
{
    HDC screen = gdi::CreateScreenDC(SIZE{1024, 768});
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 768);
    // 80 tenths of a point, at 720 to the inch and 96 dots per inch, is 10.67, which MulDiv rounds
    // to 11. The minus asks for character height, without internal leading.
    const int height = -MulDiv(80, GetDeviceCaps(screen, LOGPIXELSY), 720);  // an 8-point font
    EXPECT_EQ(height, -11);
    HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(screen, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    const RECT r{0, 0, 10, 10};
    EXPECT_TRUE(FillRect(screen, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_TRUE(TextOut(screen, 0, 0, "x", 1));
    EXPECT_EQ(gdi::DirtyBounds(screen), RECT{});
    SelectObject(screen, old);
    DeleteObject(font);
    gdi::DeleteSurfaceDC(screen);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 0);  // released
}

}  // namespace
}  // namespace gdi_test

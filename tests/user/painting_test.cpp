// Invalidation, erasing, WM_PAINT, contexts clipped to what a window shows,
// and presenting only what changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Paints its whole client area red in WM_PAINT and counts the paints.
struct RedPainter {
    int paints = 0;
    std::vector<std::string>* journal = nullptr;
    testwin::Handler handler()
    {
        return [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ERASEBKGND && journal) journal->push_back("erase");
            if (m != WM_PAINT) return std::nullopt;
            ++paints;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            if (journal) journal->push_back("paint");
            RECT all;
            GetClientRect(h, &all);
            testwin::Fill(hdc, all, RGB(255, 0, 0));
            EndPaint(h, &ps);
            return 0;
        };
    }
};

class Painting : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
        pump();
    }
    std::uint32_t pixel(HWND h, int x, int y) const
    {
        POINT p = testwin::ScreenPoint(h, x, y);
        return const_cast<Painting*>(this)->display().screenPixel(p.x, p.y);
    }
    HWND top = nullptr;
};

TEST_F(Painting, EraseWithTheClassBrushComesBeforeThePaint)
{
    std::vector<std::string> journal;
    RedPainter painter{0, &journal};
    HWND child = testwin::Child(top, RECT{10, 10, 60, 60});
    testwin::SetHandler(child, painter.handler());
    pump();
    journal.clear();
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(journal, (std::vector<std::string>{"erase", "paint"}));
    journal.clear();
    InvalidateRect(child, nullptr, FALSE);
    pump();
    EXPECT_EQ(journal, (std::vector<std::string>{"paint"}));
}

TEST_F(Painting, DefaultEraseFillsTheClientWithTheClassBackground)
{
    HWND child = testwin::Child(top, RECT{10, 10, 60, 60});
    pump();
    HDC hdc = GetDC(child);
    testwin::Fill(hdc, RECT{0, 0, 50, 50}, RGB(255, 0, 0));
    ReleaseDC(child, hdc);
    pump();
    EXPECT_EQ(pixel(child, 25, 25), kRed);
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(child, 25, 25), kWhite);
}

TEST_F(Painting, ChildrenAndSiblingsAboveAreClippedOut)
{
    RedPainter parentPainter;
    testwin::SetHandler(top, parentPainter.handler());
    HWND lower = testwin::Child(top, RECT{20, 20, 120, 120}, 1);
    HWND upper = testwin::Child(top, RECT{60, 60, 160, 160}, 2);
    BringWindowToTop(upper);
    RedPainter lowerPainter;
    testwin::SetHandler(lower, lowerPainter.handler());
    InvalidateRect(top, nullptr, TRUE);
    pump();
    struct Probe {
        const char* where;
        int x, y;
        std::uint32_t expected;
    } probes[] = {
        {"parent outside children", 5, 5, kRed},
        {"lower child alone", 30, 30, kRed},
        {"where the upper child covers the lower", 80, 80, kWhite},
        {"upper child alone", 150, 150, kWhite},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(pixel(top, p.x, p.y), p.expected);
    }
    EXPECT_GE(lowerPainter.paints, 1);
}

TEST_F(Painting, ContextOriginIsTheClientAreaAndDrawingStaysInTheAncestors)
{
    HWND child = testwin::Child(top, RECT{250, 150, 350, 250});  // half outside its parent
    pump();
    HDC hdc = GetDC(child);
    testwin::Fill(hdc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
    EXPECT_EQ(ReleaseDC(child, hdc), 1);
    EXPECT_EQ(ReleaseDC(child, hdc), 0);  // a second release is refused
    pump();
    EXPECT_EQ(pixel(child, 0, 0), kRed);
    EXPECT_EQ(pixel(child, 49, 49), kRed);
    EXPECT_EQ(pixel(child, 51, 10), 0x008080u);  // beyond the parent: the desktop shows
}

TEST_F(Painting, OnlyTheChangedRectanglesArePresented)
{
    const int before = display().presentCount();
    RECT small{10, 20, 30, 40};
    InvalidateRect(top, &small, TRUE);
    pump();
    EXPECT_EQ(display().presentCount(), before + 1);
    const auto& shown = display().lastPresented(desktopWindowOf(top));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(EqualRect(&shown[0], &small));
    pump();
    EXPECT_EQ(display().presentCount(), before + 1);  // nothing new: nothing presented
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndValidateRectPreventsPaint)
{
    RedPainter painter;
    testwin::SetHandler(top, painter.handler());
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_EQ(painter.paints, 1);
    InvalidateRect(top, nullptr, TRUE);
    ValidateRect(top, nullptr);
    pump();
    EXPECT_EQ(painter.paints, 1);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
}

TEST_F(Painting, InvalidatingAParentRepaintsTheChildrenItCoversUnlessClipChildren)
{
    RedPainter inside, outside;
    HWND a = testwin::Child(top, RECT{10, 10, 50, 50}, 1);
    HWND b = testwin::Child(top, RECT{200, 100, 250, 150}, 2);
    testwin::SetHandler(a, inside.handler());
    testwin::SetHandler(b, outside.handler());
    pump();
    inside.paints = outside.paints = 0;
    RECT part{0, 0, 100, 100};
    InvalidateRect(top, &part, TRUE);
    pump();
    EXPECT_EQ(inside.paints, 1);
    EXPECT_EQ(outside.paints, 0);
    SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(top, &part, TRUE);
    pump();
    EXPECT_EQ(inside.paints, 1);
}

TEST_F(Painting, PaintWithoutBeginPaintDoesNotRepeatForever)
{
    int paints = 0;
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            ++paints;
            return 0;
        }
        return std::nullopt;
    });
    InvalidateRect(top, nullptr, TRUE);
    pump();
    EXPECT_EQ(paints, 1);
}

TEST_F(Painting, HiddenWindowsAreNotPaintedAndShowingRepaints)
{
    RedPainter painter;
    HWND child = testwin::Child(top, RECT{10, 10, 50, 50}, 1, WS_CHILD);
    testwin::SetHandler(child, painter.handler());
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(painter.paints, 0);
    ShowWindow(child, SW_SHOW);
    pump();
    EXPECT_EQ(painter.paints, 1);
    EXPECT_EQ(pixel(child, 5, 5), kRed);
    ShowWindow(child, SW_HIDE);
    pump();
    EXPECT_EQ(pixel(top, 15, 15), kWhite);  // the parent repainted where it was
}

TEST_F(Painting, MovingAChildRepaintsBothPlaces)
{
    RedPainter painter;
    HWND child = testwin::Child(top, RECT{10, 10, 50, 50});
    testwin::SetHandler(child, painter.handler());
    pump();
    EXPECT_EQ(pixel(top, 20, 20), kRed);
    MoveWindow(child, 100, 100, 40, 40, TRUE);
    pump();
    EXPECT_EQ(pixel(top, 20, 20), kWhite);
    EXPECT_EQ(pixel(top, 110, 110), kRed);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.right - r.left, 40);
}

// Scrolling moves the pixels already shown and repaints only what they
// uncover; nothing is painted again where the moved pixels landed.
TEST_F(Painting, ScrollWindowMovesThePixelsAndRepaintsWhatTheyUncover)
{
    int paints = 0;
    RECT painted{};
    testwin::SetHandler(top, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        ++paints;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        EndPaint(h, &ps);
        return 0;
    });
    HDC hdc = GetDC(top);
    testwin::Fill(hdc, RECT{0, 50, 300, 60}, RGB(255, 0, 0));
    ReleaseDC(top, hdc);
    pump();
    paints = 0;
    ASSERT_TRUE(ScrollWindow(top, 0, -20, nullptr, nullptr));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.top, 180);  // the 20 rows at the bottom came uncovered
    EXPECT_EQ(update.bottom, 200);
    pump();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(painted.top, 180);
    EXPECT_EQ(pixel(top, 10, 30), kRed);
    EXPECT_EQ(pixel(top, 10, 39), kRed);
    EXPECT_EQ(pixel(top, 10, 40), kWhite);  // the band's old place took what lay below it
    EXPECT_EQ(pixel(top, 10, 55), kWhite);

    // Within a rectangle with a clip: only the clip changes, children stay.
    HWND child = testwin::Child(top, RECT{200, 100, 240, 140});
    hdc = GetDC(top);
    testwin::Fill(hdc, RECT{90, 30, 100, 40}, RGB(0, 0, 255));  // a mark
    ReleaseDC(top, hdc);
    pump();
    RECT area{0, 0, 100, 100};
    ASSERT_TRUE(ScrollWindow(top, 30, 0, &area, &area));
    pump();
    EXPECT_EQ(pixel(top, 40, 30), kRed);
    EXPECT_EQ(pixel(top, 5, 30), kWhite);  // uncovered, and painted (white) again
    EXPECT_EQ(pixel(top, 125, 35), kRed);  // the mark moved beyond the clip is not drawn there
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 300);
}

TEST_F(Painting, ScreenContextHasNoWindowAnd96Dpi)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

}  // namespace

namespace {

TEST_F(Painting, ActivatingATopLevelWindowDoesNotRepaintIt)
{
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    RedPainter painter;
    testwin::SetHandler(top, painter.handler());
    SetActiveWindow(top);
    pump();
    EXPECT_EQ(painter.paints, 0);
    EXPECT_EQ(display().windowsInZOrder().front(), desktopWindowOf(top));
    SetActiveWindow(other);
    pump();
    EXPECT_EQ(painter.paints, 0);
}

}  // namespace

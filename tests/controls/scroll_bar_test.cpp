// Scroll bars: the state behind SetScrollInfo (clamping, showing and hiding a
// window's bar) and the scroll bar control's mouse and messages.
#include <gtest/gtest.h>

#include <vector>

#include "tests/controls/control_fixture.h"
#include "tests/support/message_spy.h"

namespace {

using controls_test::ControlTest;

// The `bar` argument of the helpers is SB_CTL for a scroll bar control and SB_VERT for a bar that
// belongs to a window.
class ScrollBarTest : public ControlTest {
protected:
    // The whole gesture is queued before it runs: a bar tracks the mouse in a
    // loop of its own until the release, which must already be on its way.
    void drag(HWND hwnd, POINT from, POINT to)
    {
        // Both points are given in client coordinates and converted before the mouse moves. The
        // second may lie beyond the bar, to drag past its end.
        POINT a = toScreen(hwnd, from);
        POINT b = toScreen(hwnd, to);
        display().moveMouse(a.x, a.y);
        display().pressButton();
        display().moveMouse(b.x, b.y);
        display().releaseButton();
        pump();
    }
    static SCROLLINFO info(HWND hwnd, int bar)
    {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(hwnd, bar, &si));
        return si;
    }
    // `extra` adds mask bits such as SIF_DISABLENOSCROLL; range, page and position are always set
    // together.
    static void setInfo(HWND hwnd, int bar, int min, int max, UINT page, int pos, UINT extra = 0)
    {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | extra;
        si.nMin = min;
        si.nMax = max;
        si.nPage = page;
        si.nPos = pos;
        SetScrollInfo(hwnd, bar, &si, TRUE);
    }
};

TEST_F(ScrollBarTest, PageAndPositionAreKeptInRange)
{
    HWND bar = create("ScrollBar", SBS_VERT, RECT{10, 10, 26, 210});
    struct Case {
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
    } cases[] = {
        {0, 100, 10, 50, 10, 50}, {0, 100, 10, 95, 10, 91}, {0, 100, 0, 100, 0, 100},  {0, 100, 200, 5, 101, 0},
        {10, 20, 0, 3, 0, 10},    {5, 2, 0, 9, 0, 5},       {-50, 50, 1, -80, 1, -50},
    };
    for (const Case& c : cases) {
        setInfo(bar, SB_CTL, c.min, c.max, c.page, c.pos);
        SCROLLINFO si = info(bar, SB_CTL);
        EXPECT_EQ(si.nPage, c.wantPage) << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
        EXPECT_EQ(si.nPos, c.wantPos) << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.wantPos);
    }
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 70, TRUE), -50);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
}

TEST_F(ScrollBarTest, AWindowsBarComesAndGoesWithItsRange)
{
    HWND window = create("Static", SS_LEFT | WS_VSCROLL, RECT{10, 10, 210, 110});
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));  // shown until told otherwise
    EXPECT_EQ(info(window, SB_VERT).nMax, 100);
    struct Case {
        int max;
        UINT page;
        UINT extra;
        bool shown;
    } cases[] = {
        {9, 10, 0, false}, {20, 10, 0, true}, {5, 0, 0, true}, {0, 0, 0, false}, {3, 10, SIF_DISABLENOSCROLL, true}};
    for (const Case& c : cases) {
        setInfo(window, SB_VERT, 0, c.max, c.page, 0, c.extra);
        pump();
        EXPECT_EQ((GetWindowLong(window, GWL_STYLE) & WS_VSCROLL) != 0, c.shown) << c.max << " " << c.page;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 200 - (c.shown ? GetSystemMetrics(SM_CXVSCROLL) : 0)) << c.max << " " << c.page;
    }
    EXPECT_TRUE(ShowScrollBar(window, SB_BOTH, TRUE));
    EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
    EXPECT_FALSE(ShowScrollBar(window, 7, TRUE));
    EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, nullptr, TRUE), 0);
    SCROLLINFO si;
    EXPECT_FALSE(GetScrollInfo(window, 9, &si));
    EXPECT_FALSE(GetScrollInfo(window, SB_VERT, nullptr));
}

TEST_F(ScrollBarTest, TheControlReportsArrowsPagesAndTheThumbToItsParent)
{
    HWND bar = create("ScrollBar", SBS_VERT, RECT{10, 10, 26, 210}, 60);
    setInfo(bar, SB_CTL, 0, 99, 10, 0);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    MessageSpy spy{parent()};
    // Returns the scroll codes received since the last call and empties the spy, so each gesture
    // is judged by itself.
    auto scrollCodes = [&] {
        std::vector<int> out;
        for (const SpiedMessage& m : spy.messages())
            if (m.message == WM_VSCROLL) {
                // A control identifies itself to its parent by its window handle in lParam.
                EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), bar);
                out.push_back(LOWORD(m.wParam));
            }
        spy.clear();
        return out;
    };
    // The third point is on the track just above the down arrow. The position is 0, so the thumb
    // is at the other end and the click counts as a page down.
    struct Case {
        int y;
        std::vector<int> codes;
    } cases[] = {
        {arrow / 2, {SB_LINEUP, SB_ENDSCROLL}},
        {200 - arrow / 2, {SB_LINEDOWN, SB_ENDSCROLL}},
        {200 - arrow - 3, {SB_PAGEDOWN, SB_ENDSCROLL}},
    };
    for (const Case& c : cases) {
        // Keeps one click from forming a double-click with the one before.
        display().advanceTime(GetDoubleClickTime() + 1);
        clickAt(bar, POINT{8, c.y});
        EXPECT_EQ(scrollCodes(), c.codes) << c.y;
    }
    // The bar itself does not move: the parent answers with SetScrollPos.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    display().advanceTime(GetDoubleClickTime() + 1);
    // With the position at 0 the thumb begins right below the up arrow, so this grabs it; y = 300
    // is beyond the bar's 200 pixels.
    drag(bar, POINT{8, arrow + 2}, POINT{8, 300});
    std::vector<int> got = scrollCodes();
    // The checks below index from both ends. The number of tracking codes is left open, but
    // tracking comes first, then the final position, then the end of scrolling.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front(), SB_THUMBTRACK);
    EXPECT_EQ(got[got.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(got.back(), SB_ENDSCROLL);
    savePicture("scroll_bar_control", bar);
}

// Thumb travel is counted in pixels and converted to positions, so rounding must not leave the
// last one out of reach.
TEST_F(ScrollBarTest, TheThumbTrackPositionReachesTheEndOfTheRange)
{
    HWND bar = create("ScrollBar", SBS_HORZ, RECT{10, 10, 210, 26}, 61);
    setInfo(bar, SB_CTL, 0, 49, 10, 0);
    std::vector<int> tracked;
    MessageSpy spy{parent()};
    int arrow = GetSystemMetrics(SM_CXHSCROLL);
    drag(bar, POINT{arrow + 2, 8}, POINT{400, 8});
    for (const SpiedMessage& m : spy.messages())
        if (m.message == WM_HSCROLL && LOWORD(m.wParam) == SB_THUMBPOSITION) tracked.push_back(HIWORD(m.wParam));
    // One final position is expected, in the high word: 49 - 10 + 1 = 40, the last at which a full
    // page fits.
    EXPECT_EQ(tracked, std::vector<int>{40});
}

}  // namespace

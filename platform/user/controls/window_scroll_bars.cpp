// The scroll bars of WS_VSCROLL / WS_HSCROLL windows, and the scroll API of
// the window system (SB_CTL goes to the scroll bar control as messages).
#include "platform/user/controls/window_scroll_bars.h"

#include <unordered_map>

#include "platform/gdi/gdi_api.h"
#include "platform/user/controls/scroll_bar_parts.h"
#include "platform/user/user_api.h"

namespace user::scrollbars {
namespace {

using controls::ScrollBarState;

struct WindowBars {
    ScrollBarState vertical;
    ScrollBarState horizontal;
};

// An element's address stays good while others are added, so a pointer to a window's state holds
// until Forget erases it.
std::unordered_map<HWND, WindowBars>& AllBars()
{
    static std::unordered_map<HWND, WindowBars> bars;
    return bars;
}

// Naming a window is enough to give it an entry, with both ranges at 0 to 100, even when it is
// merely read or drawn.
ScrollBarState& StateOf(HWND hwnd, int bar)
{
    WindowBars& bars = AllBars()[hwnd];
    return bar == SB_VERT ? bars.vertical : bars.horizontal;
}

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

bool IsShown(HWND hwnd, int bar) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(bar)) != 0; }

// Where the window system places a bar: along the client area's right side
// (vertical) or its bottom (horizontal), in screen pixels.
RECT BarScreenRect(HWND hwnd, int bar)
{
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&client, origin.x, origin.y);
    // For a client area at (100, 50), 300 by 200, and a bar 16 wide, the vertical bar is 400, 50,
    // 416, 250.
    if (bar == SB_VERT)
        return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void RedrawBar(HWND hwnd, int bar)
{
    if (!IsShown(hwnd, bar) || !IsWindowVisible(hwnd)) return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    RECT rc = BarScreenRect(hwnd, bar);
    // A window DC starts at the window's own corner, not the screen's.
    OffsetRect(&rc, -window.left, -window.top);
    Draw(hwnd, dc, bar, rc);
    ReleaseDC(hwnd, dc);
}

bool ValidBar(int bar) { return bar == SB_VERT || bar == SB_HORZ; }

class WindowBarHost : public controls::ScrollBarHost {
public:
    WindowBarHost(HWND hwnd, int bar) : hwnd_(hwnd), bar_(bar) {}
    ScrollBarState* state() override
    {
        // Checked first, because StateOf would make a new entry for a window already gone.
        if (!IsWindow(hwnd_)) return nullptr;
        return &StateOf(hwnd_, bar_);
    }
    RECT screenRect() const override { return BarScreenRect(hwnd_, bar_); }
    bool vertical() const override { return bar_ == SB_VERT; }
    HWND window() const override { return hwnd_; }
    void notify(int code, int pos) override
    {
        // The position is cut to 16 bits, so 70000 arrives as 4464; a receiver with a larger range
        // reads the whole value with SIF_TRACKPOS during the drag.
        SendMessage(hwnd_, bar_ == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    }
    void redraw() override { RedrawBar(hwnd_, bar_); }

private:
    HWND hwnd_;
    int bar_;
};

}  // namespace

void Draw(HWND hwnd, HDC windowDC, int bar, const RECT& rect)
{
    if (!ValidBar(bar) || !windowDC) return;
    const ScrollBarState& state = StateOf(hwnd, bar);
    controls::ScrollBarLayout layout = controls::LayoutScrollBar(rect, bar == SB_VERT, state);
    controls::DrawScrollBar(windowDC, layout, state.pressed, IsWindowEnabled(hwnd), nullptr);
}

// Comes back when the press has ended; by then a handler may have destroyed the window, so a
// caller must not count on it.
void Track(HWND hwnd, int bar, POINT screen)
{
    if (!ValidBar(bar) || !IsWindow(hwnd)) return;
    WindowBarHost host(hwnd, bar);
    controls::TrackScrollBar(host, screen);
}

void Forget(HWND hwnd) { AllBars().erase(hwnd); }

}  // namespace user::scrollbars

using user::scrollbars::AllBars;

// Returns the position after clamping, which may differ from the one asked for. For a window's own
// bar, a change of range or page can also add or remove the bar, while a change of position alone
// leaves the style as it is.
int SetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si, BOOL redraw)
{
    using namespace user::scrollbars;
    if (!si || !IsWindow(hwnd)) return 0;
    if (bar == SB_CTL)
        return static_cast<int>(
            SendMessage(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(si)));
    if (!ValidBar(bar)) return 0;
    user::controls::ScrollBarState& state = StateOf(hwnd, bar);
    user::controls::ApplyScrollInfo(state.info, *si);
    // Copied now, since ShowScrollBar can send messages to the window, whose handlers may end it
    // and its state.
    int pos = state.info.nPos;
    // A bar comes when its range can scroll and goes when it cannot, unless asked to stay.
    if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
        // With the range 0 to 9, a page of 10 takes the bar away and a page of 5 brings it back.
        // ShowScrollBar has the frame laid out again, so no redraw follows it.
        bool wanted = user::controls::CanScroll(state.info) || (si->fMask & SIF_DISABLENOSCROLL);
        if (wanted != IsShown(hwnd, bar)) {
            ShowScrollBar(hwnd, bar, wanted);
            return pos;
        }
    }
    if (redraw) RedrawBar(hwnd, bar);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si)
{
    using namespace user::scrollbars;
    if (!si || !IsWindow(hwnd)) return FALSE;
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
    if (!ValidBar(bar)) return FALSE;
    user::controls::ReadScrollInfo(StateOf(hwnd, bar), *si);
    return TRUE;
}

// Goes through GetScrollInfo and SetScrollInfo, so the same steps serve a window's bar and SB_CTL.
// A returned 0 can mean a failure as well as an old position of 0.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO old;
    old.fMask = SIF_POS;
    if (!GetScrollInfo(hwnd, bar, &old)) return 0;
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO si;
    si.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

// For a window's own bar the page is kept unless the new range is smaller, the position is
// clamped, and the bar may appear or vanish as a result.
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw)
{
    if (!IsWindow(hwnd)) return FALSE;
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = min;
    si.nMax = max;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd)) return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    DWORD bits = bar == SB_VERT ? WS_VSCROLL
        : bar == SB_HORZ        ? WS_HSCROLL
        : bar == SB_BOTH        ? WS_VSCROLL | WS_HSCROLL
                                : 0;
    if (!bits) return FALSE;
    auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD wanted = show ? (style | bits) : (style & ~bits);
    if (wanted == style) return TRUE;
    // The style must be in place before SetWindowPos, as the new frame is worked out from it.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    // The frame changes: the window system lays out its non-client area again.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

/*
 * Runs a stand-alone scroll bar window: it keeps a range and position, draws them and reports user
 * actions to the parent. Messages reach one object per window through ControlProc and are sorted
 * in its handler. Keys and notifications do not move the stored position; the parent answers a
 * notification by sending an SBM_ message back, and that changes the state and may invalidate the
 * window. Mouse presses go to the shared tracking code, which reaches the bar through a small host
 * adapter.
 */
#include "platform/user/controls/scroll_bar.h"

#include "platform/user/controls/control_common.h"
#include "platform/user/controls/scroll_bar_parts.h"

namespace user::controls {
namespace {

class ScrollBar {
public:
    static constexpr const char* kClassName = "ScrollBar";
    ScrollBar(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd), vertical_((cs.style & SBS_VERT) != 0) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    class Host;

    void paint();
    // Draws at once on a client DC instead of waiting for WM_PAINT, so tracking can show a change
    // immediately.
    void redraw()
    {
        ClientDC dc(hwnd_);
        if (dc.dc()) draw(dc.dc());
    }
    void draw(HDC hdc);
    // The position is cut to 16 bits to fit the high word of wParam: 70000 arrives as 4464. The
    // parent may destroy the bar while handling this, so check the window before using it again.
    void notify(int code, int pos)
    {
        SendMessage(GetParent(hwnd_), vertical_ ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd_));
    }
    void onKey(int vk);
    int apply(const SCROLLINFO& si, bool redraw);

    HWND hwnd_;
    bool vertical_;
    ScrollBarState state_;
};

class ScrollBar::Host : public ScrollBarHost {
public:
    // The dispatcher holds the bar's state for the whole message, so it outlives the tracking.
    explicit Host(ScrollBar& bar) : bar_(bar) {}
    // Null once the window is gone, which can happen inside a notification sent during tracking.
    ScrollBarState* state() override { return IsWindow(bar_.hwnd_) ? &bar_.state_ : nullptr; }
    RECT screenRect() const override
    {
        RECT rc = ClientRectOf(bar_.hwnd_);
        POINT origin{0, 0};
        ClientToScreen(bar_.hwnd_, &origin);
        OffsetRect(&rc, origin.x, origin.y);
        return rc;
    }
    bool vertical() const override { return bar_.vertical_; }
    HWND window() const override { return bar_.hwnd_; }
    void notify(int code, int pos) override { bar_.notify(code, pos); }
    void redraw() override { bar_.redraw(); }

private:
    ScrollBar& bar_;
};

void ScrollBar::draw(HDC hdc)
{
    // The parent may give the track a brush of its own.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(GetParent(hwnd_), WM_CTLCOLORSCROLLBAR,
                                                      reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd_)));
    ScrollBarLayout layout = LayoutScrollBar(ClientRectOf(hwnd_), vertical_, state_);
    DrawScrollBar(hdc, layout, state_.pressed, IsWindowEnabled(hwnd_), brush);
}

void ScrollBar::paint()
{
    PaintSession ps(hwnd_);
    if (ps.dc()) draw(ps.dc());
}

int ScrollBar::apply(const SCROLLINFO& si, bool redraw)
{
    // Merges into the stored info, so the setters below fill in just the field their mask names.
    ApplyScrollInfo(state_.info, si);
    if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
    return state_.info.nPos;
}

void ScrollBar::onKey(int vk)
{
    int code = -1;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN:
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    // The position is 0 because these codes carry none; the parent works out the new one itself.
    notify(code, 0);
    if (IsWindow(hwnd_)) notify(SB_ENDSCROLL, 0);
}

LRESULT ScrollBar::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // The second of two quick clicks arrives as a double click, and treating it as a press keeps
    // rapid clicking from losing every other step.
    case WM_LBUTTONDBLCLK: {
        POINT screen = PointFromParam(lp);
        ClientToScreen(hwnd_, &screen);
        Host host(*this);
        TrackScrollBar(host, screen);
        return 0;
    }
    case WM_KEYDOWN: onKey(static_cast<int>(wp)); return 0;
    // Keeps a dialog from taking the arrow keys to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: {
        // Read before apply overwrites it: with the bar at 10, setting 25 returns 10.
        // SBM_SETSCROLLINFO instead returns the position after the change.
        int old = state_.info.nPos;
        SCROLLINFO si;
        si.fMask = SIF_POS;
        si.nPos = static_cast<int>(wp);
        apply(si, lp != 0);
        return old;
    }
    case SBM_GETPOS: return state_.info.nPos;
    case SBM_SETRANGE: {
        int old = state_.info.nPos;
        SCROLLINFO si;
        si.fMask = SIF_RANGE;
        si.nMin = static_cast<int>(wp);
        si.nMax = static_cast<int>(lp);
        apply(si, false);
        return old;
    }
    case SBM_GETRANGE:
        if (wp) *reinterpret_cast<int*>(wp) = state_.info.nMin;
        if (lp) *reinterpret_cast<int*>(lp) = state_.info.nMax;
        return 0;
    case SBM_SETSCROLLINFO:
        if (!lp) return state_.info.nPos;
        return apply(*reinterpret_cast<const SCROLLINFO*>(lp), wp != 0);
    case SBM_GETSCROLLINFO:
        if (!lp) return FALSE;
        ReadScrollInfo(state_, *reinterpret_cast<SCROLLINFO*>(lp));
        return TRUE;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<ScrollBar>(hwnd, msg, wp, lp); }

}  // namespace user::controls

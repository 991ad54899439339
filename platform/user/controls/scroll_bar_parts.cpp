/*
 * Turns a bar's range, page and position into rectangles, paints them, and runs a mouse press on
 * them until it ends. The state enters through ApplyScrollInfo, which keeps it in range, and the
 * layout, hit testing and drawing build on that. TrackScrollBar runs its own message loop and
 * reports codes through its host; nPos changes when the receiver sets it. During a thumb drag,
 * nTrackPos stands in for nPos in the layout.
 */
#include "platform/user/controls/scroll_bar_parts.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi_api.h"
#include "platform/user/user_api.h"

namespace user::controls {
namespace {

constexpr int kMinThumb = 8;
constexpr UINT_PTR kRepeatTimer = 0x5B01;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

// A rectangle from `from` to `to` along the bar, across its whole width.
RECT Span(const RECT& bar, bool vertical, int from, int to)
{
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

// Colour b lands where x + y is even, whatever the rectangle's left edge, so neighbouring areas
// join without a seam. With left 3, row 0 starts at 4 and row 1 at 3.
void FillDither(HDC hdc, const RECT& rc, COLORREF a, COLORREF b)
{
    HBRUSH brush = CreateSolidBrush(a);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left + ((rc.left + y) & 1); x < rc.right; x += 2) SetPixel(hdc, x, y, b);
}

int CodeFor(ScrollPart part)
{
    switch (part) {
    case ScrollPart::ArrowBack: return SB_LINEUP;
    case ScrollPart::ArrowForward: return SB_LINEDOWN;
    case ScrollPart::PageBack: return SB_PAGEUP;
    case ScrollPart::PageForward: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

POINT ScreenPointOf(const MSG& msg)
{
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) ClientToScreen(msg.hwnd, &pt);
    return pt;
}

}  // namespace

// A page of 10 in 0 to 100 gives 100 - 9 = 91, the position that shows the last page; pages of 0
// and 1 both give 100. The difference is taken in 64 bits because nMax less a large page can leave
// the int range.
int MaxScrollPos(const SCROLLINFO& si)
{
    std::int64_t top =
        static_cast<std::int64_t>(si.nMax) - std::max<std::int64_t>(static_cast<std::int64_t>(si.nPage) - 1, 0);
    return static_cast<int>(std::max<std::int64_t>(top, si.nMin));
}

bool CanScroll(const SCROLLINFO& si) { return MaxScrollPos(si) > si.nMin; }

// The order matters: the page limit needs the new range, and the position limit needs both. The
// position is clamped even when the mask leaves it out, so a larger page can move it: at 95 in 0
// to 100, a page of 10 brings it to 91.
void ApplyScrollInfo(SCROLLINFO& s, const SCROLLINFO& in)
{
    if (in.fMask & SIF_RANGE) {
        s.nMin = in.nMin;
        s.nMax = std::max(in.nMax, in.nMin);
    }
    if (in.fMask & SIF_PAGE) s.nPage = in.nPage;
    if (in.fMask & SIF_POS) s.nPos = in.nPos;
    std::int64_t range = static_cast<std::int64_t>(s.nMax) - s.nMin + 1;
    s.nPage = static_cast<UINT>(std::min<std::int64_t>(s.nPage, range));
    s.nPos = std::clamp(s.nPos, s.nMin, MaxScrollPos(s));
}

void ReadScrollInfo(const ScrollBarState& state, SCROLLINFO& out)
{
    const SCROLLINFO& s = state.info;
    if (out.fMask & SIF_RANGE) {
        out.nMin = s.nMin;
        out.nMax = s.nMax;
    }
    if (out.fMask & SIF_PAGE) out.nPage = s.nPage;
    if (out.fMask & SIF_POS) out.nPos = s.nPos;
    // Outside a thumb drag the stored nTrackPos is left over from an earlier one, so the position
    // is given instead.
    if (out.fMask & SIF_TRACKPOS) out.nTrackPos = state.pressed == ScrollPart::Thumb ? s.nTrackPos : s.nPos;
}

ScrollBarLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& state)
{
    const SCROLLINFO& si = state.info;
    ScrollBarLayout l;
    l.vertical = vertical;
    l.bar = bar;
    l.active = CanScroll(si);
    int start = vertical ? bar.top : bar.left;
    int end = vertical ? bar.bottom : bar.right;
    // On a short bar the arrows share the length: 20 pixels with 16-pixel arrows gives two of 10
    // and no track.
    int arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), (end - start) / 2);
    l.arrowBack = Span(bar, vertical, start, start + arrow);
    l.arrowForward = Span(bar, vertical, end - arrow, end);
    l.track = Span(bar, vertical, start + arrow, end - arrow);
    int trackLen = end - start - 2 * arrow;
    if (!l.active || trackLen < kMinThumb) return l;
    std::int64_t range = static_cast<std::int64_t>(si.nMax) - si.nMin + 1;
    // The thumb's share of the track is the page's share of the range: 168 * 10 / 101 = 16 pixels
    // in a 168-pixel track, though not under kMinThumb. Without a page it takes the system's thumb
    // size.
    int thumbLen = si.nPage
        ? static_cast<int>(std::max<std::int64_t>(trackLen * static_cast<std::int64_t>(si.nPage) / range, kMinThumb))
        : std::min(GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB), trackLen);
    thumbLen = std::min(thumbLen, trackLen);
    int pos = state.pressed == ScrollPart::Thumb ? si.nTrackPos : si.nPos;
    int span = MaxScrollPos(si) - si.nMin;
    // Multiplying first keeps the fraction until the division. With 152 pixels of room and a span
    // of 91, position 45 from the minimum gives 152 * 45 / 91 = 75, and 91 gives the full 152.
    int offset =
        span > 0 ? static_cast<int>(static_cast<std::int64_t>(trackLen - thumbLen) * (pos - si.nMin) / span) : 0;
    l.thumb = Span(bar, vertical, start + arrow + offset, start + arrow + offset + thumbLen);
    return l;
}

ScrollPart ScrollBarLayout::hit(POINT pt) const
{
    if (PtInRect(&arrowBack, pt)) return ScrollPart::ArrowBack;
    if (PtInRect(&arrowForward, pt)) return ScrollPart::ArrowForward;
    if (!PtInRect(&track, pt)) return ScrollPart::None;
    if (IsRectEmpty(&thumb)) return ScrollPart::None;
    if (PtInRect(&thumb, pt)) return ScrollPart::Thumb;
    return along(pt) < thumbStart() ? ScrollPart::PageBack : ScrollPart::PageForward;
}

// Reverses the offset from LayoutScrollBar, rounding to the nearest position: offset 75 of 152
// over a span of 91 gives (6825 + 76) / 152 = 45. A start beyond either end of the track gives the
// lowest or highest position.
int ScrollBarLayout::positionForThumbAt(const SCROLLINFO& si, int start) const
{
    int trackStart = vertical ? track.top : track.left;
    int room = (vertical ? track.bottom - track.top - (thumb.bottom - thumb.top)
                         : track.right - track.left - (thumb.right - thumb.left));
    if (room <= 0) return si.nMin;
    std::int64_t span = MaxScrollPos(si) - si.nMin;
    std::int64_t offset = std::clamp(start - trackStart, 0, room);
    return si.nMin + static_cast<int>((offset * span + room / 2) / room);
}

void DrawScrollBar(HDC hdc, const ScrollBarLayout& l, ScrollPart pressed, bool enabled, HBRUSH trackBrush)
{
    UINT inactive = (l.active && enabled) ? 0 : DFCS_INACTIVE;
    auto arrow = [&](RECT rc, UINT kind, ScrollPart part) {
        UINT push = pressed == part ? DFCS_PUSHED | DFCS_FLAT : 0;
        DrawFrameControl(hdc, &rc, DFC_SCROLL, kind | inactive | push);
    };
    arrow(l.arrowBack, l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ScrollPart::ArrowBack);
    arrow(l.arrowForward, l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, ScrollPart::ArrowForward);
    if (IsRectEmpty(&l.track)) return;

    auto page = [&](RECT rc, ScrollPart part) {
        if (IsRectEmpty(&rc)) return;
        if (pressed == part) {
            FillDither(hdc, rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DSHADOW));
        } else if (trackBrush) {
            FillRect(hdc, &rc, trackBrush);
        } else {
            FillDither(hdc, rc, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DFACE));
        }
    };
    if (IsRectEmpty(&l.thumb)) {
        page(l.track, ScrollPart::None);
        return;
    }
    int trackStart = l.vertical ? l.track.top : l.track.left;
    int trackEnd = l.vertical ? l.track.bottom : l.track.right;
    int thumbEnd = l.vertical ? l.thumb.bottom : l.thumb.right;
    page(Span(l.bar, l.vertical, trackStart, l.thumbStart()), ScrollPart::PageBack);
    page(Span(l.bar, l.vertical, thumbEnd, trackEnd), ScrollPart::PageForward);
    RECT thumb = l.thumb;
    FillRect(hdc, &thumb, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
}

// Returns when the press is over. A notification may run code that destroys the window or its
// state, so the state is asked for again afterwards rather than kept.
void TrackScrollBar(ScrollBarHost& host, POINT screen)
{
    ScrollBarState* state = host.state();
    if (!state) return;
    ScrollBarLayout layout = LayoutScrollBar(host.screenRect(), host.vertical(), *state);
    ScrollPart part = layout.hit(screen);
    if (part == ScrollPart::None || !layout.active) return;

    HWND hwnd = host.window();
    SetCapture(hwnd);
    // The pointer's distance from the thumb's leading edge is kept through the drag, so the thumb
    // does not jump: pressed at 95 on a thumb at 91, a move to 110 puts the edge at 106.
    int grab = layout.along(screen) - layout.thumbStart();
    state->info.nTrackPos = state->info.nPos;
    state->pressed = part;
    POINT pointer = screen;
    // A line or page step, while the pointer stays on the part pressed (a page
    // step stops once the thumb reaches the pointer).
    auto step = [&] {
        ScrollBarState* s = host.state();
        if (!s) return;
        ScrollBarLayout now = LayoutScrollBar(host.screenRect(), host.vertical(), *s);
        if (now.hit(pointer) == part) host.notify(CodeFor(part), 0);
    };
    bool repeats = part != ScrollPart::Thumb;
    if (repeats) {
        step();
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    }
    host.redraw();

    MSG msg;
    // Losing the capture ends the press as a release does, for instance when the default handling
    // of WM_CANCELMODE releases it.
    while (IsWindow(hwnd) && GetCapture() == hwnd && host.state()) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!WaitMessage()) break;
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit message is already off the queue, so it is posted again for the outer loop
            // to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            pointer = ScreenPointOf(msg);
            state = host.state();
            if (part == ScrollPart::Thumb && state) {
                int pos = layout.positionForThumbAt(state->info, layout.along(pointer) - grab);
                if (pos != state->info.nTrackPos) {
                    // Stored before the notification, so that a receiver asking with SIF_TRACKPOS
                    // gets the new place.
                    state->info.nTrackPos = pos;
                    host.notify(SB_THUMBTRACK, pos);
                    host.redraw();
                }
            }
        } else if (repeats && msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
            step();
            // Setting the same timer id again replaces the first, longer delay with the short one.
            SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
        } else if (msg.message < WM_KEYDOWN || msg.message > WM_SYSCHAR) {
            // Keys from WM_KEYDOWN to WM_SYSCHAR are dropped during a press; paints and other
            // timers still get through.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (IsWindow(hwnd)) {
        if (repeats) KillTimer(hwnd, kRepeatTimer);
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    state = host.state();
    if (!state) return;
    // Sent before pressed is cleared, so SIF_TRACKPOS still gives the dragged position. The last
    // redraw places the thumb at nPos, so it springs back if the receiver did not take the new
    // position.
    if (part == ScrollPart::Thumb) host.notify(SB_THUMBPOSITION, state->info.nTrackPos);
    if (!(state = host.state())) return;
    state->pressed = ScrollPart::None;
    host.notify(SB_ENDSCROLL, 0);
    if (host.state()) host.redraw();
}

}  // namespace user::controls

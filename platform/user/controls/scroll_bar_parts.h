// What window scroll bars and the scroll bar control share: the scroll
// state, the layout of arrows, track and thumb, their drawing, and the
// tracking of a press until the release.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

enum class ScrollPart { None, ArrowBack, PageBack, Thumb, PageForward, ArrowForward };

struct ScrollBarState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};  // a new bar's range is 0 to 100
    ScrollPart pressed = ScrollPart::None;                    // while tracking: nTrackPos places the thumb
};

// The highest position the thumb reaches: nMax less the page, never below nMin.
int MaxScrollPos(const SCROLLINFO& si);
bool CanScroll(const SCROLLINFO& si);
// Takes the members named by change.fMask, then keeps page and position in range.
void ApplyScrollInfo(SCROLLINFO& state, const SCROLLINFO& change);
// Fills the members named by out.fMask.
void ReadScrollInfo(const ScrollBarState& state, SCROLLINFO& out);

struct ScrollBarLayout {
    bool vertical = true;
    bool active = false;  // the range can scroll
    RECT bar;
    RECT arrowBack;
    RECT arrowForward;
    RECT track;
    RECT thumb;  // empty when the track has no room for one

    ScrollPart hit(POINT pt) const;
    // The position that puts the thumb's leading edge at `thumbStart` along the bar.
    int positionForThumbAt(const SCROLLINFO& si, int thumbStart) const;
    int along(POINT pt) const { return vertical ? pt.y : pt.x; }
    int thumbStart() const { return vertical ? thumb.top : thumb.left; }
};

ScrollBarLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& state);
// `trackBrush` null: the classic dithered track.
void DrawScrollBar(HDC hdc, const ScrollBarLayout& layout, ScrollPart pressed, bool enabled, HBRUSH trackBrush);

// A bar being tracked, whatever holds it.
class ScrollBarHost {
public:
    virtual ~ScrollBarHost() = default;
    virtual ScrollBarState* state() = 0;  // nullptr once the bar is gone
    virtual RECT screenRect() const = 0;
    virtual bool vertical() const = 0;
    virtual HWND window() const = 0;  // holds the mouse while tracking
    virtual void notify(int code, int pos) = 0;
    virtual void redraw() = 0;
};

// A left press at `screen` on the bar: scrolls by line or page (repeating
// while held) or drags the thumb, until the release, then SB_ENDSCROLL.
void TrackScrollBar(ScrollBarHost& host, POINT screen);

}  // namespace user::controls

// The scroll bars that WS_VSCROLL and WS_HSCROLL give a window in its
// non-client area. The window system asks this code to draw them and to track
// a press on them; the state behind SetScrollInfo lives here as well.
#pragma once

#include "platform/wintypes.h"

namespace user::scrollbars {

// Draws the window's scroll bar `bar` (SB_VERT or SB_HORZ) in `rect`, given in
// the coordinates of `windowDC` (a context on the whole window).
void Draw(HWND hwnd, HDC windowDC, int bar, const RECT& rect);
// A left press at `screen` on the bar: tracks the mouse until the release
// (arrows and page areas repeat, the thumb follows), sending WM_VSCROLL or
// WM_HSCROLL to the window, then SB_ENDSCROLL.
void Track(HWND hwnd, int bar, POINT screen);
// Forgets the window's scroll state (the window is going).
void Forget(HWND hwnd);

}  // namespace user::scrollbars

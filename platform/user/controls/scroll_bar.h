// The scroll bar control ("ScrollBar", SBS_VERT or SBS_HORZ): reports to its
// parent with WM_VSCROLL / WM_HSCROLL, its own handle in lParam.
//
// - Answers SBM_SETPOS (lParam: redraw; returns the old position),
//   SBM_GETPOS, SBM_SETRANGE (returns the old position, no redraw),
//   SBM_GETRANGE, SBM_SETSCROLLINFO (wParam: redraw), SBM_GETSCROLLINFO, and
//   WM_ENABLE. A new bar's range is 0 to 100.
// - Asks its parent: WM_CTLCOLORSCROLLBAR, whose brush fills the track (none:
//   the classic dithered track).
// - Sends, for a press: SB_LINEUP / SB_LINEDOWN on the arrows, SB_PAGEUP /
//   SB_PAGEDOWN on the track, repeating while held (after 400 ms, then every
//   50 ms); SB_THUMBTRACK as the thumb is dragged and SB_THUMBPOSITION at the
//   release; then SB_ENDSCROLL. The bar never moves itself: the parent sets
//   the position.
// - Keys (WM_GETDLGCODE: DLGC_WANTARROWS): Up and Left SB_LINEUP, Down and
//   Right SB_LINEDOWN, Page Up, Page Down, Home SB_TOP, End SB_BOTTOM, each
//   followed by SB_ENDSCROLL.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

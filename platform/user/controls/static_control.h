// The static control ("Static"): a text, a frame, a filled rectangle or an icon.
//
// - Kinds (SS_TYPEMASK): SS_LEFT, SS_CENTER, SS_RIGHT (wrapped at words),
//   SS_SIMPLE (one line), SS_LEFTNOWORDWRAP (long lines cut); the black, grey
//   and white rectangles and frames (the 3-D dark shadow, shadow and highlight
//   colours); SS_ETCHEDFRAME, SS_ETCHEDHORZ, SS_ETCHEDVERT; SS_ICON, named by
//   its window text at creation (a resource name or "#id"); SS_OWNERDRAW.
//   SS_NOPREFIX, SS_EDITCONTROL, SS_CENTERIMAGE and SS_SUNKEN change the text
//   and edge.
// - Answers WM_SETTEXT and WM_ENABLE (both repaint), WM_SETFONT (repaints
//   when lParam says so), WM_GETFONT, STM_SETICON (returns the old icon),
//   STM_GETICON; WM_GETDLGCODE: DLGC_STATIC.
// - Asks its parent: WM_CTLCOLORSTATIC on every paint; SS_OWNERDRAW,
//   WM_DRAWITEM (ODT_STATIC, ODA_DRAWENTIRE) on every paint.
// - Notifies: STN_CLICKED at a press, with SS_NOTIFY only.
// - Kept from the original: without SS_NOTIFY it lets the mouse through to
//   what lies under it (HTTRANSPARENT); "&" marks a mnemonic unless
//   SS_NOPREFIX; a disabled text is etched.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

// The button control ("Button"): push and default push buttons, check boxes,
// radio buttons (plain and automatic), the group box, and the owner-drawn
// button (BS_OWNERDRAW), which sends its parent WM_DRAWITEM: ODA_DRAWENTIRE
// on every paint, ODA_SELECT when it is pushed or let go, ODA_FOCUS when it
// gains or loses the focus.
//
// - Answers BM_GETCHECK, BM_SETCHECK (check boxes and radio buttons only;
//   BST_INDETERMINATE only for the three-state kinds), BM_GETSTATE,
//   BM_SETSTATE (the pushed look), BM_SETSTYLE, BM_CLICK (a press and release
//   of the mouse; nothing when disabled or a group box), WM_SETTEXT and
//   WM_ENABLE (both repaint), WM_SETFONT (repaints when lParam says so), WM_GETFONT.
// - Asks its parent: WM_CTLCOLORBTN (push buttons) or WM_CTLCOLORSTATIC
//   (the others) on every paint.
// - Notifies (WM_COMMAND): BN_CLICKED at a release over the button, after the
//   capture is let go, or at the release of Space; the automatic kinds change
//   their check first (a check box toggles, a three-state one cycles, an
//   automatic radio button checks itself and unchecks the automatic radio
//   buttons of its group, from WS_GROUP to the next WS_GROUP). BN_DOUBLECLICKED
//   with BS_NOTIFY or for a radio button; BN_SETFOCUS, BN_KILLFOCUS with BS_NOTIFY.
// - Keys: Space pushes and, at its release, clicks. WM_GETDLGCODE tells the
//   dialog manager the kind: DLGC_DEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON,
//   DLGC_RADIOBUTTON, or DLGC_STATIC for a group box.
// - Kept from the original: the default push button wears an extra black
//   frame; a group box is transparent to the mouse and paints only its frame
//   and caption.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

// The drop-down-list combo box ("ComboBox"): a closed field showing the
// selected item, and a list ("ComboLBox") that opens in a pop-up window below it.
//
// - Answers CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
//   CB_GETCOUNT, CB_GET/SETCURSEL, CB_GETLBTEXT(LEN), CB_FIND(STRING|STRINGEXACT),
//   CB_SELECTSTRING, CB_GET/SETITEMDATA, CB_SHOWDROPDOWN, CB_GETDROPPEDSTATE,
//   CB_GETCOMBOBOXINFO, CB_GETDROPPEDCONTROLRECT, CB_GETITEMHEIGHT (-1: the
//   field), WM_GETTEXT(LENGTH) (the selected item), WM_SETFONT. And one of
//   our own, which the original lacks, for the accessibility layer
//   (own_messages.h): CB_SELECTASUSER selects as the user does, closed as a
//   key, dropped as a click on the item, so that the notification rule stays
//   here.
// - Asks its parent: WM_CTLCOLORLISTBOX for the field.
// - Notifies (WM_COMMAND): CBN_SETFOCUS, CBN_KILLFOCUS; CBN_DROPDOWN before
//   the list shows; when it closes, CBN_SELENDOK (Enter, F4, Alt+Up/Down, a
//   click on an item) or CBN_SELENDCANCEL (Escape, a click elsewhere, losing
//   the focus or the capture, being disabled), then CBN_CLOSEUP, then
//   CBN_SELCHANGE if the selection differs from before the drop. While closed,
//   each change by a key or the wheel sends CBN_SELCHANGE. CB_SETCURSEL and
//   CB_SELECTSTRING never report.
// - Keys: F4 and Alt+Up/Down drop and close; Up, Down, Page Up, Page Down,
//   Home, End, and a printable character (the next item starting with it);
//   Enter and Escape are claimed (WM_GETDLGCODE) only while dropped.
// - Kept from the original: the window is as tall as its field; the height
//   at creation, or any later one above the field's, is the field and the
//   dropped list together; WS_BORDER and WS_VSCROLL go (the field draws its
//   own edge, the list has the bar); the list opens above the field when the
//   screen has no room below. The dropped list keeps that height whatever
//   the number of items: cut to whole items, or, with CBS_NOINTEGRALHEIGHT,
//   exactly.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The dropped list: a list box in a top-level pop-up that never takes the
// activation or the focus from the combo box that owns it.
LRESULT ComboListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

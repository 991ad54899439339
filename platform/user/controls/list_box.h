// The list box ("ListBox"): single selection, plain or owner-drawn rows,
// unsorted or sorted, with a vertical scroll bar shown when the rows do not fit.
//
// - Answers LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
//   LB_GETCOUNT, LB_GET/SETITEMDATA, LB_GETTEXT(LEN), LB_GET/SETCURSEL,
//   LB_GETSEL, LB_GETCARETINDEX, LB_FIND(STRING|STRINGEXACT), LB_SELECTSTRING,
//   LB_GET/SETTOPINDEX, LB_GET/SETITEMHEIGHT, LB_GETITEMRECT, LB_ITEMFROMPOINT
//   (the nearest row, HIWORD 1 outside the client area), WM_SETFONT,
//   WM_SETREDRAW. And two of our own, which the original lacks, for the
//   accessibility layer (own_messages.h): LB_GETROWTEXT, a row's words, and
//   LB_SELECTASUSER, which selects as a key does so that the notification
//   rule stays here.
// - Asks its parent: WM_CTLCOLORLISTBOX on every paint; WM_VKEYTOITEM and
//   WM_CHARTOITEM (below); owner-drawn,
//   WM_MEASUREITEM (a fixed height once at creation, a variable one per row
//   as it comes), WM_DRAWITEM per row (ODA_DRAWENTIRE), and WM_DELETEITEM
//   for each row that goes (delete, reset, destroy).
// - Notifies (WM_COMMAND, LBS_NOTIFY only): LBN_SELCHANGE at every release of
//   a press on a row, changed or not, as the original does, and at each
//   change by a key or LB_SELECTASUSER; LBN_DBLCLK; LBN_ERRSPACE. LBN_SETFOCUS
//   and LBN_KILLFOCUS always. LB_SETCURSEL and LB_SELECTSTRING never report.
// - Keys: Up, Down, Page Up, Page Down, Home, End; a printable character
//   selects the next row whose text starts with it. With
//   LBS_WANTKEYBOARDINPUT the parent is asked first, for every key down
//   (WM_VKEYTOITEM) and, in an owner-drawn list without LBS_HASSTRINGS, for
//   every character (WM_CHARTOITEM): wParam MAKEWPARAM(key, caret row),
//   lParam the list. Its answer: -2 done, -1 the list's own handling, n the
//   list selects row n as a key would (scrolled to, LBN_SELCHANGE). The mouse: a press
//   focuses, selects and captures, a drag past an edge scrolls, the wheel
//   moves 3 rows a notch.
// - Kept from the original: without LBS_NOINTEGRALHEIGHT a fixed-height list
//   shrinks to whole rows; rows are 1 to 255 pixels; the focus mark sits on
//   the first row while nothing is selected, and an empty focused list asks
//   for it as row -1 (ODA_FOCUS); child windows scroll with the rows.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

// The single-line edit control ("Edit"): UTF-8 text with a caret, mouse and
// keyboard selection, horizontal scrolling, the clipboard and one level of undo.
//
// - Typing (WM_CHAR; 0x08 deletes back), the editing keys (WM_KEYDOWN:
//   arrows, Home, End, Delete, Shift+Delete, Ctrl/Shift+Insert, Ctrl+A, C,
//   X, V, Z), WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO and EM_UNDO each
//   change the text through one path: EN_UPDATE, then EN_CHANGE, after each
//   change; EN_MAXTEXT when the limit cut an insertion.
// - Undo: typing in a row, or deleting in a row with Backspace or Delete, is
//   one step; an undo puts back the text before it and selects what came
//   back; a second undo redoes. EM_CANUNDO asks, EM_EMPTYUNDOBUFFER forgets;
//   WM_SETTEXT and EM_REPLACESEL with wParam FALSE leave nothing to undo.
// - The limit: 30,000 bytes for a new edit; EM_LIMITTEXT 0 gives 0x7FFFFFFE.
//   WM_SETTEXT is not held to it.
// - WM_CONTEXTMENU (a right-click, Shift+F10, the menu key) shows Undo, Cut,
//   Copy, Paste, Delete and Select All, each enabled only when it can act.
// - EM_GETSEL puts the selection's start and end (byte offsets) in the
//   DWORDs its parameters point at, and returns both packed in one value,
//   or -1 when either passes 65,535.
// - EN_SETFOCUS and EN_KILLFOCUS as the focus comes and goes.
// - EM_POSFROMCHAR (a byte's client position, -1 past the last character)
//   and EM_CHARFROMPOS (the nearest character boundary to a point), for a
//   reader's review of the text.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

// The button control ("Button"): push and default push buttons, check boxes,
// radio buttons (plain and automatic), the group box, and the owner-drawn
// button (BS_OWNERDRAW), which sends its parent WM_DRAWITEM: ODA_DRAWENTIRE
// on every paint, ODA_SELECT when it is pushed or let go, ODA_FOCUS when it
// gains or loses the focus.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

// The scroll bar control ("ScrollBar", SBS_VERT or SBS_HORZ): reports to its
// parent with WM_VSCROLL / WM_HSCROLL, its own handle in lParam.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

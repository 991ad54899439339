// The list box ("ListBox"): single selection, plain or owner-drawn rows,
// unsorted or sorted, with a vertical scroll bar shown when the rows do not fit.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

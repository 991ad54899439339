// The drop-down-list combo box ("ComboBox"): a closed field showing the
// selected item, and a list ("ComboLBox") that opens in a pop-up window below it.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The dropped list: a list box in a top-level pop-up that never takes the
// activation or the focus from the combo box that owns it.
LRESULT ComboListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

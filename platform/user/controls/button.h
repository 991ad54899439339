// The button control ("Button"): push and default push buttons, check boxes,
// radio buttons (plain and automatic) and the group box.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

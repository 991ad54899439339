// The static control ("Static"): a text, a frame, a filled rectangle or an icon.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

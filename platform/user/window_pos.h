// Placing, stacking, showing, minimizing and enabling windows.
#pragma once

#include "platform/user/window.h"

namespace user {

// Recomputes the client area through WM_NCCALCSIZE.
void RecalcClient(Window* w);
// The display moved a top-level window: its surface is now at `surfaceTopLeft`.
void MovedByDesktop(Window* top, POINT surfaceTopLeft);
void Minimize(Window* top);
void Restore(Window* top);

}  // namespace user

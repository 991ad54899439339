// Mouse tracking that the non-client area starts: moving a window by its
// caption (or a minimized window by its tile), and pressing the close box.
#pragma once

#include "platform/display/display.h"
#include "platform/user/window.h"

namespace user {

void BeginMoveTracking(Window* w, POINT screen);
void BeginCloseBoxTracking(Window* w);
// Mouse events go to the tracking first; true when it took the event.
bool TrackingTakes(const display::Event& e, POINT screen);
void ResetTracking();

}  // namespace user

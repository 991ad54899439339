// System cursors, the current cursor and pointer confinement.
#pragma once

#include "platform/display/display.h"
#include "platform/wintypes.h"

namespace user {

// Holds a screen point inside the confinement rectangle, when there is one.
POINT Confine(POINT screen);
HCURSOR ArrowCursor();
void ResetCursor();

}  // namespace user

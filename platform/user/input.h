// Input from the display turned into messages: hit testing, capture,
// confinement, activation on click, double-clicks and WM_SETCURSOR.
#pragma once

#include "platform/user/window.h"

namespace user {

// Takes one event from the display and turns it into messages. False when
// the display had none.
bool TranslateNextEvent();
// The window under a screen point as mouse input sees it, with its hit-test code.
Window* WindowAtPoint(POINT screen, int* hitTest);
POINT PointerPos();
void SetPointerPos(POINT screen);
void ResetInput();

}  // namespace user

// Input from the display turned into messages: hit testing, capture,
// confinement, activation on click, double-clicks and WM_SETCURSOR. The
// display reports all input, a disabled window's too: here a disabled
// top-level window and all in it refuse it, but for the capture holder's
// mouse, and a press on it or its focus brings its modal window forward.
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
// After a press that dismissed a pop-up menu: the mouse reaches no window
// until button `vk` is up again, and `holder` keeps the capture till then,
// since a real display sends a release outside the program's windows only to
// a program that holds the mouse. A new press means that release was lost:
// it ends the wait and goes where it points.
void EatMouseUntilRelease(int vk, HWND holder);

}  // namespace user

// What the window system's parts share about the running session.
#pragma once

#include "platform/display/display.h"

namespace user {

display::Display* DisplayIfAny();  // nullptr before Initialize and after Shutdown
bool Decorated();                  // the display draws the frames of top-level windows
}  // namespace user

namespace user {
struct Window;
// The desktop draws this window's frame: a decorated display's top-level
// window, but never a pop-up (a dropped list), which the desktop shows bare.
bool DesktopFrames(const Window* w);

}  // namespace user

namespace user {

// Each part forgets its state when the window system shuts down.
void ResetLifecycle();
void ResetClipboard();
void ResetCaret();

}  // namespace user

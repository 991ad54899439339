// What the window system's parts share about the running session.
#pragma once

#include "platform/display/display.h"

namespace user {

display::Display* DisplayIfAny();  // nullptr before Initialize and after Shutdown
bool Decorated();                  // the display draws the frames of top-level windows

}  // namespace user

namespace user {

// Each part forgets its state when the window system shuts down.
void ResetLifecycle();
void ResetClipboard();

}  // namespace user

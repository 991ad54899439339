// The display of a real desktop: every top-level window of ours becomes a
// desktop window through SDL2, framed by the desktop's window manager.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace display {

// Opens the desktop display named by DISPLAY or WAYLAND_DISPLAY. Returns
// nullptr when none can be opened, with the reason in *whyNot (if given).
// Only one can be open at a time: SDL's video state is global.
std::unique_ptr<Display> CreateSdlDisplay(std::string* whyNot);

}  // namespace display

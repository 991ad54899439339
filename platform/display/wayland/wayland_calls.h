// The table of calls of the Wayland display's module (morrowquill-wayland.so),
// loaded only when that display is chosen (wayland_loader.h).
#pragma once

#include <string>

#include "platform/display/display.h"

namespace display {

struct WaylandCalls {
    // As CreateWaylandDisplay; the caller owns the display.
    Display* (*create)(std::string* whyNot);
};

}  // namespace display

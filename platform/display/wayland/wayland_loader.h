// Loads the Wayland display's module (beside the program) and opens the display.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace display {

// As CreateWaylandDisplay; also nullptr, with the reason, when the module is missing.
std::unique_ptr<Display> LoadWaylandDisplay(std::string* whyNot);

}  // namespace display

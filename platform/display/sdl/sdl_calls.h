// The table of calls of the SDL display's module (morrowquill-sdl.so),
// loaded only when that display is chosen (sdl_loader.h).
#pragma once

#include <string>

#include "platform/display/display.h"

namespace display {

struct SdlCalls {
    // As CreateSdlDisplay; the caller owns the display.
    Display* (*create)(std::string* whyNot);
};

}  // namespace display

// The display of an X server, spoken to directly through xcb: every
// top-level window of ours becomes an X window, framed by the window manager
// when one runs (otherwise the window system draws its own frames).
//
// Waiting: waitEvent polls the connection's descriptor together with the
// caller's other descriptors (display.h), and returns once an event is
// pending, one of those is ready, or the time is up.
//
// A lost connection ends the process at once with one line on standard
// error and status 1: there is nothing left to show and nothing to save.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace display {

// Opens the X display named by DISPLAY. nullptr when it cannot, with one
// line in *whyNot (if given) naming the display and the reason.
std::unique_ptr<Display> CreateX11Display(std::string* whyNot);

}  // namespace display

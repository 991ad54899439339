// The display of a Wayland compositor, spoken to through libwayland-client:
// every top-level window of ours becomes an xdg_toplevel, every pop-up (a
// dropped list, a menu) an xdg_popup placed next to its owner.
//
// Screen coordinates. The compositor tells no client where its windows are,
// so the screen the window system sees is its own: a top-level window is
// where the window system last placed it (the compositor places it where it
// likes, and a caption drag moves it without our knowing), and input on a
// surface comes at that place plus the surface's own coordinates. A pop-up is
// asked for at its place relative to its owner, so the two agree; where the
// compositor moves it (to keep it on the output) it says where, and the
// window system hears that as a move. ClientToScreen, centring and hit
// testing all stay within that one consistent screen, the size of the
// compositor's first output.
//
// Waiting: waitEvent polls the connection together with the seat's and the
// clipboard's descriptors and the caller's (display.h).
//
// A lost connection ends the process within a second, with one line on
// standard error and status 1.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace display {

// Connects to the compositor WAYLAND_DISPLAY names. nullptr when there is
// none, or it lacks what windows need, with one line in *whyNot (if given).
std::unique_ptr<Display> CreateWaylandDisplay(std::string* whyNot);

}  // namespace display

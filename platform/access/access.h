// The accessibility layer as the start-up sees it: connect the window tree
// to the desktop's accessibility bus (AT-SPI) when there is one, and
// disconnect at the end. Without a bus this costs a look at two environment
// variables and, on X, a question to the display about its root window; nothing of GLib
// or ATK is loaded then, as all of that lives in a module loaded on demand.
#pragma once

#include <string>

namespace a11y {

// True when an accessibility bus is there to join: AT_SPI_BUS_ADDRESS is set,
// or the root window of the X screen the program shows on carries AT_SPI_BUS
// (the bus launcher puts it there), as the window system's display tells;
// false before the window system runs, or on a display that cannot tell. NO_AT_BRIDGE=1
// says no, as it does for other programs.
bool BusPresent();

// After the window system started: begins to join the bus if present, and
// returns at once (true) without waiting for it; the joining ends in the
// window system's wait. False when there is none, or the module cannot be
// loaded. Whenever joining fails, or the bus does not answer in a few
// seconds, one line on stderr says why; the program runs on either way.
bool Start(const std::string& programName);
// Before the window system stops: leaves the bus, or gives up joining it.
void Stop();

}  // namespace a11y

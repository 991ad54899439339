// The accessibility layer as the start-up sees it: connect the window tree
// to the desktop's accessibility bus (AT-SPI) when there is one, and
// disconnect at the end. Without a bus this costs a look at three environment
// variables, on X a question to the display about its root window, and,
// where a session bus runs, a bounded question to it (session_bus.h);
// nothing of GLib or ATK is loaded then, as all of that lives in a module
// loaded on demand.
#pragma once

#include <string>

namespace a11y {

// True when an accessibility bus is there to join, looked for where at-spi
// says: AT_SPI_BUS_ADDRESS, then the root window of the X screen the program
// shows on (AT_SPI_BUS, which the bus launcher puts there), as the window
// system's display tells, then the session bus, which must also say that
// assistive technologies are on (then AT_SPI_BUS_ADDRESS is set to what it
// answered). False before the window system runs. NO_AT_BRIDGE=1 says no, as
// it does for other programs.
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

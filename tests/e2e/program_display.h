// Which display driver the program under test runs on: the X11 one, named
// rather than left to the program's choice, so that a WAYLAND_DISPLAY or
// MORROWQUILL_DISPLAY in the tests' environment cannot change it.
#pragma once

#include <string>

namespace e2e {

inline std::string ProgramDisplayEnv() { return "MORROWQUILL_DISPLAY=x11"; }

// Without a window manager the program's window is the whole dialog, with
// the frame the window system draws; under one it holds the client area only.
inline bool OwnFrame(bool underWindowManager) { return !underWindowManager; }

}  // namespace e2e

// Which display driver the program under test runs on: the X11 driver (the
// default on an X server), or the SDL driver for the tests built with
// MQ_E2E_SDL, so that both keep the program's behaviour.
#pragma once

#include <string>

namespace e2e {

#if MQ_E2E_SDL
inline constexpr bool kProgramOnSdl = true;
#else
inline constexpr bool kProgramOnSdl = false;
#endif

inline std::string ProgramDisplayEnv() { return kProgramOnSdl ? "MORROWQUILL_DISPLAY=sdl" : "MORROWQUILL_DISPLAY=x11"; }

// Without a window manager the X11 driver's window is the whole dialog, with
// the frame the window system draws; SDL's holds only the client area, and
// under a window manager so does the X11 driver's.
inline bool OwnFrame(bool underWindowManager) { return !kProgramOnSdl && !underWindowManager; }

}  // namespace e2e

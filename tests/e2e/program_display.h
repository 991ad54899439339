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

// Without a window manager the program's window is the whole dialog, with
// the frame the window system draws; under one it holds the client area only.
inline bool OwnFrame(bool underWindowManager) { return !underWindowManager; }

}  // namespace e2e

// The program's start: choose the display, start the window system, run the
// application object, stop. main() (afx_main.cpp) only calls AfxWinMain.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"

namespace afx {

// The display the environment asks for: MORROWQUILL_DISPLAY=headless gives
// the virtual screen (1024x768), x11 or sdl that driver; unset, the X11
// driver where DISPLAY is reachable, else SDL for a Wayland session.
// MORROWQUILL_SCALE=N, or else the desktop's dpi, scales it for a HiDPI
// screen. No display, or a bad scale: `error` holds the one line to print.
struct DisplayChoice {
    std::unique_ptr<display::Display> display;
    display::HeadlessDisplay* headless = nullptr;  // the virtual screen behind `display`, if it is one
    std::string screenshotPath;  // headless only: MORROWQUILL_SCREENSHOT
    std::string error;
};
DisplayChoice ChooseDisplay(const std::string& programName);

}  // namespace afx

// Starts the platform on the chosen display, calls the application object's
// InitInstance and, if that returns TRUE, Run. Returns the exit status: 0
// when InitInstance returns FALSE, ExitInstance's after Run, 2 when there is
// no display, 1 when there is no application object or the screenshot could
// not be saved.
int AfxWinMain(int argc, char** argv);

// Which display the program runs on, decided from its environment once, at
// start: the framework's start-up asks here and knows no driver.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"

namespace display {

// The display the environment asks for: MORROWQUILL_DISPLAY=headless gives
// the virtual screen (1024x768), x11 or wayland that driver; unset, the
// X11 driver where DISPLAY is reachable, else the Wayland one where
// WAYLAND_DISPLAY is set.
// MORROWQUILL_SCALE=N, or else the desktop's dpi, scales it for a HiDPI
// screen. No display, or a bad scale: `error` holds the one line to print,
// which starts with the program's name.
struct DisplayChoice {
    std::unique_ptr<Display> display;
    HeadlessDisplay* headless = nullptr;  // the virtual screen behind `display`, if it is one
    std::string screenshotPath;           // headless only: MORROWQUILL_SCREENSHOT
    std::string error;
};
DisplayChoice ChooseDisplay(const std::string& programName);

}  // namespace display

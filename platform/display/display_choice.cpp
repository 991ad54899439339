// The display from the environment: see display_choice.h.
#include "platform/display/display_choice.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/display/scaled/desktop_scale.h"
#include "platform/display/scaled/scaled_display.h"
#include "platform/display/wayland/wayland_loader.h"
#include "platform/display/x11/x11_display.h"

namespace display {
namespace {

// An unset variable reads as empty, as a set but empty one does.
std::string_view Env(const char* name)
{
    const char* v = std::getenv(name);
    // A string_view must not be built from a null pointer, which getenv returns for an unset
    // variable.
    return v ? v : "";
}

}  // namespace

// Checks the scale first, then a display named explicitly, then what the desktop's variables
// offer. A named driver that fails is reported as an error, with no attempt at another one. On
// each error return `display` is null.
DisplayChoice ChooseDisplay(const std::string& programName)
{
    DisplayChoice choice;
    const std::string_view name = Env("MORROWQUILL_DISPLAY");
    const bool hasX = !Env("DISPLAY").empty();
    const bool hasWayland = !Env("WAYLAND_DISPLAY").empty();
    const char* scaleText = std::getenv("MORROWQUILL_SCALE");
    const std::optional<int> scale = ScaleFromEnvironment(scaleText);
    // An empty optional does not equal 0, so this branch is taken only when a value is present and
    // is 0.
    if (scale == 0) {
        choice.error = programName + ": MORROWQUILL_SCALE=" + scaleText + " is not a whole scale from 1 to " +
            std::to_string(kLargestScale) + "; leave it unset to take the desktop's";
        return choice;
    }
    if (name == "headless") {
        auto headless = std::make_unique<HeadlessDisplay>(1024, 768, scale.value_or(1));
        // Taken before the move below, which empties the local unique_ptr. The raw pointer does
        // not own the display.
        choice.headless = headless.get();
        choice.display = WithScale(std::move(headless), scale.value_or(1));
        choice.screenshotPath = Env("MORROWQUILL_SCREENSHOT");
        return choice;
    }
    std::string whyNot;
    if (name == "x11") {
        choice.display = CreateX11Display(&whyNot);
    } else if (name == "wayland") {
        choice.display = LoadWaylandDisplay(&whyNot);
    } else if (!name.empty()) {
        choice.error = programName + ": MORROWQUILL_DISPLAY=" + std::string(name) +
            " is not a display; set MORROWQUILL_DISPLAY=headless, x11 or wayland, or leave it unset to use the desktop";
        return choice;
    } else if (hasX) {
        // X11 wherever an X server is reachable (XWayland too: it starts
        // fastest); a session that also has Wayland is served by its
        // compositor when the X server does not answer.
        choice.display = CreateX11Display(&whyNot);
        // Wayland is tried here only after X11 has failed and WAYLAND_DISPLAY is set. whyNot is
        // read only if no display results, so the X11 reason is dropped when Wayland succeeds.
        if (!choice.display && hasWayland) {
            std::string waylandWhyNot;
            choice.display = LoadWaylandDisplay(&waylandWhyNot);
            if (!waylandWhyNot.empty()) whyNot += "; " + waylandWhyNot;  // both reasons
        }
    } else if (hasWayland) {
        choice.display = LoadWaylandDisplay(&whyNot);
    } else {
        whyNot = "no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    // Reached by the drivers' failures and by an empty environment alike; the general text stands
    // in when a driver gave no reason.
    if (!choice.display) {
        choice.error = programName + ": " + (whyNot.empty() ? "no display found" : whyNot) +
            "; run it on a desktop, or set MORROWQUILL_DISPLAY=headless";
        return choice;
    }
    // Read in a statement of its own: inside the call below, the order of evaluating the arguments
    // is not fixed, and choice.display might already have been moved from.
    const int desktopScale = choice.display->desktopScale();
    // The environment's scale wins over the desktop's: with a desktop scale of 2, an unset
    // MORROWQUILL_SCALE gives 2 and a value of 1 gives 1.
    choice.display = WithScale(std::move(choice.display), scale.value_or(desktopScale));
    return choice;
}

}  // namespace display

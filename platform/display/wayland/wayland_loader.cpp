/*
 * Fetches the table of calls from a module loaded at run time and lets it make the display.
 */
#include "platform/display/wayland/wayland_loader.h"

#include "platform/display/wayland/wayland_calls.h"
#include "platform/module/program_module.h"

namespace display {

std::unique_ptr<Display> LoadWaylandDisplay(std::string* whyNot)
{
    constexpr char kModule[] = "morrowquill-wayland.so";
    const WaylandCalls* calls = modules::Load<WaylandCalls>(kModule);
    if (!calls) {
        if (whyNot)
            *whyNot = std::string("the Wayland display cannot be loaded (") + kModule + " is missing or broken)";
        return nullptr;
    }
    // The module released this pointer; owning it here frees it once.
    return std::unique_ptr<Display>(calls->create(whyNot));
}

}  // namespace display

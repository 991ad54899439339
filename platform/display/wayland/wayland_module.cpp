// The Wayland display as a module of its own, loaded only when it is chosen:
// a program on X never maps libwayland.
#include "platform/display/wayland/wayland_calls.h"
#include "platform/display/wayland/wayland_display.h"
#include "platform/module/program_module.h"

namespace {

display::Display* Create(std::string* whyNot) { return display::CreateWaylandDisplay(whyNot).release(); }

constexpr display::WaylandCalls kCalls{Create};

}  // namespace

MQ_MODULE_ENTRY(const display::WaylandCalls*) { return &kCalls; }

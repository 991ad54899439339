// The SDL display as a module of its own, loaded only when it is chosen:
// SDL brings some fifty libraries that a program on X11 never needs.
#include "platform/display/sdl/sdl_calls.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/module/program_module.h"

namespace {

display::Display* Create(std::string* whyNot) { return display::CreateSdlDisplay(whyNot).release(); }

constexpr display::SdlCalls kCalls{Create};

}  // namespace

MQ_MODULE_ENTRY(const display::SdlCalls*) { return &kCalls; }

// The SDL display as a module of its own, loaded only when it is chosen:
// SDL brings some fifty libraries that a program on X11 never needs.
#include "platform/display/sdl/sdl_display.h"

extern "C" __attribute__((visibility("default"))) display::Display* MorrowquillCreateSdlDisplay(std::string* whyNot)
{
    return display::CreateSdlDisplay(whyNot).release();
}

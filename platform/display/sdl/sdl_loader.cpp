/*
 * Loads the SDL display's module on demand and has its call table create the display.
 */
#include "platform/display/sdl/sdl_loader.h"

#include "platform/display/sdl/sdl_calls.h"
#include "platform/module/program_module.h"

namespace display {

std::unique_ptr<Display> LoadSdlDisplay(std::string* whyNot)
{
    constexpr char kModule[] = "morrowquill-sdl.so";
    const SdlCalls* calls = modules::Load<SdlCalls>(kModule);
    if (!calls) {
        if (whyNot) *whyNot = std::string("the SDL display cannot be loaded (") + kModule + " is missing or broken)";
        return nullptr;
    }
    // The raw pointer from the module is owned from here; on null, create itself has filled
    // *whyNot.
    return std::unique_ptr<Display>(calls->create(whyNot));
}

}  // namespace display

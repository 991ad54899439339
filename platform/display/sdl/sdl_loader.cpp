/*
 * Opens the SDL display through a module loaded at run time, reached by one C symbol looked up by
 * name.
 */
#include "platform/display/sdl/sdl_loader.h"

#include <dlfcn.h>

#include "platform/display/module/program_module.h"

namespace display {

std::unique_ptr<Display> LoadSdlDisplay(std::string* whyNot)
{
    using Create = Display* (*)(std::string*);
    constexpr char kModule[] = "morrowquill-sdl.so";
    void* module = LoadProgramModule(kModule);
    auto create = module ? reinterpret_cast<Create>(dlsym(module, "MorrowquillCreateSdlDisplay")) : nullptr;
    if (!create) {
        if (whyNot)
            *whyNot = std::string("the SDL display cannot be loaded (") + kModule + " is missing or broken)";
        return nullptr;
    }
    // Takes ownership of the raw pointer; the module stays loaded, as the display's code lives in
    // it.
    return std::unique_ptr<Display>(create(whyNot));
}

}  // namespace display

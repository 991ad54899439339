#include "platform/display/sdl/sdl_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace display {
namespace {

constexpr char kModule[] = "morrowquill-sdl.so";

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string p(path, static_cast<std::size_t>(n));
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

}  // namespace

std::unique_ptr<Display> LoadSdlDisplay(std::string* whyNot)
{
    using Create = Display* (*)(std::string*);
    // Beside the program (in the build), where an installed program keeps
    // it, then where the build put it. Never unloaded: the display's code
    // runs until the process ends.
    const std::string folder = ProgramFolder();
    void* module = nullptr;
    for (const std::string& path : {folder + "/" + kModule, folder + "/../" MQ_SDL_MODULE_INSTALLED "/" + kModule,
                                    std::string(MQ_SDL_MODULE)})
        if ((module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
            break;
    auto create = module ? reinterpret_cast<Create>(dlsym(module, "MorrowquillCreateSdlDisplay")) : nullptr;
    if (!create) {
        if (whyNot)
            *whyNot = std::string("the SDL display cannot be loaded (") + kModule + " is missing or broken)";
        return nullptr;
    }
    return std::unique_ptr<Display>(create(whyNot));
}

}  // namespace display

#include "platform/access/access.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/display/module/program_module.h"
#include "platform/user/platform.h"

namespace a11y {
namespace {

using StartFn = bool (*)(const char* programName, char* why, std::size_t room);
using StopFn = void (*)();

void* g_module = nullptr;
StopFn g_stop = nullptr;

constexpr std::string_view kBusProperty = "AT_SPI_BUS";

}  // namespace

bool BusPresent()
{
    if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::strcmp(no, "1") == 0) return false;
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return true;
    // Asked of the window system's display, on the connection and screen it has.
    if (!user::IsInitialized()) return false;
    return user::CurrentDisplay().rootHasProperty(std::string(kBusProperty)).value_or(false);
}

bool Start(const std::string& programName)
{
    if (g_module) return true;
    if (!BusPresent()) return false;
    void* module = display::LoadProgramModule(MQ_ACCESS_MODULE);
    auto start = module ? reinterpret_cast<StartFn>(dlsym(module, "mq_access_start")) : nullptr;
    auto stop = module ? reinterpret_cast<StopFn>(dlsym(module, "mq_access_stop")) : nullptr;
    char why[256] = {};
    if (!start || !stop || !start(programName.c_str(), why, sizeof why)) {
        std::fprintf(stderr, "%s: the accessibility bus is there but could not be joined (%s)\n", programName.c_str(),
                     module ? why : dlerror());
        if (module) dlclose(module);
        return false;
    }
    g_module = module;
    g_stop = stop;
    return true;
}

void Stop()
{
    if (!g_module) return;
    g_stop();
    // The module stays loaded: GLib's types cannot be unloaded.
    g_module = nullptr;
    g_stop = nullptr;
}

}  // namespace a11y

#include "platform/access/access.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/access/access_calls.h"
#include "platform/module/program_module.h"
#include "platform/user/platform.h"

namespace a11y {
namespace {

const AccessCalls* g_joined = nullptr;  // the module's calls while the bus is joined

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
    if (g_joined) return true;
    if (!BusPresent()) return false;
    std::string whyNot;
    const AccessCalls* calls = modules::Load<AccessCalls>(MQ_ACCESS_MODULE, &whyNot);
    char why[256] = {};
    if (!calls || !calls->start(programName.c_str(), why, sizeof why)) {
        std::fprintf(stderr, "%s: the accessibility bus is there but could not be joined (%s)\n", programName.c_str(),
                     calls ? why : whyNot.c_str());
        return false;
    }
    g_joined = calls;
    return true;
}

void Stop()
{
    if (!g_joined) return;
    g_joined->stop();
    g_joined = nullptr;  // the module stays loaded, as every module does: GLib's types cannot be unloaded
}

}  // namespace a11y

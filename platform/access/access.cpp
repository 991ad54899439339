#include "platform/access/access.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/access/access_calls.h"
#include "platform/module/program_module.h"
#include "platform/text/utf8.h"
#include "platform/user/platform.h"

namespace a11y {
namespace {

const AccessCalls* g_joined = nullptr;  // the module's calls while the bus is joined, or being joined

constexpr std::string_view kBusProperty = "AT_SPI_BUS";
constexpr std::size_t kMostReason = 200;  // of a library's words, which may quote the bus's address

std::string g_programName;

void SayNotJoined(const char* why)
{
    std::fprintf(stderr, "%s: the accessibility bus is there but could not be joined (%s)\n", g_programName.c_str(),
                 text::OneLine(why ? why : "", kMostReason).c_str());
}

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
    g_programName = programName;
    std::string whyNot;
    const AccessCalls* calls = modules::Load<AccessCalls>(MQ_ACCESS_MODULE, &whyNot);
    if (!calls) {
        SayNotJoined(whyNot.c_str());
        return false;
    }
    calls->start(programName.c_str(), SayNotJoined);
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

#include "platform/access/access.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/access/access_calls.h"
#include "platform/access/session_bus.h"
#include "platform/gdi/font_resolver.h"
#include "platform/module/program_module.h"
#include "platform/text/utf8.h"
#include "platform/user/platform.h"

namespace a11y {
namespace {

const AccessCalls* g_joined = nullptr;  // the module's calls while the bus is joined, or being joined

constexpr std::string_view kBusProperty = "AT_SPI_BUS";
constexpr std::size_t kMostReason = 200;
constexpr std::size_t kMostAddress = 4096;  // of a library's words, which may quote the bus's address

std::string g_programName;

void SayNotJoined(const char* why)
{
    std::fprintf(stderr, "%s: the accessibility bus is there but could not be joined (%s)\n", g_programName.c_str(),
                 text::OneLine(why ? why : "", kMostReason).c_str());
}

// A session bus may answer: one is named, not "disabled:" (as the start-up
// names none), and a socket path it names exists. None is started for the
// question, and where there is none the module that would ask is not loaded.
bool SessionBusNamed()
{
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!named || !*named) return false;
    const std::string_view address(named);
    if (address.starts_with("disabled:")) return false;
    constexpr std::string_view kPath = "unix:path=";
    if (!address.starts_with(kPath) || address.find_first_of(",;%") != std::string_view::npos) return true;
    struct stat socket {};
    return stat(std::string(address.substr(kPath.size())).c_str(), &socket) == 0;
}

}  // namespace

bool BusPresent()
{
    if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::strcmp(no, "1") == 0) return false;
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return true;
    // Asked of the window system's display, on the connection and screen it has.
    if (!user::IsInitialized()) return false;
    if (user::CurrentDisplay().rootHasProperty(std::string(kBusProperty)).value_or(false)) return true;
    if (!SessionBusNamed()) return false;
    const auto* calls = modules::Load<SessionBusCalls>(MQ_SESSION_BUS_MODULE);
    char address[kMostAddress];
    if (!calls || !calls->accessibilityBus(address, sizeof address, kSessionBusBoundMs)) return false;
    // The bridge's library looks where the first answer was: it need not ask
    // the session bus again. fontconfig, setting up on a thread, reads the environment.
    gdi::AwaitFontStart();
    setenv("AT_SPI_BUS_ADDRESS", address, 1);
    return true;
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

#include "platform/access/access.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Asked of the X server on a connection of its own, where the window system's
// display cannot tell (it shows no X windows, or none yet).
bool RootHasBusProperty()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, kBusProperty.size(), kBusProperty.data()), nullptr), &std::free);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_ANY, 0, 0), nullptr),
                &std::free);
            found = value && value->type != XCB_ATOM_NONE;
        }
    }
    xcb_disconnect(c);
    return found;
}

}  // namespace

bool BusPresent()
{
    if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::strcmp(no, "1") == 0) return false;
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return true;
    // The window system's display asks on the connection it has: a second one costs more than the question.
    if (user::IsInitialized())
        if (const std::optional<bool> known = user::CurrentDisplay().rootHasProperty(std::string(kBusProperty))) return *known;
    return RootHasBusProperty();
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
        return false;  // a module is never unloaded: what its failed start left may still point into it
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

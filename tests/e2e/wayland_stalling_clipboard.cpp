// A clipboard owner that works against its readers, on a compositor of the
// wlroots family: it offers text, and to each reader writes a few bytes and
// then nothing more, keeping the pipe open, until it is killed. It says
// "ready" on standard output once its offer is the clipboard's.
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        g->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

std::vector<int> g_readers;  // held open, never finished

void Send(void*, zwlr_data_control_source_v1*, const char*, std::int32_t fd)
{
    constexpr char kPart[] = "part of";
    [[maybe_unused]] ssize_t n = write(fd, kPart, sizeof kPart - 1);
    g_readers.push_back(fd);
}

void Cancelled(void*, zwlr_data_control_source_v1*) {}

}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 2;
    Globals g;
    static const wl_registry_listener kRegistry{Global, GlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.manager) {
        std::fprintf(stderr, "wayland_stalling_clipboard: the compositor offers no data control\n");
        return 2;
    }
    zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(g.manager, g.seat);
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(g.manager);
    static const zwlr_data_control_source_v1_listener kSource{Send, Cancelled};
    zwlr_data_control_source_v1_add_listener(source, &kSource, nullptr);
    for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"})
        zwlr_data_control_source_v1_offer(source, type);
    zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {}
    return 0;
}

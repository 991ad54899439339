// A window manager that tells lies about its frames, for the tests of the
// program's placing. It takes the screen on DISPLAY (the root's redirect, a
// check window, _NET_REQUEST_FRAME_EXTENTS supported), maps and configures
// windows as asked without framing them, and says "ready" on standard output.
// What it tells of a window's frame, named by its argument:
//   steady   2, 2, 24, 2 (left, right, top, bottom) throughout
//   huge     30000 on every side
//   flicker  a new set every 2 ms for a second after the window is mapped,
//            absurd and plausible in turn, then steady's; "settled" once it is
// It runs until it is killed.
#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/xcb_peer.h"

using e2e::Atom;

namespace {

using Extents = std::array<std::uint32_t, 4>;
constexpr Extents kSteady{2, 2, 24, 2}, kHuge{30000, 30000, 30000, 30000};
constexpr Extents kFlicker[] = {kHuge,
                                {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                                {1, 2, 40, 3},
                                {900, 0, 0, 700},
                                {0, 30000, 0, 30000},
                                {7, 7, 7, 7}};

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "steady" && mode != "huge" && mode != "flicker") {
        std::fprintf(stderr, "usage: %s steady|huge|flicker\n", argv[0]);
        return 2;
    }
    const e2e::PeerConnection peer = e2e::ConnectPeer(argv[0]);
    xcb_connection_t* const c = peer.c;
    const xcb_screen_t* const screen = peer.screen;
    const xcb_window_t root = screen->root;
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* e =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &redirect))) {
        std::fprintf(stderr, "%s: another window manager runs\n", argv[0]);
        std::free(e);
        return 1;
    }
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK"), supported = Atom(c, "_NET_SUPPORTED"),
                     request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
    const xcb_window_t checkWindow = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, checkWindow, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, checkWindow, check, XCB_ATOM_WINDOW, 32, 1, &checkWindow);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1, &checkWindow);
    const xcb_atom_t told[] = {request, extents};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 2, told);
    const auto tell = [&](xcb_window_t w, const Extents& e) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, extents, XCB_ATOM_CARDINAL, 32, 4, e.data());
    };
    const Extents first = mode == "steady" ? kSteady : kHuge;
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    xcb_window_t flickering = XCB_NONE;
    Clock::time_point flickerEnd;
    std::size_t step = 0;
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const std::uint8_t type = e->response_type & 0x7F;
            if (type == XCB_MAP_REQUEST) {
                const auto& m = *reinterpret_cast<const xcb_map_request_event_t*>(e);
                tell(m.window, first);
                xcb_map_window(c, m.window);
                if (mode == "flicker" && !flickering) {
                    flickering = m.window;
                    flickerEnd = Clock::now() + std::chrono::seconds(1);
                }
            } else if (type == XCB_CONFIGURE_REQUEST) {
                const auto& r = *reinterpret_cast<const xcb_configure_request_event_t*>(e);
                const std::uint32_t values[] = {static_cast<std::uint32_t>(r.x), static_cast<std::uint32_t>(r.y),
                                                r.width, r.height};
                xcb_configure_window(c, r.window,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                         XCB_CONFIG_WINDOW_HEIGHT,
                                     values);
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto& m = *reinterpret_cast<const xcb_client_message_event_t*>(e);
                if (m.type == request) tell(m.window, first);
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c)) return 1;
        if (flickering && Clock::now() < flickerEnd) {
            tell(flickering, kFlicker[step++ % std::size(kFlicker)]);
        } else if (flickering) {
            tell(flickering, kSteady);
            flickering = XCB_NONE;
            xcb_flush(c);
            std::printf("settled\n");
            std::fflush(stdout);
        }
        xcb_flush(c);
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, flickering ? 2 : -1);
    }
}

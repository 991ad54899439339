// A client that sends the program a keyboard state of its own making: an
// XKB state event, through XSendEvent, that says Caps Lock is on, to the
// window named by its argument. The server's keyboard is left as it was.
#include <xcb/xcb.h>
#define explicit explicit_  // a field of XKB's protocol header is named so
#include <xcb/xkb.h>
#undef explicit

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/xcb_peer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
    xcb_connection_t* const c = e2e::ConnectPeer(argv[0]).c;
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    xcb_xkb_use_extension_reply_t* used = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
    xcb_xkb_get_state_reply_t* state =
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!xkb || !xkb->present || !used || !used->supported || !state) {
        std::fprintf(stderr, "%s: no XKB\n", argv[0]);
        return 1;
    }
    xcb_xkb_state_notify_event_t e{};
    e.response_type = xkb->first_event;
    e.xkbType = XCB_XKB_STATE_NOTIFY;
    e.deviceID = state->deviceID;
    e.mods = XCB_MOD_MASK_LOCK;
    e.lockedMods = XCB_MOD_MASK_LOCK;
    e.changed = XCB_XKB_STATE_PART_MODIFIER_LOCK;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    // A round trip: the event is on its way before anything the test does next.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::free(state);
    std::free(used);
    xcb_disconnect(c);
    return 0;
}

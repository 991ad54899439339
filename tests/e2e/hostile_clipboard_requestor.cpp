// A client that asks for the clipboard's text from as many windows of its own
// as its argument says, all at once, and never reads what it is given: each
// large answer starts an INCR transfer that it never takes a piece of. Once
// every request is answered it says "asked N" on standard output, N the
// answers that started a transfer, and runs until it is killed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/xcb_peer.h"

using e2e::Atom;

int main(int argc, char** argv)
{
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return 2;
    }
    const e2e::PeerConnection peer = e2e::ConnectPeer(argv[0]);
    xcb_connection_t* const c = peer.c;
    const xcb_screen_t* const screen = peer.screen;
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD"), utf8 = Atom(c, "UTF8_STRING"), incr = Atom(c, "INCR"),
                     property = Atom(c, "MQ_HOSTILE_REQUEST");
    for (int i = 0; i < count; ++i) {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_convert_selection(c, w, clipboard, utf8, property, XCB_CURRENT_TIME);
    }
    xcb_flush(c);
    int answered = 0, transfers = 0;
    while (answered < count) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e) return 1;
        if ((e->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
            const auto& n = *reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            ++answered;
            if (n.property != XCB_ATOM_NONE) {
                xcb_get_property_reply_t* r = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, n.requestor, n.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
                if (r && r->type == incr) ++transfers;
                std::free(r);
            }
        }
        std::free(e);
    }
    std::printf("asked %d\n", transfers);
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) std::free(e);
    return 0;
}

// A clipboard owner that misbehaves, for the tests of the program's pasting.
// It takes CLIPBOARD on DISPLAY, says "ready" on standard output, and answers
// every request for the clipboard's text in the way its argument names:
//   silent     never answers
//   wrong-type answers with a property of type INTEGER
//   huge       announces an INCR transfer of 4 GiB and sends pieces for ever
//   stall-incr starts an INCR transfer, sends one piece, and then says nothing
//   slow-incr  announces an INCR transfer of 4 GiB and sends a piece a second,
//              each in time for a requestor that waits for each piece alone
// It says "asked" on standard output at each request for the text, and runs
// until it is killed.
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/xcb_peer.h"

namespace {

using e2e::Atom;

void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& r, xcb_atom_t property)
{
    xcb_selection_notify_event_t n{};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = r.time;
    n.requestor = r.requestor;
    n.selection = r.selection;
    n.target = r.target;
    n.property = property;
    xcb_send_event(c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
}

// An INCR transfer under way: the requestor's window and property.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    int piecesSent = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool endless = mode == "huge" || mode == "slow-incr";  // a piece at every deletion
    if (mode != "silent" && mode != "wrong-type" && !endless && mode != "stall-incr") {
        std::fprintf(stderr, "usage: %s silent|wrong-type|huge|stall-incr|slow-incr\n", argv[0]);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a test that stopped listening does not end the owner
    const e2e::PeerConnection peer = e2e::ConnectPeer(argv[0]);
    xcb_connection_t* const c = peer.c;
    const xcb_screen_t* const screen = peer.screen;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD"), incr = Atom(c, "INCR"), targets = Atom(c, "TARGETS"),
                     utf8 = Atom(c, "UTF8_STRING");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    const std::string piece(64 * 1024, 'h');
    std::vector<Transfer> transfers;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const std::uint8_t type = e->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& r = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
            const xcb_atom_t property = r.property ? r.property : r.target;
            if (r.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32, 3, offered);
                Notify(c, r, property);
            } else {
                std::printf("asked\n");
                std::fflush(stdout);
                if (mode == "wrong-type") {
                    const std::uint32_t numbers[] = {0x41414141, 0x42424242, 0x43434343};
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_INTEGER, 32, 3,
                                        numbers);
                    Notify(c, r, property);
                } else if (endless || mode == "stall-incr") {
                    // The requestor's deletions of the property ask for each next piece.
                    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, r.requestor, XCB_CW_EVENT_MASK, &mask);
                    const std::uint32_t announced = endless ? 0xFFFFFFFFu : 100000u;
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, incr, 32, 1, &announced);
                    Notify(c, r, property);
                    transfers.push_back(Transfer{r.requestor, property, r.target});
                }
            }
            // silent: nothing at all
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& p = *reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p.state == XCB_PROPERTY_DELETE)
                for (Transfer& t : transfers)
                    if (t.requestor == p.window && t.property == p.atom && (endless || t.piecesSent == 0)) {
                        if (mode == "slow-incr") sleep(1);
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.type, 8,
                                            static_cast<std::uint32_t>(piece.size()), piece.data());
                        ++t.piecesSent;
                    }
        }
        std::free(e);
        xcb_flush(c);
    }
    xcb_disconnect(c);
    return 0;
}

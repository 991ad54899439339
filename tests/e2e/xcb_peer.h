// What the small xcb peers of the end-to-end tests share: the connection to
// the test's server, with the one line a peer gives when there is none, and
// the atom of a name.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2e {

struct PeerConnection {
    xcb_connection_t* c;
    const xcb_screen_t* screen;  // the first screen
};

// The connection to DISPLAY; without one, says so and ends the peer with status 1.
inline PeerConnection ConnectPeer(const char* program)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: no X display\n", program);
        std::exit(1);
    }
    return {c, xcb_setup_roots_iterator(xcb_get_setup(c)).data};
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

}  // namespace e2e

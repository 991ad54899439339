// The atoms the X11 display speaks, interned in one round trip.
#pragma once

#include <xcb/xcb.h>

namespace display::x11 {

// One atom list, packed by hand.
// clang-format off
#define MQ_X11_ATOMS(X)                                                                                \
    X(WM_PROTOCOLS) X(WM_DELETE_WINDOW) X(WM_STATE) X(WM_CHANGE_STATE) X(UTF8_STRING) X(_NET_WM_NAME)   \
    X(_NET_WM_PID) X(_NET_WM_ICON) X(_NET_WM_PING) X(_NET_WM_WINDOW_TYPE) X(_NET_WM_WINDOW_TYPE_DIALOG) \
    X(_NET_WM_WINDOW_TYPE_NORMAL) X(_NET_WM_WINDOW_TYPE_COMBO) X(_NET_WM_STATE) X(_NET_WM_STATE_MODAL)  \
    X(_NET_WM_STATE_ABOVE) X(_NET_WM_STATE_HIDDEN) X(_MOTIF_WM_HINTS) X(_NET_REQUEST_FRAME_EXTENTS)    \
    X(_NET_FRAME_EXTENTS) X(_NET_WORKAREA) X(_NET_CURRENT_DESKTOP) X(_NET_SUPPORTING_WM_CHECK)          \
    X(_NET_SUPPORTED)                                                                                   \
    X(_NET_ACTIVE_WINDOW) X(CLIPBOARD) X(TARGETS) X(TEXT) X(INCR) X(TIMESTAMP) X(MQ_SELECTION)        \
    X(SCREEN_RESOURCES)
// clang-format on

struct Atoms {
// A field keeps XCB_ATOM_NONE when the server gives no reply for its name.
#define MQ_X11_ATOM_FIELD(name) xcb_atom_t name = XCB_ATOM_NONE;
    MQ_X11_ATOMS(MQ_X11_ATOM_FIELD)
#undef MQ_X11_ATOM_FIELD
};

// Every atom's request sent, and their replies read later: one round trip,
// shared with whatever else is asked in between.
struct AskedAtoms {
#define MQ_X11_ATOM_COOKIE(name) xcb_intern_atom_cookie_t name{0};
    MQ_X11_ATOMS(MQ_X11_ATOM_COOKIE)
#undef MQ_X11_ATOM_COOKIE
};
AskedAtoms AskAtoms(xcb_connection_t* c);
Atoms ReadAtoms(xcb_connection_t* c, const AskedAtoms& asked);

}  // namespace display::x11

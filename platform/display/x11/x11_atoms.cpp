#include "platform/display/x11/x11_atoms.h"

#include <cstdint>
#include <cstring>

#include "platform/display/x11/x11_reply.h"
namespace display::x11 {

Atoms InternAtoms(xcb_connection_t* c)
{
    // All requests first, then all replies: one round trip.
    struct Pending {
        xcb_atom_t* slot;
        xcb_intern_atom_cookie_t cookie;
    };
    Atoms atoms;
#define MQ_X11_ATOM_REQUEST(name)                                                                                      \
    Pending{&atoms.name, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(#name)), #name)},
    Pending pending[] = {MQ_X11_ATOMS(MQ_X11_ATOM_REQUEST)};
#undef MQ_X11_ATOM_REQUEST
    for (Pending& p : pending) {
        if (const Reply<xcb_intern_atom_reply_t> r{xcb_intern_atom_reply(c, p.cookie, nullptr)}) *p.slot = r->atom;
    }
    return atoms;
}

}  // namespace display::x11

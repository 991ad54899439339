/*
 * Interns the atom list in two halves: AskAtoms only queues the requests and keeps their cookies,
 * and ReadAtoms waits for the replies, so it must run once per asking, on the same connection.
 */
#include "platform/display/x11/x11_atoms.h"

#include <cstdint>
#include <cstring>

#include "platform/display/x11/x11_reply.h"
namespace display::x11 {

AskedAtoms AskAtoms(xcb_connection_t* c)
{
    AskedAtoms asked;
// The 0 makes the server create an atom it does not know yet.
#define MQ_X11_ATOM_REQUEST(name)                                                                                      \
    asked.name = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(#name)), #name);
    MQ_X11_ATOMS(MQ_X11_ATOM_REQUEST)
#undef MQ_X11_ATOM_REQUEST
    return asked;
}

Atoms ReadAtoms(xcb_connection_t* c, const AskedAtoms& asked)
{
    Atoms atoms;
#define MQ_X11_ATOM_REPLY(name)                                                                                        \
    if (const Reply<xcb_intern_atom_reply_t> r{xcb_intern_atom_reply(c, asked.name, nullptr)}) atoms.name = r->atom;
    MQ_X11_ATOMS(MQ_X11_ATOM_REPLY)
#undef MQ_X11_ATOM_REPLY
    return atoms;
}

}  // namespace display::x11

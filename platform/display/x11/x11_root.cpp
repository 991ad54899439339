/*
 * Reads what the desktop has put on the root windows: whether a named property is there, and the
 * scale set in the X resources text. AskResources() only queues a request and ReadResources()
 * waits for its reply, so a caller can ask for several properties before it waits for the first.
 * ScaleFromResources() then works on the text alone, without the connection.
 */
#include "platform/display/x11/x11_root.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display/scaled/desktop_scale.h"
#include "platform/display/x11/x11_connect.h"
#include "platform/display/x11/x11_reply.h"

namespace display::x11 {
namespace {

constexpr std::uint32_t kLongestResources = 1u << 16;  // in 32-bit units: far more than any desktop sets

std::string_view Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

xcb_get_property_cookie_t AskResources(xcb_connection_t* c, const xcb_screen_t* s, xcb_atom_t property)
{
    // Without a screen the request names no window; the server answers it with an error, which
    // ReadResources() turns into empty text.
    return xcb_get_property(c, 0, s ? s->root : xcb_window_t{XCB_WINDOW_NONE}, property, XCB_ATOM_STRING, 0,
                            kLongestResources);
}

std::string ReadResources(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, asked, nullptr));
    // A property that does not exist comes back as a reply of format 0, not as an error, so the
    // format is tested as well as the pointer.
    if (!r || r->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
}

bool RootHasProperty(xcb_connection_t* c, int screen, std::string_view name)
{
    const xcb_screen_t* s = ScreenOf(c, screen);
    if (!s) return false;
    // The name's atom and the root's list asked together: one round trip.
    const xcb_intern_atom_cookie_t named = xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.data());
    const xcb_list_properties_cookie_t listed = xcb_list_properties(c, s->root);
    // Both replies are collected before either is tested, so an early return leaves none waiting
    // in the connection.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, named, nullptr));
    const Reply<xcb_list_properties_reply_t> list(xcb_list_properties_reply(c, listed, nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE || !list) return false;  // a name nobody has used is on no window
    const xcb_atom_t* on = xcb_list_properties_atoms(list.get());
    return std::find(on, on + xcb_list_properties_atoms_length(list.get()), atom->atom) !=
        on + xcb_list_properties_atoms_length(list.get());
}

int ScaleFromResources(std::string_view resources)
{
    int scale = 1;
    while (!resources.empty()) {
        // The last line may lack a newline: find() then gives npos, which is cut to the length,
        // and the step past the newline is cut likewise.
        const std::size_t end = std::min(resources.find('\n'), resources.size());
        const std::string_view line = resources.substr(0, end);
        resources.remove_prefix(std::min(end + 1, resources.size()));
        const std::size_t colon = line.find(':');
        // The name must match exactly, so a line commented out as "!Xft.dpi: 96" is passed over.
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        const double dpi = std::strtod(value.c_str(), &stop);
        // The whole value must be a number: "192" is used, while "192dpi" or an empty value sets
        // the scale back to 1, even after a good earlier line.
        scale = stop != value.c_str() && *stop == '\0' ? ScaleFromDpi(dpi) : 1;  // a later line overrides
    }
    return scale;
}

}  // namespace display::x11

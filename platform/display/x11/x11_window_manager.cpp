#include "platform/display/x11/x11_window_manager.h"

#include <algorithm>

#include "platform/display/x11/x11_reply.h"
namespace display::x11 {

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                     std::uint32_t count)
{
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, count), nullptr));
    std::vector<std::uint32_t> out;
    if (r && r->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        out.assign(v, v + xcb_get_property_value_length(r.get()) / 4);
    }
    return out;
}

void SendToRoot(xcb_connection_t* c, xcb_window_t root, xcb_window_t about, xcb_atom_t type,
                std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = about;
    m.type = type;
    std::copy(data.begin(), data.end(), m.data.data32);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
}

bool WindowManagerRuns(xcb_connection_t* c, const Atoms& a, xcb_window_t root)
{
    const auto check = Cardinals(c, root, a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
    return !check.empty() && Cardinals(c, check[0], a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1) == check;
}

bool AnswersFrameRequests(xcb_connection_t* c, const Atoms& a, xcb_window_t root)
{
    const auto supported = Cardinals(c, root, a._NET_SUPPORTED, XCB_ATOM_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), a._NET_REQUEST_FRAME_EXTENTS) != supported.end();
}

std::optional<RECT> FrameExtents(xcb_connection_t* c, const Atoms& a, xcb_window_t w)
{
    const auto e = Cardinals(c, w, a._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    if (e.size() < 4) return std::nullopt;
    return RECT{static_cast<LONG>(e[0]), static_cast<LONG>(e[2]), static_cast<LONG>(e[1]), static_cast<LONG>(e[3])};
}

}  // namespace display::x11

/*
 * Reads the properties a window manager keeps on the root and on client windows, and sends
 * messages to it. Reads go through an ask, which queues a request, and a read, which waits for its
 * reply. The rules that judge the items stand apart from the fetching, so a caller that batched
 * its own requests can apply the same ones. Numbers other clients wrote are checked against the
 * screen before they become a RECT.
 */
#include "platform/display/x11/x11_window_manager.h"

#include <algorithm>

#include "platform/display/x11/x11_reply.h"
namespace display::x11 {

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                     std::uint32_t count)
{
    return ReadCardinals(c, AskCardinals(c, w, property, type, count));
}

xcb_get_property_cookie_t AskCardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                       std::uint32_t count)
{
    return xcb_get_property(c, 0, w, property, type, 0, count);
}

std::vector<std::uint32_t> ReadCardinals(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, asked, nullptr));
    std::vector<std::uint32_t> out;
    // A failed request gives a null reply and a property of another type comes back without a
    // value: both end as an empty list. The value length is in bytes, so 16 of them are 4 items.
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
    // The window manager holds the redirect selection on the root, so this mask makes the event
    // reach it. Nothing is flushed here.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
}

xcb_window_t WindowManagerCheck(xcb_connection_t* c, const Atoms& a, xcb_window_t root)
{
    return WindowManagerCheck(c, a, Cardinals(c, root, a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1));
}

xcb_window_t WindowManagerCheck(xcb_connection_t* c, const Atoms& a, const std::vector<std::uint32_t>& named)
{
    // A window manager that ended may leave the root's property behind. Its check window is then
    // gone, the second read is empty, and the two lists differ.
    const bool runs = !named.empty() && Cardinals(c, named[0], a._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1) == named;
    return runs ? named[0] : 0;
}

bool AnswersFrameRequests(xcb_connection_t* c, const Atoms& a, xcb_window_t root)
{
    return AnswersFrameRequests(a, Cardinals(c, root, a._NET_SUPPORTED, XCB_ATOM_ATOM, kMostSupported));
}

bool AnswersFrameRequests(const Atoms& a, const std::vector<std::uint32_t>& supported)
{
    return std::find(supported.begin(), supported.end(), a._NET_REQUEST_FRAME_EXTENTS) != supported.end();
}

std::optional<RECT> FrameExtents(xcb_connection_t* c, const Atoms& a, xcb_window_t w, SIZE screen)
{
    const auto e = Cardinals(c, w, a._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    if (e.size() < 4) return std::nullopt;
    return ExtentsOf(e, screen);
}

RECT ExtentsOf(const std::vector<std::uint32_t>& e, SIZE screen)
{
    if (e.size() < 4) return RECT{};
    // In 64 bits: four items near 2^32 must not wrap into a small sum.
    const std::uint64_t across = std::uint64_t{e[0]} + e[1], down = std::uint64_t{e[2]} + e[3];
    // A sum equal to the screen already leaves nothing inside, hence >=. Passing also means that
    // each item fits a LONG.
    if (across >= static_cast<std::uint64_t>(std::max<LONG>(screen.cx, 0)) ||
        down >= static_cast<std::uint64_t>(std::max<LONG>(screen.cy, 0)))
        return RECT{};
    // The property's order is left, right, top, bottom, so 4, 4, 28, 6 becomes the RECT {4, 28, 4,
    // 6}.
    return RECT{static_cast<LONG>(e[0]), static_cast<LONG>(e[2]), static_cast<LONG>(e[1]), static_cast<LONG>(e[3])};
}

RECT WorkArea(xcb_connection_t* c, const Atoms& a, xcb_window_t root, SIZE screen)
{
    const auto current = Cardinals(c, root, a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 1);
    // Checked before the sum below: with an index of 2^32 - 1, desktop + 1 would wrap to 0 and no
    // items would be asked for.
    if (!current.empty() && current[0] >= kMaxDesktops) return RECT{0, 0, screen.cx, screen.cy};
    const std::uint32_t desktop = current.empty() ? 0 : current[0];
    return WorkAreaOf(current, Cardinals(c, root, a._NET_WORKAREA, XCB_ATOM_CARDINAL, 4 * (desktop + 1)), screen);
}

RECT WorkAreaOf(const std::vector<std::uint32_t>& currentDesktop, const std::vector<std::uint32_t>& areas, SIZE screen)
{
    const RECT whole{0, 0, screen.cx, screen.cy};
    const std::uint64_t desktop = currentDesktop.empty() ? 0 : currentDesktop[0];
    // Four items make one area: 8 items hold desktops 0 and 1, and index 2 gets the whole screen.
    if (areas.size() / 4 <= desktop) return whole;
    const std::uint32_t* r = areas.data() + 4 * desktop;
    const std::uint64_t right = std::uint64_t{r[0]} + r[2], bottom = std::uint64_t{r[1]} + r[3];
    // An area may touch the far edges, hence > here: on 1920x1080 the items 0, 27, 1920, 1053 end
    // at 1920 and 1080 and pass.
    if (r[2] == 0 || r[3] == 0 || right > static_cast<std::uint64_t>(std::max<LONG>(screen.cx, 0)) ||
        bottom > static_cast<std::uint64_t>(std::max<LONG>(screen.cy, 0)))
        return whole;
    return RECT{static_cast<LONG>(r[0]), static_cast<LONG>(r[1]), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

}  // namespace display::x11

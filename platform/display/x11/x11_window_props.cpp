/*
 * Writes the properties from which a window manager decides how to frame, place, name and close a
 * window. SetWindowProperties does the main round from a WindowDesc and ends with the motif and
 * size hints; a pop-up leaves it early with little more than its type. Title, icon and size hints
 * can also be set on their own. Each write replaces the property's former value, so repeating a
 * call is harmless, and nothing here flushes the connection or waits for a reply.
 */
#include "platform/display/x11/x11_window_props.h"

#include <unistd.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace display::x11 {
namespace {

void SetAtoms(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, const std::vector<xcb_atom_t>& values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// The motif hints: functions and decorations the frame offers.
constexpr std::uint32_t kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
// Bit 1 is left out of both sets: in Motif it stands for all, and turns the other bits into
// exceptions.
constexpr std::uint32_t kMwmFuncResize = 2, kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncMaximize = 16,
                        kMwmFuncClose = 32;
constexpr std::uint32_t kMwmDecorBorder = 2, kMwmDecorResizeH = 4, kMwmDecorTitle = 8, kMwmDecorMenu = 16,
                        kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

void SetMotifHints(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const WindowDesc& d)
{
    std::uint32_t functions = kMwmFuncMove, decorations = kMwmDecorBorder;
    if (d.caption) decorations |= kMwmDecorTitle;
    if (d.closeBox) {
        functions |= kMwmFuncClose;
        decorations |= kMwmDecorMenu;
    }
    if (d.minimizeBox) {
        functions |= kMwmFuncMinimize;
        decorations |= kMwmDecorMinimize;
    }
    if (d.maximizeBox) {
        functions |= kMwmFuncMaximize;
        decorations |= kMwmDecorMaximize;
    }
    if (d.resizable) {
        functions |= kMwmFuncResize;
        decorations |= kMwmDecorResizeH;
    }
    // The first item says which of the next two count. A window with only a caption and a close
    // box sends 3, then functions 4 + 32 = 36, then decorations 2 + 8 + 16 = 26.
    const std::uint32_t hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a._MOTIF_WM_HINTS, a._MOTIF_WM_HINTS, 32, 5, hints);
}

}  // namespace

void SetWindowProperties(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const WindowDesc& d, xcb_window_t owner)
{
    static const char kClass[] = "morrowquill\0Morrowquill";  // instance, then class
    // The property holds two strings, each with its own terminator. sizeof counts both, 24 bytes
    // in all, where strlen would stop after the instance.
    xcb_icccm_set_wm_class(c, w, sizeof kClass, kClass);
    if (owner) xcb_icccm_set_wm_transient_for(c, w, owner);
    // What follows concerns a framed window: a pop-up gets no protocols, state, motif hints or
    // size hints.
    if (d.popup) {
        SetAtoms(c, w, a._NET_WM_WINDOW_TYPE, {a._NET_WM_WINDOW_TYPE_COMBO});
        return;
    }
    // Listing these is a promise: closing then arrives as a message instead of the connection
    // being cut, and pings must be answered or the window may be taken for hung.
    xcb_atom_t protocols[] = {a.WM_DELETE_WINDOW, a._NET_WM_PING};
    xcb_icccm_set_wm_protocols(c, w, a.WM_PROTOCOLS, 2, protocols);
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // A name cut short by gethostname may lack its terminator; the last byte, never offered to it,
    // stays zero for strlen. The process id above means something only together with this host
    // name.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        xcb_icccm_set_wm_client_machine(c, w, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(std::strlen(host)), host);
    xcb_icccm_wm_hints_t hints{};
    xcb_icccm_wm_hints_set_input(&hints, 1);  // the window manager gives it the keyboard
    xcb_icccm_wm_hints_set_normal(&hints);
    xcb_icccm_set_wm_hints(c, w, &hints);
    SetAtoms(c, w, a._NET_WM_WINDOW_TYPE, {d.dialog ? a._NET_WM_WINDOW_TYPE_DIALOG : a._NET_WM_WINDOW_TYPE_NORMAL});
    std::vector<xcb_atom_t> state;
    // Modal needs an owner to block, so a dialog without one is left an ordinary dialog. Writing
    // the state directly works only before the window is mapped; after that the window manager
    // expects a message to the root.
    if (d.dialog && owner) state.push_back(a._NET_WM_STATE_MODAL);
    if (d.topmost) state.push_back(a._NET_WM_STATE_ABOVE);
    if (!state.empty()) SetAtoms(c, w, a._NET_WM_STATE, state);
    SetMotifHints(c, a, w, d);
    SetSizeHints(c, w, d.rect, d.resizable);
}

void SetTitle(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const std::string& title)
{
    // The length is in bytes, not characters: a title of four letters whose last is an accented e
    // takes 5 in UTF-8.
    const auto n = static_cast<std::uint32_t>(title.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a._NET_WM_NAME, a.UTF8_STRING, 8, n, title.data());
    // The old name too, for tools that read only that: plain text where it is ASCII.
    const bool ascii =
        std::all_of(title.begin(), title.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME,
                        ascii ? xcb_atom_t{XCB_ATOM_STRING} : a.UTF8_STRING, 8, n, title.data());
}

void SetIcon(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const Surface& icon)
{
    // The product is taken in size_t so that large sides cannot overflow an int, and a surface
    // with too few pixels sets no icon.
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height)
        return;
    // Width, height, then ARGB rows; a surface with no alpha at all is opaque.
    const bool hasAlpha =
        std::any_of(icon.pixels.begin(), icon.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    std::vector<std::uint32_t> data;
    data.reserve(icon.pixels.size() + 2);
    data.push_back(static_cast<std::uint32_t>(icon.width));
    data.push_back(static_cast<std::uint32_t>(icon.height));
    // Without any alpha 0x00336699 goes out as 0xFF336699. A single pixel with alpha is enough for
    // all to go unchanged, and zero then means transparent.
    for (std::uint32_t p : icon.pixels) data.push_back(hasAlpha ? p : (p | 0xFF000000u));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a._NET_WM_ICON, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(data.size()), data.data());
}

void SetSizeHints(xcb_connection_t* c, xcb_window_t w, const RECT& rect, bool resizable)
{
    xcb_size_hints_t h{};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    xcb_icccm_size_hints_set_position(&h, 0, rect.left, rect.top);
    xcb_icccm_size_hints_set_size(&h, 0, width, height);
    // Equal minimum and maximum are how ICCCM expresses a fixed size: {100, 80, 500, 380} pins the
    // window to 400 by 300. A new size for such a window needs new hints.
    if (!resizable) {
        xcb_icccm_size_hints_set_min_size(&h, width, height);
        xcb_icccm_size_hints_set_max_size(&h, width, height);
    }
    // The position is that of the inside, not of the frame around it.
    xcb_icccm_size_hints_set_win_gravity(&h, XCB_GRAVITY_STATIC);
    xcb_icccm_set_wm_normal_hints(c, w, &h);
}

}  // namespace display::x11

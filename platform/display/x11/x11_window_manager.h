// What the window manager says of itself and of the frames it draws: asked
// by both displays that speak to an X server, each on its own connection.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/x11/x11_atoms.h"
#include "platform/wintypes.h"

namespace display::x11 {

// The 32-bit items of a window's property, at most `count`; empty when it
// is not set with that type.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                     std::uint32_t count);
// The same in two steps, so that requests of one round go out together.
xcb_get_property_cookie_t AskCardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                       std::uint32_t count);
std::vector<std::uint32_t> ReadCardinals(xcb_connection_t* c, xcb_get_property_cookie_t asked);
// A message to the window manager about window `about`, sent to the root.
void SendToRoot(xcb_connection_t* c, xcb_window_t root, xcb_window_t about, xcb_atom_t type,
                std::array<std::uint32_t, 5> data);
// The check window of a window manager keeping the desktop conventions: the
// window the root names, which names itself; none (0) when none runs.
xcb_window_t WindowManagerCheck(xcb_connection_t* c, const Atoms& a, xcb_window_t root);
// The same, where the root's property was read already: `named` is what it holds.
xcb_window_t WindowManagerCheck(xcb_connection_t* c, const Atoms& a, const std::vector<std::uint32_t>& named);
// True when it lists _NET_REQUEST_FRAME_EXTENTS as supported: asked, it
// tells the frame of a window it has not framed yet.
bool AnswersFrameRequests(xcb_connection_t* c, const Atoms& a, xcb_window_t root);
constexpr std::uint32_t kMostSupported = 4096;  // items of _NET_SUPPORTED read: more than any window manager lists
bool AnswersFrameRequests(const Atoms& a, const std::vector<std::uint32_t>& supported);
// How far its frame reaches beyond `w` (left, top, right, bottom), once it has
// said; zero extents when what it said would leave nothing of a `screen`-sized
// window inside the frame (another client may write any number there).
std::optional<RECT> FrameExtents(xcb_connection_t* c, const Atoms& a, xcb_window_t w, SIZE screen);
// More desktops than anyone keeps: a larger index is another client's mistake.
constexpr std::uint32_t kMaxDesktops = 1024;
// The work area of the current desktop, from the root's _NET_CURRENT_DESKTOP
// and _NET_WORKAREA; the whole screen when either is missing, names a desktop
// the list does not hold, or gives an area that is empty or not wholly on it.
RECT WorkArea(xcb_connection_t* c, const Atoms& a, xcb_window_t root, SIZE screen);
// The same rules on the properties' items, as they were read.
RECT WorkAreaOf(const std::vector<std::uint32_t>& currentDesktop, const std::vector<std::uint32_t>& areas, SIZE screen);
RECT ExtentsOf(const std::vector<std::uint32_t>& extents, SIZE screen);
// How long one that answers frame requests may take to tell a frame: a loaded
// machine may hold it that long, and a frame learnt after the window was
// placed leaves it off centre.
constexpr int kFrameExtentsWaitMs = 2000;

}  // namespace display::x11

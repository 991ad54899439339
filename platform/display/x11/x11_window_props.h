// What a desktop window tells the window manager about itself: the ICCCM and
// EWMH properties, set on the X window before it is mapped.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "platform/display/display.h"
#include "platform/display/x11/x11_atoms.h"

namespace display::x11 {

// Protocols, class, process, type, state, owner and motif hints of a framed
// window; the type and owner of a pop-up. `owner` is 0 for none.
void SetWindowProperties(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const WindowDesc& desc,
                         xcb_window_t owner);
void SetTitle(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const std::string& title);
void SetIcon(xcb_connection_t* c, const Atoms& a, xcb_window_t w, const Surface& icon);
// Where the program put it (the inside's top-left counts), and a fixed size
// unless it may be resized.
void SetSizeHints(xcb_connection_t* c, xcb_window_t w, const RECT& rect, bool resizable);

}  // namespace display::x11

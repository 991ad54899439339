// Opening the connection to the X server named by DISPLAY, with the reason
// in our own words when it fails, and nothing written by the library.
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace display::x11 {

// nullptr on failure, with one line in *whyNot naming the display and the
// reason: no display named, no such socket, refused (access control, with
// the server's own words), unreachable.
xcb_connection_t* Connect(int* screen, std::string* whyNot);

// Screen `number` of the connection; nullptr when the server has none such.
xcb_screen_t* ScreenOf(xcb_connection_t* c, int number);

}  // namespace display::x11

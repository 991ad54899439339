// A pointer picture of the program's own as an X cursor, through RENDER.
#pragma once

#include <xcb/xcb.h>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace display::x11 {

// XCB_NONE when the server has no RENDER with a 32-bit ARGB format, or the
// picture is empty or larger than a cursor can be.
xcb_cursor_t CreatePictureCursor(xcb_connection_t* c, xcb_screen_t* screen, const Surface& picture, POINT hotspot);

}  // namespace display::x11

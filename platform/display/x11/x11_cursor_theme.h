// The desktop's cursor theme, read through libxcb-cursor. The library (and
// the two it brings) is loaded when the first named cursor is asked for:
// a window shows the server's arrow until then, and its first frame needs
// none of it.
#pragma once

#include <xcb/xcb.h>

struct xcb_cursor_context_t;  // libxcb-cursor's, whose header only the source needs

namespace display::x11 {

class CursorTheme {
public:
    CursorTheme(xcb_connection_t* c, xcb_screen_t* screen);
    ~CursorTheme();
    CursorTheme(const CursorTheme&) = delete;
    CursorTheme& operator=(const CursorTheme&) = delete;

    // False when the library or the theme could not be loaded.
    bool ready() const { return context_ != nullptr; }
    // The theme's cursor called `name`, else `olderName`; XCB_NONE when it
    // has neither. The caller frees it.
    xcb_cursor_t load(const char* name, const char* olderName);

private:
    xcb_cursor_context_t* context_ = nullptr;
};

}  // namespace display::x11

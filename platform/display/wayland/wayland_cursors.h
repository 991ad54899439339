// The pointer's pictures: the cursor theme's shapes (wayland-cursor, at the
// display's scale) and the program's own pictures, each shown on a cursor
// surface of ours while the pointer is over our windows.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <optional>

#include "platform/display/display.h"

struct wl_cursor_theme;

namespace wayland {

class Cursors {
public:
    Cursors(wl_compositor* compositor, wl_shm* shm);
    ~Cursors();
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;

    void setShape(display::Cursor c);
    void setPicture(const display::Surface& picture, POINT hotspot);
    // Shows the current picture for `pointer`, as the compositor allows
    // after its enter with `serial`; `scale`: device pixels to a surface unit.
    void show(wl_pointer* pointer, std::uint32_t serial, int scale);

private:
    bool loadTheme(int scale);
    void dropPicture();

    wl_compositor* compositor_;
    wl_shm* shm_;
    wl_surface* surface_ = nullptr;
    wl_cursor_theme* theme_ = nullptr;
    int themeScale_ = 0;
    display::Cursor shape_ = display::Cursor::Arrow;
    // The program's own picture while it is the one shown.
    wl_buffer* picture_ = nullptr;
    display::Surface pictureSource_;
    POINT hotspot_{};
    // What was last shown, so that the same is not attached again at each move.
    wl_pointer* shownPointer_ = nullptr;
    std::uint32_t shownSerial_ = 0;
    wl_buffer* shownBuffer_ = nullptr;
};

}  // namespace wayland

// What a desktop window shows: our surface's pixels put into the X window,
// through shared memory (MIT-SHM) where the server has it and a plain
// PutImage otherwise (a display on another machine).
//
// The shared segment holds a band of whole rows of the surface, at most
// kSegmentBytes: more is put band by band, each once the server has read
// the one before. A segment as large as the window would double what its
// pixels cost, and memory is most of what a dialog's start-up pays for.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace display::x11 {

class WindowImage {
public:
    WindowImage(xcb_connection_t* c, xcb_window_t window, std::uint8_t depth, bool shm);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Shows rectangles (surface pixels, inside the surface) of `s`.
    void put(const Surface& s, const std::vector<RECT>& rects);
    bool usesSharedMemory() const { return shm_; }

    static constexpr std::size_t kSegmentBytes = 128 * 1024;

private:
    bool attach(int width, int height);  // a segment for bands of a surface of that size
    void detach();
    void waitForServer();  // until the server has read the segment
    void putPlain(const Surface& s, const RECT& r);

    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    std::uint8_t depth_;
    bool shm_;
    xcb_shm_seg_t seg_ = 0;
    std::uint32_t* mem_ = nullptr;
    int width_ = 0;  // of the surface: a row of the segment is a row of it
    int rows_ = 0;   // the segment's
    // The server reads the segment after the request: answered, it is done.
    xcb_get_input_focus_cookie_t inFlight_{0};
};

}  // namespace display::x11

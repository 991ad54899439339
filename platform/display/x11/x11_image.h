// What a desktop window shows: our surface's pixels put into the X window,
// through shared memory (MIT-SHM) where the server has it and we reach it
// through a local socket, and a plain PutImage otherwise (over TCP, a display
// on another machine), converted on the way to the screen's pixel format
// where it is not our own.
//
// The shared segment holds the whole window as the server shows it (the
// rows of ShownPixels): a present writes what changed into it and puts it in
// one request, waiting for nothing; only a later present waits, before it
// writes, until the server has read the last. The segment is attached
// without waiting too: where the server cannot attach it (it cannot see our
// memory), its refusal comes as an error event, and the window's pixels go
// by plain PutImage from then on, all of them again.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/surface.h"
#include "platform/display/x11/x11_pixel_format.h"
#include "platform/display/x11/x11_shown_pixels.h"
#include "platform/wintypes.h"

namespace display::x11 {

class WindowImage {
public:
    WindowImage(xcb_connection_t* c, xcb_window_t window, const PixelFormat& format, bool shm);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // The server lost these pixels (an exposure, a mapping): they go with the next put.
    void lose(const RECT& r) { shown_.lose(r); }
    // Puts what the server does not show of `dirty` (surface pixels) and
    // all it lost. Returns the sequence number of the first request that
    // does, 0 when nothing needed putting.
    unsigned put(const Surface& s, const std::vector<RECT>& dirty);
    // True when `error` is the server's refusal of our segment: from then on
    // the window's pixels go by plain PutImage, and the next put sends all of them.
    bool refused(const xcb_generic_error_t& error);
    bool usesSharedMemory() const { return shm_; }

private:
    std::uint8_t* segment(std::size_t bytes);  // the rows' memory under MIT-SHM, null without it
    void detach();
    void waitForServer();  // until the server has read the segment
    // Each returns the sequence number of its first request.
    unsigned putShared(const RECT& r);
    unsigned putPlain(const RECT& r);

    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    const PixelFormat& format_;  // the display's, which outlives its windows
    bool shm_;
    xcb_shm_seg_t seg_ = 0;
    std::uint8_t* mem_ = nullptr;
    std::size_t capacity_ = 0;  // the segment's bytes
    unsigned attachedAt_ = 0;   // the sequence number of the segment's ShmAttach
    // The server reads the segment after the request: answered, it is done.
    xcb_get_input_focus_cookie_t inFlight_{0};
    ShownPixels shown_;  // last: its rows may be the segment
};

}  // namespace display::x11

#include "platform/display/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/x11/x11_reply.h"

namespace display::x11 {

WindowImage::WindowImage(xcb_connection_t* c, xcb_window_t window, std::uint8_t depth, bool shm)
        : c_(c), window_(window), gc_(xcb_generate_id(c)), depth_(depth), shm_(shm)
{
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

WindowImage::~WindowImage()
{
    detach();
    xcb_free_gc(c_, gc_);
}

void WindowImage::detach()
{
    if (!mem_) return;
    waitForServer();
    xcb_shm_detach(c_, seg_);
    shmdt(mem_);
    mem_ = nullptr;
    width_ = rows_ = 0;
}

void WindowImage::waitForServer()
{
    if (inFlight_.sequence)
        const Reply<xcb_get_input_focus_reply_t> done(xcb_get_input_focus_reply(c_, inFlight_, nullptr));
    inFlight_.sequence = 0;
}

bool WindowImage::attach(int width, int height)
{
    const int rows = std::clamp(static_cast<int>(kSegmentBytes / (static_cast<std::size_t>(width) * 4)), 1, height);
    if (mem_ && width == width_ && rows == rows_) return true;
    detach();
    const std::size_t bytes = static_cast<std::size_t>(width) * rows * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* mem = shmat(id, nullptr, 0);
    if (mem == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    seg_ = xcb_generate_id(c_);
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(c_, xcb_shm_attach_checked(c_, seg_, static_cast<std::uint32_t>(id), 0)));
    shmctl(id, IPC_RMID, nullptr);  // goes once both sides have let go of it
    if (error) {                    // a server on another machine cannot see our memory
        shmdt(mem);
        return false;
    }
    mem_ = static_cast<std::uint32_t*>(mem);
    width_ = width;
    rows_ = rows;
    return true;
}

void WindowImage::put(const Surface& s, const std::vector<RECT>& rects)
{
    if (rects.empty() || s.width <= 0 || s.height <= 0) return;
    if (shm_ && !attach(s.width, s.height)) shm_ = false;
    if (!shm_) {
        for (const RECT& r : rects) putPlain(s, r);
        return;
    }
    waitForServer();
    int used = 0;  // rows of the segment taken by this put
    for (const RECT& r : rects) {
        const int w = r.right - r.left;
        if (w <= 0) continue;
        for (int y = r.top; y < r.bottom;) {
            if (used == rows_) {
                inFlight_ = xcb_get_input_focus(c_);
                waitForServer();
                used = 0;
            }
            const int band = std::min(rows_ - used, static_cast<int>(r.bottom) - y);
            for (int k = 0; k < band; ++k)
                std::memcpy(mem_ + static_cast<std::size_t>(used + k) * width_ + r.left,
                            s.pixels.data() + static_cast<std::size_t>(y + k) * s.width + r.left,
                            static_cast<std::size_t>(w) * 4);
            xcb_shm_put_image(c_, window_, gc_, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(rows_),
                              static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(used),
                              static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(band),
                              static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(y), depth_,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg_, 0);
            used += band;
            y += band;
        }
    }
    inFlight_ = xcb_get_input_focus(c_);
}

// Bands of rows, each small enough for one request.
void WindowImage::putPlain(const Surface& s, const RECT& r)
{
    const int w = r.right - r.left;
    if (w <= 0 || r.bottom <= r.top) return;
    const std::size_t maxBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(c_)) * 4 - 64;
    const int rowsPerBand = std::max<int>(1, static_cast<int>(maxBytes / (static_cast<std::size_t>(w) * 4)));
    std::vector<std::uint32_t> band;
    for (int y = r.top; y < r.bottom; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, static_cast<int>(r.bottom) - y);
        band.resize(static_cast<std::size_t>(w) * rows);
        for (int k = 0; k < rows; ++k)
            std::memcpy(band.data() + static_cast<std::size_t>(k) * w,
                        s.pixels.data() + static_cast<std::size_t>(y + k) * s.width + r.left,
                        static_cast<std::size_t>(w) * 4);
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(y),
                      0, depth_, static_cast<std::uint32_t>(band.size() * 4),
                      reinterpret_cast<const std::uint8_t*>(band.data()));
    }
}

}  // namespace display::x11

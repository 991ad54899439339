/*
 * Sends the changed parts of a surface to an X window, out of a shared memory segment or as copied
 * bytes in ordinary requests. put drives the work: it waits out the server's last read, has shown_
 * find and store the changed rows, then sends one or more requests per rectangle. segment is
 * handed to shown_ as the source of its row memory, so a segment is made or replaced when shown_
 * asks. shm_ picks the path, and once it turns false it stays so.
 */
#include "platform/display/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display/x11/x11_reply.h"

namespace display::x11 {

WindowImage::WindowImage(xcb_connection_t* c, xcb_window_t window, const PixelFormat& format, bool shm)
        : c_(c), window_(window), gc_(xcb_generate_id(c)), format_(format), shm_(shm),
          shown_(format, [this](std::size_t bytes) { return segment(bytes); })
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
    // Also collects the outstanding reply, so that none is left unread in xcb's queue.
    waitForServer();
    xcb_shm_detach(c_, seg_);
    shmdt(mem_);
    mem_ = nullptr;
    capacity_ = 0;
}

void WindowImage::waitForServer()
{
    // The server handles a connection's requests in order, so this reply proves that the puts sent
    // before it are done. Sequence 0 means that nothing is pending.
    if (inFlight_.sequence)
        const Reply<xcb_get_input_focus_reply_t> done(xcb_get_input_focus_reply(c_, inFlight_, nullptr));
    inFlight_.sequence = 0;
}

std::uint8_t* WindowImage::segment(std::size_t bytes)
{
    if (!shm_) return nullptr;
    // A larger request gets a new segment, without the old contents.
    if (mem_ && bytes <= capacity_) return mem_;
    detach();
    const int id = shmget(IPC_PRIVATE, std::max<std::size_t>(bytes, 1), IPC_CREAT | 0600);
    // A failed shmget ends in shmat's own failure value, so one test below covers both.
    void* mem = id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0);
    if (id >= 0) shmctl(id, IPC_RMID, nullptr);  // Linux still lets the server attach it; it goes with the last user
    if (mem == reinterpret_cast<void*>(-1)) {
        shm_ = false;
        return nullptr;
    }
    // All its pages at once: cheaper than a fault at the first write to each (kernels before 5.14 fault).
    madvise(mem, bytes, MADV_POPULATE_WRITE);
    seg_ = xcb_generate_id(c_);
    attachedAt_ = xcb_shm_attach(c_, seg_, static_cast<std::uint32_t>(id), 0).sequence;
    mem_ = static_cast<std::uint8_t*>(mem);
    capacity_ = bytes;
    return mem_;
}

bool WindowImage::refused(const xcb_generic_error_t& error)
{
    if (!mem_ || error.full_sequence != attachedAt_) return false;
    // The server never read the segment, and nothing it showed came from it.
    shmdt(mem_);
    mem_ = nullptr;
    capacity_ = 0;
    shm_ = false;
    // mem_ and shm_ must be reset first: should resize call segment, it gets null and not a new
    // segment.
    shown_.resize(shown_.width(), shown_.height());
    return true;
}

unsigned WindowImage::put(const Surface& s, const std::vector<RECT>& dirty)
{
    if (s.width <= 0 || s.height <= 0) return 0;
    waitForServer();  // before the rows (the segment) are written
    const std::vector<RECT> rects = shown_.changes(s, dirty);
    unsigned first = 0;
    for (const RECT& r : rects) {
        if (r.right <= r.left || r.bottom <= r.top) continue;
        const unsigned at = shm_ ? putShared(r) : putPlain(r);
        if (!first) first = at;
    }
    // One request behind the last put covers all the rectangles.
    if (first && shm_) inFlight_ = xcb_get_input_focus(c_);
    return first;
}

unsigned WindowImage::putShared(const RECT& r)
{
    return xcb_shm_put_image(c_, window_, gc_, static_cast<std::uint16_t>(shown_.width()),
                             static_cast<std::uint16_t>(shown_.height()), static_cast<std::uint16_t>(r.left),
                             static_cast<std::uint16_t>(r.top), static_cast<std::uint16_t>(r.right - r.left),
                             static_cast<std::uint16_t>(r.bottom - r.top), static_cast<std::int16_t>(r.left),
                             static_cast<std::int16_t>(r.top), format_.depth(), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg_, 0)
        .sequence;
}

// Bands of rows, each small enough for one request.
unsigned WindowImage::putPlain(const RECT& r)
{
    const int w = r.right - r.left;
    // The limit counts 4-byte units, and 64 bytes are left for the request's header. With a limit
    // of 65535 units that is 262076 bytes, so a stride of 4000 gives bands of 65 rows.
    const std::size_t maxBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(c_)) * 4 - 64;
    const std::size_t stride = format_.rowBytes(w), bytes = static_cast<std::size_t>(w) * format_.bytesPerPixel();
    // At least one row, or the loop below would never advance.
    const int rowsPerBand = std::max<int>(1, static_cast<int>(maxBytes / stride));
    std::vector<std::uint8_t> band;
    unsigned first = 0;
    for (int y = r.top; y < r.bottom; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, static_cast<int>(r.bottom) - y);
        band.resize(stride * rows);
        for (int k = 0; k < rows; ++k)
            std::memcpy(&band[k * stride], shown_.row(y + k) + r.left * format_.bytesPerPixel(), bytes);
        const unsigned at = xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(w),
                                          static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(r.left),
                                          static_cast<std::int16_t>(y), 0, format_.depth(),
                                          static_cast<std::uint32_t>(band.size()), band.data())
                                .sequence;
        if (!first) first = at;
    }
    return first;
}

}  // namespace display::x11

/*
 * Keeps a window's shared-memory buffers in step with its surface. Changed rectangles are queued
 * on each existing buffer, and fill copies only the queue of the buffer it hands out, which then
 * counts as held until the compositor's release event arrives. Both changed and fill compare
 * sizes, so a resize is noticed whichever runs first.
 */
#include "platform/display/wayland/wayland_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace wayland {

Buffers::~Buffers() { drop(); }

void Buffers::drop()
{
    // Resetting the slot also clears held, so both slots are free for the next fill.
    for (Buffer& b : buffers_) {
        if (b.buffer) wl_buffer_destroy(b.buffer);
        if (b.pixels) munmap(b.pixels, b.bytes);
        b = Buffer{};
    }
    width_ = height_ = 0;
}

void Buffers::changed(const display::Surface& pixels, const std::vector<RECT>& changed)
{
    if (pixels.width != width_ || pixels.height != height_) {
        drop();
        return;  // the new buffers are filled whole
    }
    // Clipping here lets fill copy without bounds checks: on a surface 100 wide, left -5 and right
    // 20 become 0 and 20.
    for (const RECT& r : changed) {
        const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, pixels.width),
                     std::min<LONG>(r.bottom, pixels.height)};
        if (c.right <= c.left || c.bottom <= c.top) continue;
        for (Buffer& b : buffers_)
            if (b.buffer) b.stale.push_back(c);
    }
    // A buffer left behind for long is filled whole, not rectangle by rectangle.
    constexpr std::size_t kMostStale = 64;
    // The 65th rectangle collapses the queue into one that covers everything.
    for (Buffer& b : buffers_)
        if (b.stale.size() > kMostStale) b.stale.assign(1, RECT{0, 0, width_, height_});
}

bool Buffers::make(Buffer& b, int width, int height)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    b.bytes = stride * static_cast<std::size_t>(height);
    const int fd = memfd_create("morrowquill-window", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(b.bytes)) != 0) {
        close(fd);
        return false;
    }
    void* mem = mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mem == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(b.bytes));
    // XRGB8888 in memory order is our 0x00RRGGBB on a little-endian machine.
    b.buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so both
    // can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    b.pixels = static_cast<std::uint32_t*>(mem);
    b.owner = this;
    static const wl_buffer_listener kListener = {&Buffers::Released};
    // The listener keeps the slot's address, which stays valid because buffers_ is a plain array
    // in an object that cannot be copied.
    wl_buffer_add_listener(b.buffer, &kListener, &b);
    b.stale.assign(1, RECT{0, 0, width, height});
    return true;
}

wl_buffer* Buffers::fill(const display::Surface& pixels)
{
    if (pixels.width != width_ || pixels.height != height_) {
        drop();
        width_ = pixels.width;
        height_ = pixels.height;
    }
    Buffer* free = nullptr;
    // A free slot that already has a buffer wins over an empty one, so the second buffer is made
    // only once the first is held.
    for (Buffer& b : buffers_)
        if (!b.held && (!free || (b.buffer && !free->buffer))) free = &b;
    if (!free) return nullptr;
    if (!free->buffer && !make(*free, width_, height_)) {
        *free = Buffer{};
        return nullptr;
    }
    // The unused top byte is written opaque: weston's screenshots read it as opacity.
    constexpr std::uint32_t kOpaque = 0xFF000000;
    // Surface and buffer have the same width and no row padding, so one index serves both.
    for (const RECT& r : free->stale)
        for (LONG y = r.top; y < r.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width_;
            std::transform(pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row + r.left),
                           pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row + r.right),
                           free->pixels + row + r.left, [](std::uint32_t p) { return p | kOpaque; });
        }
    free->stale.clear();
    free->held = true;
    return free->buffer;
}

void Buffers::Released(void* data, wl_buffer*)
{
    auto* b = static_cast<Buffer*>(data);
    // Cleared before the callback, so that a fill called from there can take this buffer.
    b->held = false;
    if (b->owner->released_) b->owner->released_(b->owner->releasedData_);
}

}  // namespace wayland

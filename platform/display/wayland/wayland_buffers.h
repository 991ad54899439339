// A window's pixels in shared memory: two wl_shm buffers, so that one is
// filled while the compositor still reads the other. Each buffer remembers
// what changed since it was last filled, and only that is copied into it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace wayland {

class Buffers {
public:
    explicit Buffers(wl_shm* shm) : shm_(shm) {}
    ~Buffers();
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

    // `changed` of `pixels` (clipped to it) needs showing: every buffer is
    // told. A new size drops the buffers; the next are made at that size.
    void changed(const display::Surface& pixels, const std::vector<RECT>& changed);
    // A buffer the compositor does not hold, brought up to date with
    // `pixels`; null while both are held (wait for a release) or where
    // shared memory fails.
    wl_buffer* fill(const display::Surface& pixels);
    // Told when a held buffer is given back: the next fill may go ahead.
    void onRelease(void (*f)(void* data), void* data)
    {
        released_ = f;
        releasedData_ = data;
    }

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
        bool held = false;
        std::vector<RECT> stale;  // surface pixels still older than the surface
        Buffers* owner = nullptr;
    };
    static void Released(void* data, wl_buffer*);
    bool make(Buffer& b, int width, int height);
    void drop();

    wl_shm* shm_;
    int width_ = 0;
    int height_ = 0;
    Buffer buffers_[2];
    void (*released_)(void*) = nullptr;
    void* releasedData_ = nullptr;
};

}  // namespace wayland

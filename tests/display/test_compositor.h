// A small Wayland compositor of the tests' own, on a thread of its own, that
// says whatever a test tells it to: configures of any size, scales of any
// value, outputs that go away, a connection ended. It offers what the
// display needs to show windows (wl_compositor, wl_shm, xdg_wm_base, an
// output, the viewporter and fractional scale) and no seat. It draws nothing:
// it records what each surface was last given.
#pragma once

#include <wayland-server-core.h>

#include "platform/wintypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_compositor {

// What a surface was given, as of its last commit.
struct SurfaceRecord {
    int commits = 0;
    int bufferWidth = 0;  // of the last buffer attached, 0 for none
    int bufferHeight = 0;
    int bufferScale = 1;
    int viewportWidth = -1;  // the viewport's destination, -1 unset
    int viewportHeight = -1;
    std::string role;  // "", "toplevel" or "popup"
    std::string title;
    std::string appId;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    int anchorX = 0, anchorY = 0;       // a pop-up's anchor rectangle's corner, in its parent's surface
    int parent = -1;                    // a toplevel's parent (set_parent), by index; -1 for none
    std::vector<RECT> damage;           // damage_buffer's rectangles of the last commit
    std::vector<std::uint32_t> pixels;  // the last buffer's, as the compositor read them at its commit
    int buffers = 0;                    // distinct buffers attached so far
    int roles = 0;                      // toplevels and pop-ups made of it so far
};

class TestCompositor {
public:
    // Listens on a socket of its own in a private XDG_RUNTIME_DIR, and points
    // WAYLAND_DISPLAY (and XDG_RUNTIME_DIR) at it for clients made after.
    // The output: 1024x768 at `outputScale`.
    explicit TestCompositor(int outputScale = 1);
    ~TestCompositor();

    // What the first configure of each new toplevel or pop-up says (0x0: "choose").
    void setFirstConfigure(int width, int height);
    // A configure for surface `index` (in the order made) with this size, at once.
    void configure(std::size_t index, int width, int height);
    // A pop-up's configure: where it is relative to its parent.
    void configurePopup(std::size_t index, int x, int y, int width, int height);
    // The output's scale, as it would say it (any value), then done.
    void setOutputScale(std::int32_t scale);
    // The output unplugged: its global goes.
    void removeOutput();
    // Surface `index`'s fractional scale, in 120ths (any value).
    void preferScale(std::size_t index, std::uint32_t scale120);
    // Held, as by a compositor that is busy: frames not drawn (no frame
    // callback answered), or buffers not given back. Let go, all at once.
    void holdFrames(bool on);
    void holdBuffers(bool on);
    // The user's close request for toplevel `index` (its close box).
    void close(std::size_t index);
    // A protocol error on surface `index`, with these words: the client's end.
    void protocolError(std::size_t index, const std::string& words);
    // Every client's connection ended from this side.
    void disconnectClients();

    std::vector<SurfaceRecord> surfaces();

    struct Impl;  // the compositor's thread's state

private:
    // Runs `f` on the compositor's thread and waits for it.
    void call(const std::function<void(Impl&)>& f);
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_compositor

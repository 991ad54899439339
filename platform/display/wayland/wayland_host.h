// The seam between the display and the parts of the driver that serve input
// (the seat, the clipboard): what they ask of the display, and how their own
// descriptors and timers join the display's one wait.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/display.h"

namespace wayland {

// Coordinates: a surface's own are the compositor's (logical, wl_fixed_t for
// the pointer); the window system's screen is the display's device pixels,
// each window where the window system placed it (wayland_display.h says why).
class Host {
public:
    virtual ~Host() = default;
    // The desktop window a surface of ours shows; 0 for any other (a cursor's).
    virtual display::WindowId windowOf(wl_surface* s) const = 0;
    virtual wl_surface* surfaceOf(display::WindowId id) const = 0;
    // The top-level window a pop-up belongs to (itself for a top-level): the
    // keyboard's focus on a pop-up of ours is its top-level's.
    virtual display::WindowId topLevelOf(display::WindowId id) const = 0;
    // A point of the window's surface on the window system's screen.
    virtual POINT toScreen(display::WindowId id, double surfaceX, double surfaceY) const = 0;
    // A rectangle of the screen in the window's surface units (rounded out).
    virtual RECT toSurface(display::WindowId id, const RECT& screen) const = 0;
    // Device pixels to a surface unit, each way: the cursor's buffer scale.
    virtual int bufferScale() const = 0;
    // Queued for pollEvent, stamped with the time.
    virtual void push(display::Event e) = 0;
};

// An event that came through window `id`, to be filled in.
inline display::Event WindowEvent(display::EventType type, display::WindowId id)
{
    display::Event e;
    e.type = type;
    e.window = id;
    return e;
}

// A part with descriptors or timers of its own (key repeat, a clipboard
// pipe), served in the display's one poll().
class Waiter {
public:
    virtual ~Waiter() = default;
    // Appends the descriptors it waits on; lowers `timeoutMs` (-1: none) to its next timer.
    virtual void addWaits(std::vector<pollfd>& fds, int& timeoutMs) = 0;
    // After the poll: its descriptors as it appended them, with revents; timers due run.
    virtual void serve(std::span<const pollfd> fds) = 0;
};

}  // namespace wayland

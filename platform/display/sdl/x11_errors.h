// X errors that must not end the program. SDL sends its wake-up events over a
// second connection to the X server; the server may see such an event only
// after the window it is meant for is gone (the two connections are not in
// step), and Xlib's default answer to that error ends the process.
#pragma once

namespace display {

// While it lives, "no such window" errors of events sent to vanished windows
// are dropped; every other error goes to the handler that was there before.
// Made before SDL starts, so that SDL's own handler passes errors on to it
// (SDL puts it back when it quits, and the last errors can come then), and
// ended after SDL has quit.
class X11ErrorGuard {
public:
    X11ErrorGuard();
    ~X11ErrorGuard();
    X11ErrorGuard(const X11ErrorGuard&) = delete;
    X11ErrorGuard& operator=(const X11ErrorGuard&) = delete;
};

}  // namespace display

// The window manager's frames around SDL's windows on an X server, asked on
// a connection of our own (SDL's is not ours to use): whether one runs, and
// how far its frame reaches beyond a window, known before the window is first
// placed, as the X11 display knows it.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <set>

#include "platform/display/x11/x11_atoms.h"
#include "platform/wintypes.h"

namespace display {

class X11Frames {
public:
    // nullptr when DISPLAY names no X server that can be reached.
    static std::unique_ptr<X11Frames> Open();
    ~X11Frames();
    X11Frames(const X11Frames&) = delete;
    X11Frames& operator=(const X11Frames&) = delete;

    bool windowManagerRuns() const { return windowManager_; }
    // Asks the window manager for the frame of a window not yet mapped.
    void ask(xcb_window_t w);
    // Puts the inside of `w` at `p` (screen pixels), where the window manager
    // takes it from too when it first places the window.
    void move(xcb_window_t w, POINT p);
    void forget(xcb_window_t w);
    // The frame as the window manager last told it; the first time, waited
    // for (a while at most) when it answers requests. Empty with none.
    RECT insets(xcb_window_t w);

private:
    X11Frames(xcb_connection_t* c, xcb_window_t root);
    // Takes every event this connection has heard (property changes of the
    // windows asked about); true when one told `w`'s frame.
    bool heardExtents(xcb_window_t w);
    bool waitForExtents(xcb_window_t w);

    xcb_connection_t* c_;
    xcb_window_t root_;
    x11::Atoms atoms_;
    bool windowManager_;
    bool answersRequests_;
    std::set<xcb_window_t> waited_;  // told of, or waited for once
};

}  // namespace display

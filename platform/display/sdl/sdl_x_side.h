// The SDL display's side of an X server, apart from SDL's own connections
// (which are not ours to use): one connection of its own, opened once, asks
// the window manager about SDL's windows and the root windows about the
// desktop, as the X11 display asks them; and a guard over the X errors of
// SDL's connections that must not end the program.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/display/x11/x11_atoms.h"
#include "platform/wintypes.h"

namespace display {

class XSide {
public:
    // nullptr when DISPLAY names no X server that can be reached, with the
    // reason in *whyNot.
    static std::unique_ptr<XSide> Open(std::string* whyNot);
    ~XSide();
    XSide(const XSide&) = delete;
    XSide& operator=(const XSide&) = delete;

    // What the root windows say, of the screen DISPLAY names (x11_root.h).
    int desktopScale() const;
    bool rootHasProperty(const std::string& name) const;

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
    // True when the layout makes the right Alt key AltGr (it selects the
    // third or fifth level), which SDL reports as a plain right Alt.
    bool rightAltIsAltGr() const;

private:
    std::optional<RECT> extents(xcb_window_t w) const;  // checked against the screen's size
    XSide(xcb_connection_t* c, int screen, xcb_window_t root);
    // Takes every event this connection has heard (property changes of the
    // windows asked about); true when one told `w`'s frame.
    bool heardExtents(xcb_window_t w);
    bool waitForExtents(xcb_window_t w);

    xcb_connection_t* c_;
    int screen_;
    xcb_window_t root_;
    x11::Atoms atoms_;
    bool windowManager_;
    bool answersRequests_;
    std::set<xcb_window_t> waited_;  // told of, or waited for once
};

// X errors that must not end the program. SDL sends its wake-up events over a
// second connection to the X server; the server may see such an event only
// after the window it is meant for is gone (the two connections are not in
// step), and Xlib's default answer to that error ends the process.
//
// While it lives, "no such window" errors of events sent to vanished windows
// are dropped; every other error goes to the handler that was there before.
// Made before SDL starts, so that SDL's own handler passes errors on to it
// (SDL puts it back when it quits, and the last errors can come then), and
// ended after SDL has quit.
class XErrorGuard {
public:
    XErrorGuard();
    ~XErrorGuard();
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;
};

}  // namespace display

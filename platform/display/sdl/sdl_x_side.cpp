#include "platform/display/sdl/sdl_x_side.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/display/x11/x11_connect.h"
#include "platform/display/x11/x11_reply.h"
#include "platform/display/x11/x11_root.h"
#include "platform/display/x11/x11_window_manager.h"

namespace display {

// ---- the connection of our own ----

std::unique_ptr<XSide> XSide::Open(std::string* whyNot)
{
    int screen = 0;
    xcb_connection_t* c = x11::Connect(&screen, whyNot);
    if (!c) return nullptr;
    const xcb_screen_t* s = x11::ScreenOf(c, screen);
    if (!s) {
        xcb_disconnect(c);
        if (whyNot) *whyNot = "the X display \"" + std::string(std::getenv("DISPLAY")) + "\" has no such screen";
        return nullptr;
    }
    return std::unique_ptr<XSide>(new XSide(c, screen, s->root));
}

XSide::XSide(xcb_connection_t* c, int screen, xcb_window_t root)
        : c_(c), screen_(screen), root_(root), atoms_(x11::InternAtoms(c)),
          windowManager_(x11::WindowManagerRuns(c, atoms_, root)),
          answersRequests_(windowManager_ && x11::AnswersFrameRequests(c, atoms_, root))
{
}

XSide::~XSide() { xcb_disconnect(c_); }

int XSide::desktopScale() const { return x11::DesktopScale(c_, screen_); }

bool XSide::rootHasProperty(const std::string& name) const { return x11::RootHasProperty(c_, screen_, name); }

bool XSide::rightAltIsAltGr() const
{
    constexpr xcb_keycode_t kRightAlt = 108;  // evdev's right Alt, as X servers number it
    constexpr xcb_keysym_t kLevel3Shift = 0xFE03, kLevel5Shift = 0xFE11;
    const x11::Reply<xcb_get_keyboard_mapping_reply_t> map(
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, kRightAlt, 1), nullptr));
    if (!map || map->keysyms_per_keycode == 0 || xcb_get_keyboard_mapping_keysyms_length(map.get()) < 1) return false;
    const xcb_keysym_t sym = xcb_get_keyboard_mapping_keysyms(map.get())[0];
    return sym == kLevel3Shift || sym == kLevel5Shift;
}

void XSide::ask(xcb_window_t w)
{
    if (!windowManager_) return;
    // Its changes reach this connection too: the wait below hears the answer.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
    x11::SendToRoot(c_, root_, w, atoms_._NET_REQUEST_FRAME_EXTENTS, {0, 0, 0, 0, 0});
    xcb_flush(c_);
}

void XSide::move(xcb_window_t w, POINT p)
{
    // SDL's own size hints, with the place the window manager takes for a new
    // window (the hinted one) being the inside's, as the X11 display hints it.
    xcb_size_hints_t hints{};
    xcb_icccm_get_wm_normal_hints_reply(c_, xcb_icccm_get_wm_normal_hints(c_, w), &hints, nullptr);
    xcb_icccm_size_hints_set_position(&hints, 1, p.x, p.y);
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
    xcb_icccm_set_wm_normal_hints(c_, w, &hints);
    const std::uint32_t values[] = {static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y)};
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c_);
}

void XSide::forget(xcb_window_t w) { waited_.erase(w); }

std::optional<RECT> XSide::extents(xcb_window_t w) const
{
    const xcb_screen_t* s = x11::ScreenOf(c_, screen_);
    return x11::FrameExtents(c_, atoms_, w, SIZE{s->width_in_pixels, s->height_in_pixels});
}

RECT XSide::insets(xcb_window_t w)
{
    if (!windowManager_) return RECT{};
    heardExtents(w);  // what piled up since: the property is read afresh below
    if (std::optional<RECT> e = extents(w)) {
        waited_.insert(w);
        return *e;
    }
    if (!answersRequests_ || !waited_.insert(w).second)
        return RECT{};                                 // none to wait for: no frame counted until one is set
    if (!waitForExtents(w)) answersRequests_ = false;  // it did not answer: later windows do not wait for it either
    return extents(w).value_or(RECT{});
}

bool XSide::heardExtents(xcb_window_t w)
{
    bool told = false;
    while (const x11::Reply<xcb_generic_event_t> e{xcb_poll_for_event(c_)}) {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
        told = told ||
            ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->window == w &&
             p->atom == atoms_._NET_FRAME_EXTENTS);
    }
    return told;
}

bool XSide::waitForExtents(xcb_window_t w)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(x11::kFrameExtentsWaitMs);
    xcb_flush(c_);
    for (;;) {
        if (heardExtents(w)) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c_)) return false;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// ---- the X errors of SDL's connections ----

namespace {

// X_SendEvent's request code: the protocol's header would clash with the
// API's BOOL here, and the code is fixed by the protocol.
constexpr unsigned char kSendEventRequest = 25;

XErrorHandler previousHandler = nullptr;
XIOErrorHandler previousIOHandler = nullptr;

int OnXError(::Display* dpy, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == kSendEventRequest)
        return 0;  // the event had nowhere to go: nothing is lost
    return previousHandler ? previousHandler(dpy, error) : 0;
}

// The display is gone: end at once. Running the usual exit path would call
// SDL on the dead connection, which never returns.
int OnXIOError(::Display*)
{
    static const char message[] = ": the connection to the X display was lost\n";
    [[maybe_unused]] ssize_t written =
        write(STDERR_FILENO, program_invocation_short_name, std::strlen(program_invocation_short_name));
    written = write(STDERR_FILENO, message, std::strlen(message));
    _exit(1);
}

}  // namespace

XErrorGuard::XErrorGuard()
{
    previousHandler = XSetErrorHandler(OnXError);
    previousIOHandler = XSetIOErrorHandler(OnXIOError);
}

XErrorGuard::~XErrorGuard()
{
    XSetErrorHandler(previousHandler);
    XSetIOErrorHandler(previousIOHandler);
    previousHandler = nullptr;
    previousIOHandler = nullptr;
}

}  // namespace display

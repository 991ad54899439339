// The seat: the user's pointer and keyboard (and text input, pointer
// confinement, cursors) as display events and services.
#pragma once

#include <memory>

#include "platform/display/wayland/wayland_globals.h"
#include "platform/display/wayland/wayland_host.h"

namespace wayland {

class Seat final : public Waiter {
public:
    // On the compositor's first seat (interfaces.seat), which may be null:
    // a compositor without input devices; then nothing is reported.
    Seat(wl_display* display, const Interfaces& interfaces, Host& host);
    ~Seat() override;

    void setCursor(display::Cursor c);
    void setCursorPicture(const display::Surface& picture, POINT hotspot);
    void clipCursor(const RECT* screen);  // screen device pixels; nullptr frees it
    void captureMouse(bool on);
    POINT cursorPos() const;  // the last the compositor told, screen device pixels
    void warpCursor(POINT screen);
    void setTextCaret(display::WindowId id, const RECT& caret);  // surface (device) pixels
    void setEnabled(display::WindowId id, bool enabled);
    // The window is about to be destroyed: nothing refers to its surface after.
    void forget(display::WindowId id);
    // The serial of the user's latest press (button or key), for the requests
    // that must show the compositor a user's action: a move, a pop-up's grab,
    // taking the clipboard. 0 before any.
    std::uint32_t inputSerial() const;

    void addWaits(std::vector<pollfd>& fds, int& timeoutMs) override;
    void serve(std::span<const pollfd> fds) override;

private:
    wl_seat* seat_;
    Host& host_;
};

}  // namespace wayland

#include "platform/display/wayland/wayland_seat.h"

namespace wayland {

Seat::Seat(wl_display*, const Interfaces& interfaces, Host& host) : seat_(interfaces.seat), host_(host) {}

Seat::~Seat() = default;

void Seat::setCursor(display::Cursor) {}
void Seat::setCursorPicture(const display::Surface&, POINT) {}
void Seat::clipCursor(const RECT*) {}
void Seat::captureMouse(bool) {}
POINT Seat::cursorPos() const { return POINT{}; }
void Seat::warpCursor(POINT) {}
void Seat::setTextCaret(display::WindowId, const RECT&) {}
void Seat::setEnabled(display::WindowId, bool) {}
void Seat::forget(display::WindowId) {}
std::uint32_t Seat::inputSerial() const { return 0; }
void Seat::addWaits(std::vector<pollfd>&, int&) {}
void Seat::serve(std::span<const pollfd>) {}

}  // namespace wayland

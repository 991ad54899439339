// Opening the connection to the compositor WAYLAND_DISPLAY names, with the
// reason in one line when there is none, and a round trip that cannot hang:
// a socket that nothing answers at must not keep the program from its line.
#pragma once

#include <wayland-client.h>

#include <string>

namespace wayland {

// How long the compositor has to answer a round trip at the start.
inline constexpr int kAnswerMs = 2000;

// The connection, or nullptr with *whyNot (if given) naming the display and
// the reason: no such socket, refused, or what libwayland said.
wl_display* Connect(std::string* whyNot);

// One round trip, every event before its answer dispatched; false, with the
// reason, when the compositor hangs up or says nothing for `ms`.
bool RoundTrip(wl_display* d, int ms, std::string* whyNot);

// What libwayland last said of its own accord once connected (a protocol
// error's words), which it says to us rather than to standard error; empty
// when nothing.
std::string LibraryLastSaid();

// "cannot open the Wayland display "NAME": " + why, the start of every reason.
std::string CannotOpen(const std::string& why);

}  // namespace wayland

// The accessibility bus as the session bus tells of it, where no root
// window announces it (a Wayland session's launcher sets none): the bus
// service org.a11y.Bus answers its address, and its org.a11y.Status says
// whether assistive technologies are on. Only a session bus that
// DBUS_SESSION_BUS_ADDRESS names is asked (none is started for the
// question), the bus service is not started by it, and the whole question
// has a bound: a bus that never answers costs the start-up no more. A
// module of its own (libmq_session_bus.so), loaded only where a session bus
// is named: libdbus and what it loads cost a start a millisecond or more.
#pragma once

namespace a11y {

inline constexpr int kSessionBusBoundMs = 100;

struct SessionBusCalls {
    // Writes the address (NUL-terminated, when it fits in `size`) and
    // returns true when org.a11y.Status says IsEnabled or
    // ScreenReaderEnabled; false when it says neither, or there is no
    // answer within `boundMs`.
    bool (*accessibilityBus)(char* address, int size, int boundMs);
};

}  // namespace a11y

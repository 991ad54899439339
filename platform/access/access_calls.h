// The table of calls of the accessibility module (libmq_access.so), which
// the start-up loads only when a bus is there (access.h).
#pragma once

namespace a11y {

// Told, once, why the bus could not be joined, at whatever time that is known.
using NotJoined = void (*)(const char* why);

struct AccessCalls {
    // Begins to join the bus, without waiting for it: the joining ends in
    // the window system's wait, or at `stop`.
    void (*start)(const char* programName, NotJoined notJoined);
    // Leaves it, or gives up joining, before the window system stops.
    void (*stop)();
};

}  // namespace a11y

// The table of calls of the accessibility module (libmq_access.so), which
// the start-up loads only when a bus is there (access.h).
#pragma once

#include <cstddef>

namespace a11y {

struct AccessCalls {
    // Joins the bus; on failure, the reason goes into `why` (`room` bytes).
    bool (*start)(const char* programName, char* why, std::size_t room);
    // Leaves it, before the window system stops.
    void (*stop)();
};

}  // namespace a11y

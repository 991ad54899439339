// Waiting until a point in time, as the desktop drivers wait: for poll()'s
// milliseconds, and for input with a timeout.
#pragma once

#include <algorithm>
#include <chrono>

namespace display {

// Milliseconds from now until `deadline`, 0 once it has passed.
inline int MsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// A driver's waitEvent: `readAll()` takes in what the desktop sent and
// `hasEvent()` says whether an event is pending; `waitOnce(ms)` waits once
// (-1: without end) and is true where a descriptor of the caller's is ready.
// True with an event pending, a caller's descriptor ready, or the time spent.
template <class ReadAll, class HasEvent, class WaitOnce>
bool WaitUntilEvent(int timeoutMs, ReadAll readAll, HasEvent hasEvent, WaitOnce waitOnce)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        readAll();
        if (hasEvent()) return true;
        const int wait = timeoutMs < 0 ? -1 : MsLeft(deadline);
        if (timeoutMs >= 0 && wait == 0) return true;
        if (waitOnce(wait)) return true;
    }
}

}  // namespace display

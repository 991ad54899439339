// The events a desktop driver has read and not yet handed out, in the order
// they came, each stamped with the driver's clock as it is queued.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/display/display.h"

namespace display {

class EventQueue {
public:
    // Milliseconds since the queue (the driver) was made.
    std::uint32_t nowMs() const
    {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
    }

    void push(Event e)
    {
        e.timeMs = nowMs();
        events_.push_back(std::move(e));
    }

    std::optional<Event> pop()
    {
        if (events_.empty()) return std::nullopt;
        Event e = std::move(events_.front());
        events_.pop_front();
        return e;
    }

    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }

    // What came through a window that is gone.
    void forget(WindowId id)
    {
        std::erase_if(events_, [id](const Event& e) { return e.window == id; });
    }
    // Its moves heard before the window system placed it anew: older than what it holds.
    void forgetMoves(WindowId id)
    {
        std::erase_if(events_, [id](const Event& e) { return e.window == id && e.type == EventType::Moved; });
    }

    // Takes out the first press of Escape among the events queued after the
    // first `from`: the user's end of a wait, which is no key of the dialog's.
    bool takeEscape(std::size_t from)
    {
        for (auto it = events_.begin() + static_cast<std::ptrdiff_t>(std::min(from, events_.size()));
             it != events_.end(); ++it)
            if (it->type == EventType::KeyDown && it->vk == VK_ESCAPE) {
                events_.erase(it);
                return true;
            }
        return false;
    }

    // An event that came through window `id`, to be filled in.
    static Event Of(EventType type, WindowId id)
    {
        Event e;
        e.type = type;
        e.window = id;
        return e;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    std::deque<Event> events_;
};

}  // namespace display

// Keymap changes seen the moment the server makes them. A program that types
// a character the layout lacks (xdotool) maps it to a spare key, presses the
// key and maps it back within milliseconds; the main thread, busy painting,
// may read the map only after it was taken back. A thread with a connection
// of its own reads each change at once and keeps what the keys held, by the
// server time of the change.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace display::x11 {

class KeymapWatch {
public:
    KeymapWatch();  // on the display named by DISPLAY; does nothing when it cannot connect
    ~KeymapWatch();
    KeymapWatch(const KeymapWatch&) = delete;
    KeymapWatch& operator=(const KeymapWatch&) = delete;

    // The keysym the key had at `time` (its first, unshifted one) in the
    // latest change at or before then that gave it one; 0 when none did.
    std::uint32_t keysymAt(xcb_keycode_t code, xcb_timestamp_t time) const;

private:
    struct Snapshot {
        xcb_timestamp_t time;
        std::vector<std::uint32_t> keysyms;  // one per key code from the setup's minimum
    };
    void run();
    void take(xcb_timestamp_t time);

    xcb_connection_t* c_ = nullptr;
    std::uint8_t xkbBase_ = 0;
    xcb_keycode_t minCode_ = 8;
    xcb_keycode_t maxCode_ = 255;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::deque<Snapshot> snapshots_;
};

}  // namespace display::x11

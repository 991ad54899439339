// The keyboard of an X server through XKB (x11_keys.h says what it does).
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/display/x11/x11_keys.h"
#include "platform/display/xkb/xkb_keyboard.h"

namespace display::x11 {

class Keyboard final : public KeyboardInput {
public:
    explicit Keyboard(xcb_connection_t* c);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    std::uint8_t eventBase() const override { return eventBase_; }
    void handleXkbEvent(const xcb_generic_event_t* e) override;
    Press press(const xcb_key_press_event_t& k) override;
    int release(const xcb_key_press_event_t& k) override;
    std::uint32_t keysym(const xcb_key_press_event_t& k) override;
    void forgetHeld() override { keys_.forgetHeld(); }

private:
    template <class Read> auto asOf(const xcb_key_press_event_t& k, Read read);
    bool ensureKeymap();
    void loadKeymap();

    xcb_connection_t* c_;
    std::uint8_t eventBase_ = 0;
    std::int32_t deviceId_ = -1;
    std::uint16_t selectedAt_ = 0;  // the request that selected XKB's events (its sequence's low 16 bits)
    bool keymapStale_ = true;
    xkb::Keyboard keys_;
};

}  // namespace display::x11

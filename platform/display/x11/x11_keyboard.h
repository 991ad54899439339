// The keyboard of an X server through XKB: the server's keymap (followed
// when it changes) and the modifier state the server reports, read by the
// xkbcommon keyboard (xkb_keyboard.h).
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/display/xkb/xkb_keyboard.h"

namespace display::x11 {

class Keyboard {
public:
    // What the keyboard needs of the server, asked with the rest of the
    // display's start (the XKB extension's query sent already).
    struct Asked {
        unsigned useExtension = 0;  // request numbers of the replies to read
        unsigned deviceInfo = 0;
    };
    static Asked Ask(xcb_connection_t* c);
    static void AskForExtension(xcb_connection_t* c);  // the query Ask needs answered, a round before
    // Selects the server's keyboard events; without XKB keys give nothing.
    Keyboard(xcb_connection_t* c, const Asked& asked);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The first event code of XKB's events, to tell them from the core's.
    std::uint8_t eventBase() const { return eventBase_; }
    // A keymap change or a modifier state change.
    void handleXkbEvent(const xcb_generic_event_t* e);

    using Press = xkb::Keyboard::Press;
    Press press(xcb_keycode_t code) { return ensureKeymap() ? keys_.press(code) : Press{}; }
    int release(xcb_keycode_t code) { return ensureKeymap() ? keys_.release(code) : 0; }  // its virtual key
    std::uint32_t keysym(xcb_keycode_t code) { return ensureKeymap() ? keys_.keysym(code) : 0; }
    // The window lost the keyboard: held keys are no longer held.
    void forgetHeld() { keys_.forgetHeld(); }

private:
    bool ensureKeymap();
    void loadKeymap();

    xcb_connection_t* c_;
    std::uint8_t eventBase_ = 0;
    std::int32_t deviceId_ = -1;
    bool keymapStale_ = true;
    xkb::Keyboard keys_;
};

}  // namespace display::x11

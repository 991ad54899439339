// The X11 display's keys: the server's keyboard through XKB and typing
// through an input method. Both live in a module of their own
// (libmq_x11_keys.so, loaded by x11_keys_loader.h once the first frame is
// shown), so that the program's start loads none of their libraries. Here:
// what the display asks of each, and the module's table of calls.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/xkb/xkb_keyboard.h"

namespace display::x11 {

// The server's keymap (followed when it changes) and the modifier state it
// reports, read by the xkbcommon keyboard (xkb_keyboard.h).
class KeyboardInput {
public:
    virtual ~KeyboardInput() = default;
    // The first event code of XKB's events, to tell them from the core's; 0 without XKB.
    virtual std::uint8_t eventBase() const = 0;
    // A keymap change or a modifier state change.
    virtual void handleXkbEvent(const xcb_generic_event_t* e) = 0;

    // A key press or release the server sent (or the input method gave back).
    using Press = xkb::Keyboard::Press;
    virtual Press press(const xcb_key_press_event_t& k) = 0;
    virtual int release(const xcb_key_press_event_t& k) = 0;  // its virtual key
    virtual std::uint32_t keysym(const xcb_key_press_event_t& k) = 0;
    // The window lost the keyboard: held keys are no longer held.
    virtual void forgetHeld() = 0;
};

// Typing through an X input method (XIM, as XMODIFIERS names it): each of
// our windows that has the keyboard gets an input context; its keys go to
// the method, which commits text or gives a key back, and the caret's place
// goes to it so that it shows what is being composed there. Without a method
// running, or before it answers, keys stay ours.
class TextInput {
public:
    using KeyBack = std::function<void(const xcb_key_press_event_t&)>;  // a key press or release it did not take
    using Committed = std::function<void(xcb_window_t, const std::string& utf8)>;

    virtual ~TextInput() = default;
    // The method's own messages and the root's property changes it watches;
    // true when `e` was one of its messages.
    virtual bool filter(xcb_generic_event_t* e) = 0;
    // A key press or release in `window`: true when the method takes it.
    virtual bool take(const xcb_key_press_event_t& key) = 0;
    virtual void focus(xcb_window_t window, bool in) = 0;
    // The caret's bottom-left in the window's pixels: where the method shows its text.
    virtual void setSpot(xcb_window_t window, std::int16_t x, std::int16_t y) = 0;
    virtual void forget(xcb_window_t window) = 0;  // the window is gone
};

// The module's calls; the caller owns what they make.
struct KeysCalls {
    // Selects the server's keyboard events, having waited for XKB's answers
    // (two round trips); without XKB keys give nothing.
    KeyboardInput* (*keyboard)(xcb_connection_t* c);
    // Null when XMODIFIERS names no input method. The method may start
    // later: it is looked for until then.
    TextInput* (*inputMethod)(xcb_connection_t* c, int screen, TextInput::KeyBack keyBack,
                              TextInput::Committed committed);
};

}  // namespace display::x11

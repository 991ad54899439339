// The keyboard of an X server through XKB and xkbcommon: the server's keymap
// (followed when it changes), the modifier state the server reports, and the
// compose tables of the user's locale for dead keys.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <set>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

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
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The first event code of XKB's events, to tell them from the core's.
    std::uint8_t eventBase() const { return eventBase_; }
    // A keymap change or a modifier state change.
    void handleXkbEvent(const xcb_generic_event_t* e);

    struct Press {
        int vk = 0;                // 0: a key without a virtual key
        std::uint32_t keysym = 0;  // as the layout's state gives it
        bool repeat = false;       // the key was down already (auto-repeat)
        std::string text;          // UTF-8 it types, after dead keys; empty for none
    };
    Press press(xcb_keycode_t code);
    int release(xcb_keycode_t code);  // its virtual key
    std::uint32_t keysym(xcb_keycode_t code) const;
    // The window lost the keyboard: held keys are no longer held.
    void forgetHeld() { held_.clear(); }

private:
    bool ensureKeymap();
    void loadKeymap();
    void loadCompose();
    int virtualKey(xcb_keycode_t code) const;

    xcb_connection_t* c_;
    std::uint8_t eventBase_ = 0;
    std::int32_t deviceId_ = -1;
    bool keymapStale_ = true;
    bool composeTried_ = false;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    xkb_compose_table* composeTable_ = nullptr;
    xkb_compose_state* compose_ = nullptr;
    std::set<xcb_keycode_t> held_;
};

}  // namespace display::x11

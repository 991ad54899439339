// A keyboard's keys through xkbcommon, whichever display gives the keymap and
// the modifier state (the X server's XKB, a Wayland compositor's keymap
// file): virtual keys, the text a press types, and the compose tables of the
// user's locale for dead keys.
#pragma once

#include <cstdint>
#include <set>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace display::xkb {

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    xkb_context* context() const { return context_; }
    // Takes both over; null keeps the keymap there was.
    void setKeymap(xkb_keymap* keymap, xkb_state* state);
    bool hasKeymap() const { return state_ != nullptr; }
    struct Modifiers {
        std::uint32_t depressed = 0, latched = 0, locked = 0;
        std::uint32_t baseGroup = 0, latchedGroup = 0, lockedGroup = 0;
    };
    Modifiers modifiers() const;  // none without a keymap
    void setModifiers(const Modifiers& m);

    struct Press {
        int vk = 0;                // 0: a key without a virtual key
        std::uint32_t keysym = 0;  // as the layout's state gives it
        bool repeat = false;       // the key was down already (auto-repeat)
        std::string text;          // UTF-8 it types, after dead keys; empty for none
    };
    // `code`: an xkb key code (evdev's and 8). Nothing without a keymap.
    Press press(std::uint32_t code);
    int release(std::uint32_t code);                 // its virtual key
    std::uint32_t keysym(std::uint32_t code) const;  // 0 without a keymap
    // Whether the keymap says the key repeats while held.
    bool repeats(std::uint32_t code) const;
    // The window lost the keyboard: held keys are no longer held.
    void forgetHeld() { held_.clear(); }

private:
    void loadCompose();
    int virtualKey(std::uint32_t code) const;

    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    bool composeTried_ = false;
    xkb_compose_table* composeTable_ = nullptr;
    xkb_compose_state* compose_ = nullptr;
    std::set<std::uint32_t> held_;
};

}  // namespace display::xkb

// The seat's keyboard: the compositor's keymap (a file it hands us, compiled
// by xkbcommon, followed when it changes), its modifier state, the keyboard
// focus as the desktop's, and key repeat, which a Wayland client makes itself
// at the rate the compositor tells (repeat_info).
#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/display/wayland/wayland_host.h"
#include "platform/display/xkb/xkb_keyboard.h"

namespace wayland {

class Keyboard final : public Waiter {
public:
    Keyboard(wl_keyboard* keyboard, Host& host);
    ~Keyboard() override;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The top-level window that has the keyboard; 0 when none of ours.
    display::WindowId focus() const { return focus_; }
    // The serial of the latest key press, 0 before any.
    std::uint32_t pressSerial() const { return pressSerial_; }
    // The window is going: it has the keyboard no more.
    void forget(display::WindowId id);
    // Text that an input method committed, for the focused window.
    void typed(const std::string& text);

    void addWaits(std::vector<pollfd>& fds, int& timeoutMs) override;
    void serve(std::span<const pollfd> fds) override;

    // The most a keymap file may hold: a real one is some tens of kilobytes.
    static constexpr std::uint32_t kMaxKeymapBytes = 4u << 20;

private:
    using Clock = std::chrono::steady_clock;
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void Enter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array* keys);
    static void Leave(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                    std::uint32_t state);
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay);
    static const wl_keyboard_listener kListener;

    void readKeymap(std::uint32_t format, int fd, std::uint32_t size);
    void press(std::uint32_t code);
    void release(std::uint32_t code);
    void lose();

    wl_keyboard* keyboard_;
    Host& host_;
    display::xkb::Keyboard keys_;
    display::WindowId focus_ = 0;
    std::uint32_t pressSerial_ = 0;
    bool leaving_ = false;  // the compositor took the keyboard; told at the next wait
    bool warnedKeymap_ = false;
    // Repeat: the rate in keys a second (0: none) and the delay before the first.
    int rate_ = 25;
    int delayMs_ = 600;
    std::optional<std::uint32_t> repeating_;  // the held key that repeats
    Clock::time_point nextRepeat_;
};

}  // namespace wayland

#include "platform/display/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <string>

#include "platform/display/wayland/wayland_say.h"

namespace wayland {
namespace {

// Evdev codes, as the compositor gives keys, are xkb's less 8.
constexpr std::uint32_t kEvdevOffset = 8;
constexpr int kMaxRepeatRate = 1000;  // keys a second: more is a compositor's mistake
constexpr int kMaxRepeatDelayMs = 10000;

}  // namespace

const wl_keyboard_listener Keyboard::kListener{Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

Keyboard::Keyboard(wl_keyboard* keyboard, Host& host) : keyboard_(keyboard), host_(host)
{
    wl_keyboard_add_listener(keyboard_, &kListener, this);
}

Keyboard::~Keyboard()
{
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) wl_keyboard_release(keyboard_);
    else wl_keyboard_destroy(keyboard_);
}

void Keyboard::forget(display::WindowId id)
{
    if (focus_ == id) {
        focus_ = 0;
        repeating_.reset();
        keys_.forgetHeld();
    }
}

void Keyboard::typed(const std::string& text)
{
    if (!focus_ || text.empty()) return;
    display::Event e = WindowEvent(display::EventType::Text, focus_);
    e.text = text;
    host_.push(std::move(e));
}

void Keyboard::Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    static_cast<Keyboard*>(data)->readKeymap(format, fd, size);
    close(fd);
}

// The compositor's data: a keymap that does not compile keeps the one there
// was (or none: keys then type nothing), and the user hears of it once.
void Keyboard::readKeymap(std::uint32_t format, int fd, std::uint32_t size)
{
    xkb_keymap* keymap = nullptr;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && size <= kMaxKeymapBytes && keys_.context()) {
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            // The text ends at its NUL or at the mapping's end, whichever comes first.
            const char* text = static_cast<const char*>(map);
            const std::string keymapText(text, std::find(text, text + size, '\0'));
            munmap(map, size);
            keymap = xkb_keymap_new_from_buffer(keys_.context(), keymapText.data(), keymapText.size(),
                                                XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
        }
    }
    if (!keymap) {
        if (!warnedKeymap_) {
            warnedKeymap_ = true;
            Say(keys_.hasKeymap() ? "the compositor's new keymap could not be read; the keyboard keeps the one it had"
                                  : "the compositor's keymap could not be read; keys type nothing");
        }
        return;
    }
    repeating_.reset();
    keys_.forgetHeld();
    keys_.setKeymap(keymap, xkb_state_new(keymap));
}

void Keyboard::Enter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*)
{
    auto* self = static_cast<Keyboard*>(data);
    const display::WindowId top = self->host_.topLevelOf(self->host_.windowOf(surface));
    const bool same = top == self->focus_;
    self->leaving_ = false;
    if (same) return;
    self->lose();
    if (!top) return;
    self->focus_ = top;
    display::Event e = WindowEvent(display::EventType::FocusGained, top);
    self->host_.push(std::move(e));
}

// A pop-up's grab moves the keyboard from its top-level to it and back: a
// leave followed at once by an enter of the same top-level is no loss of the
// focus, which would close the pop-up. So the loss is told at the next wait.
void Keyboard::Leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*)
{
    auto* self = static_cast<Keyboard*>(data);
    self->leaving_ = true;
    self->repeating_.reset();
    self->keys_.forgetHeld();
}

void Keyboard::lose()
{
    repeating_.reset();
    keys_.forgetHeld();
    if (!focus_) return;
    display::Event e = WindowEvent(display::EventType::FocusLost, focus_);
    focus_ = 0;
    host_.push(std::move(e));
}

void Keyboard::Key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
                   std::uint32_t state)
{
    auto* self = static_cast<Keyboard*>(data);
    const std::uint32_t code = key + kEvdevOffset;
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        self->pressSerial_ = serial;
        self->press(code);
        if (self->rate_ > 0 && self->keys_.repeats(code)) {
            self->repeating_ = code;
            self->nextRepeat_ = Clock::now() + std::chrono::milliseconds(self->delayMs_);
        }
    } else {
        self->release(code);
        if (self->repeating_ == code) self->repeating_.reset();
    }
}

void Keyboard::press(std::uint32_t code)
{
    const display::xkb::Keyboard::Press p = keys_.press(code);
    if (!focus_) return;
    if (p.vk) {
        display::Event e = WindowEvent(display::EventType::KeyDown, focus_);
        e.vk = p.vk;
        e.repeat = p.repeat;
        host_.push(std::move(e));
    }
    typed(p.text);
}

void Keyboard::release(std::uint32_t code)
{
    const int vk = keys_.release(code);
    if (!focus_ || !vk) return;
    display::Event e = WindowEvent(display::EventType::KeyUp, focus_);
    e.vk = vk;
    host_.push(std::move(e));
}

void Keyboard::Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                         std::uint32_t locked, std::uint32_t group)
{
    static_cast<Keyboard*>(data)->keys_.setModifiers({depressed, latched, locked, 0, 0, group});
}

void Keyboard::RepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay)
{
    auto* self = static_cast<Keyboard*>(data);
    self->rate_ = std::clamp(rate, 0, kMaxRepeatRate);
    self->delayMs_ = std::clamp(delay, 0, kMaxRepeatDelayMs);
    if (self->rate_ == 0) self->repeating_.reset();
}

void Keyboard::addWaits(std::vector<pollfd>&, int& timeoutMs)
{
    if (leaving_) {
        leaving_ = false;
        lose();
        timeoutMs = 0;  // told now, not after the wait
    }
    if (!repeating_) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextRepeat_ - Clock::now()).count() + 1;
    const int ms = static_cast<int>(std::clamp<long long>(left, 0, kMaxRepeatDelayMs));
    timeoutMs = timeoutMs < 0 ? ms : std::min(timeoutMs, ms);
}

void Keyboard::serve(std::span<const pollfd>)
{
    // A slow program makes no burst: one repeat per wait at most, the next a period later.
    if (!repeating_ || Clock::now() < nextRepeat_) return;
    press(*repeating_);
    nextRepeat_ = Clock::now() + std::chrono::microseconds(1000000 / rate_);
}

}  // namespace wayland

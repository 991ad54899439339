/*
 * Turns the seat's pointer, wheel, keyboard and text input into display events queued through
 * Host::push(). setCapabilities() makes and drops the pointer and the keyboard as the seat gains
 * and loses them. Enter sets `over_`, the window that motion, buttons and wheel are reported for,
 * and moved() sets `at_`, the position they carry. Wheel amounts gather until wheelDone() turns
 * them into notches. The text input follows a window of its own, `textWindow_`, apart from the
 * pointer's. Window ids are kept between events, so forget() has to hear of each window that goes.
 */
#include "platform/display/wayland/wayland_seat.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "text-input-unstable-v3-client-protocol.h"

namespace wayland {
namespace {

constexpr int kNotch = 120;  // axis_value120's unit: a 120th of a wheel notch

std::optional<display::MouseButton> ButtonOf(std::uint32_t code)
{
    switch (code) {
    case BTN_LEFT: return display::MouseButton::Left;
    case BTN_RIGHT: return display::MouseButton::Right;
    case BTN_MIDDLE: return display::MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

const wl_pointer_listener Seat::kPointerListener{Enter, Leave,      Motion,   Button,       Axis,
                                                 Frame, AxisSource, AxisStop, AxisDiscrete, AxisValue120};

Seat::Seat(wl_display*, const Interfaces& interfaces, Host& host)
        : seat_(interfaces.seat), interfaces_(interfaces), host_(host), cursors_(interfaces.compositor, interfaces.shm)
{
    if (!seat_) return;
    if (interfaces.textInput) {
        textInput_ = zwp_text_input_manager_v3_get_text_input(interfaces.textInput, seat_);
        // Static because libwayland keeps the listener's address, not a copy; one table serves any
        // Seat, which arrives as `data`.
        static const zwp_text_input_v3_listener kTextInput{
            [](void* data, zwp_text_input_v3*, wl_surface* s) {
                auto* self = static_cast<Seat*>(data);
                self->textInputFocus(self->host_.windowOf(s));
            },
            [](void* data, zwp_text_input_v3*, wl_surface*) { static_cast<Seat*>(data)->textInputFocus(0); },
            [](void*, zwp_text_input_v3*, const char*, std::int32_t, std::int32_t) {},  // no pre-edit shown
            [](void* data, zwp_text_input_v3*, const char* text) {
                if (text) static_cast<Seat*>(data)->preeditCommit_ += text;  // given at the done that follows
            },
            [](void*, zwp_text_input_v3*, std::uint32_t, std::uint32_t) {},  // no surrounding text given
            [](void* data, zwp_text_input_v3*, std::uint32_t) {
                auto* self = static_cast<Seat*>(data);
                if (self->preeditCommit_.empty() || !self->textWindow_) return;
                // The focus may be on a pop-up's surface; the text goes to its top-level window,
                // as the keyboard's events do.
                display::Event e = WindowEvent(display::EventType::Text, self->host_.topLevelOf(self->textWindow_));
                e.text = std::move(self->preeditCommit_);
                self->preeditCommit_.clear();
                self->host_.push(std::move(e));
            },
        };
        zwp_text_input_v3_add_listener(textInput_, &kTextInput, this);
    }
}

Seat::~Seat()
{
    if (textInput_) zwp_text_input_v3_destroy(textInput_);
    keyboard_.reset();
    if (pointer_) releasePointer();
}

void Seat::setCapabilities(std::uint32_t caps)
{
    if (!seat_) return;
    // The seat tells its whole set each time, so only a difference acts: the same bits twice make
    // no second pointer or keyboard.
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER, keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!pointer && pointer_) {
        releasePointer();
    }
    if (keyboard && !keyboard_) keyboard_ = std::make_unique<Keyboard>(wl_seat_get_keyboard(seat_), host_);
    else if (!keyboard && keyboard_) keyboard_.reset();
}

void Seat::releasePointer()
{
    unconfine();
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) wl_pointer_release(pointer_);
    else wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    over_ = 0;
}

// ---- the pointer ---------------------------------------------------------------------------------
void Seat::Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* s, wl_fixed_t x, wl_fixed_t y)
{
    auto* self = static_cast<Seat*>(data);
    self->over_ = self->host_.windowOf(s);
    // Setting a cursor needs the serial of the latest enter, so it is stored before showCursor()
    // uses it.
    self->enterSerial_ = serial;
    if (!self->over_) return;
    self->showCursor();
    // A clip set while the pointer was elsewhere could not be confined then; this is the retry.
    if (self->clip_ && !self->confined_) self->confine();
    self->moved(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void Seat::Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { static_cast<Seat*>(data)->over_ = 0; }

void Seat::Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    static_cast<Seat*>(data)->moved(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void Seat::moved(double x, double y)
{
    if (!over_) return;
    POINT p = host_.toScreen(over_, x, y);
    // A confinement the compositor did not hold (a jump, or none offered) still holds for us.
    if (clip_) {
        // Right and bottom are exclusive: a clip from 100 to 200 lets x run from 100 to 199.
        // clipCursor() keeps no empty rectangle, so the bounds never cross.
        p.x = std::clamp<LONG>(p.x, clip_->left, clip_->right - 1);
        p.y = std::clamp<LONG>(p.y, clip_->top, clip_->bottom - 1);
    }
    at_ = p;
    host_.push(pointerEvent(display::EventType::MouseMove));
}

display::Event Seat::pointerEvent(display::EventType type) const
{
    display::Event e = WindowEvent(type, over_);
    e.x = at_.x;
    e.y = at_.y;
    return e;
}

void Seat::Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                  std::uint32_t state)
{
    auto* self = static_cast<Seat*>(data);
    const std::optional<display::MouseButton> b = ButtonOf(button);
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // Kept even for a button ButtonOf() does not know or a press outside our windows, as
    // inputSerial() draws on it.
    if (down) self->buttonSerial_ = serial;
    if (!b || !self->over_) return;
    display::Event e = self->pointerEvent(down ? display::EventType::ButtonDown : display::EventType::ButtonUp);
    e.button = *b;
    self->host_.push(std::move(e));
}

void Seat::Axis(void* data, wl_pointer* pointer, std::uint32_t, std::uint32_t axis, wl_fixed_t value)
{
    auto* self = static_cast<Seat*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    self->axisDistance_ += wl_fixed_to_double(value);
    self->axisPending_ = true;
    // Before frames, each axis event stands alone.
    if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION) self->wheelDone();
}

void Seat::AxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete)
{
    auto* self = static_cast<Seat*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    self->axisDiscrete_ += std::clamp(discrete, -100, 100);
    self->axisPending_ = true;
}

void Seat::AxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120)
{
    auto* self = static_cast<Seat*>(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
    self->axisValue120_ += std::clamp(value120, -100 * kNotch, 100 * kNotch);
    self->axisPending_ = true;
}

void Seat::Frame(void* data, wl_pointer*) { static_cast<Seat*>(data)->wheelDone(); }

// Whole notches only, the rest kept for the next frame: a high-resolution
// wheel's small steps add up to the notches the window system counts.
void Seat::wheelDone()
{
    if (!axisPending_) return;
    axisPending_ = false;
    int step120 = 0;
    // One frame may tell the same scroll in several units; only the finest is used, since adding
    // them would count it twice. The distance serves when neither count came, and is limited
    // before it is rounded to an int.
    if (axisValue120_) step120 = axisValue120_;
    else if (axisDiscrete_) step120 = axisDiscrete_ * kNotch;
    else step120 = static_cast<int>(std::lround(std::clamp(axisDistance_, -1e4, 1e4) / kAxisPerNotch * kNotch));
    axisValue120_ = axisDiscrete_ = 0;
    axisDistance_ = 0;
    wheelRest_ += step120;
    // Division truncates towards zero, so the rest keeps its sign: four steps of 30 give 0, 0, 0
    // and then 1 notch, while -150 gives -1 and leaves -30.
    const int notches = wheelRest_ / kNotch;
    wheelRest_ -= notches * kNotch;
    // The rest is updated before this return, so steps made outside our windows still count
    // towards the next notch.
    if (!notches || !over_) return;
    display::Event e = pointerEvent(display::EventType::Wheel);
    e.wheelDelta = -notches * WHEEL_DELTA;  // the compositor's axis grows towards the user
    host_.push(std::move(e));
}

void Seat::showCursor()
{
    // Off our windows nothing is sent; the shape or picture waits in `cursors_`, and Enter calls
    // here again with a fresh serial.
    if (pointer_ && over_) cursors_.show(pointer_, enterSerial_, host_.bufferScale());
}

void Seat::setCursor(display::Cursor c)
{
    cursors_.setShape(c);
    showCursor();
}

void Seat::setCursorPicture(const display::Surface& picture, POINT hotspot)
{
    cursors_.setPicture(picture, hotspot);
    showCursor();
}

void Seat::clipCursor(const RECT* screen)
{
    // The old confinement goes before the clip changes, so that confine() below makes one for the
    // new rectangle; a null or empty one just lifts the clip.
    unconfine();
    clip_.reset();
    if (!screen || screen->right <= screen->left || screen->bottom <= screen->top) return;
    clip_ = *screen;
    confine();
}

// Asks the compositor to hold the pointer within the clip, if it is over a window of ours and
// constraints are offered. On an early return `clip_` stands, so moved() still clamps and the next
// Enter over a window of ours tries again.
void Seat::confine()
{
    if (!clip_ || !pointer_ || !over_ || !interfaces_.pointerConstraints || !interfaces_.compositor) return;
    wl_surface* surface = host_.surfaceOf(over_);
    if (!surface) return;
    const RECT r = host_.toSurface(over_, *clip_);
    wl_region* region = wl_compositor_create_region(interfaces_.compositor);
    wl_region_add(region, r.left, r.top, r.right - r.left, r.bottom - r.top);
    confined_ = zwp_pointer_constraints_v1_confine_pointer(interfaces_.pointerConstraints, surface, pointer_, region,
                                                           ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT);
    // Remembered so that forget() drops the confinement when its window goes, even if the pointer
    // has moved to another.
    confinedTo_ = over_;
    wl_region_destroy(region);
}

void Seat::unconfine()
{
    if (confined_) zwp_confined_pointer_v1_destroy(confined_);
    confined_ = nullptr;
    confinedTo_ = 0;
}

void Seat::captureMouse(bool) {}

POINT Seat::cursorPos() const { return at_; }

void Seat::warpCursor(POINT screen) { at_ = screen; }

// ---- text input ----------------------------------------------------------------------------------
void Seat::textInputFocus(display::WindowId id)
{
    if (!textInput_) return;
    // Requests on the text input stay pending until a commit, so each change ends with one. The
    // former window's help is turned off before `textWindow_` changes.
    if (textWindow_ && id != textWindow_) {
        zwp_text_input_v3_disable(textInput_);
        zwp_text_input_v3_commit(textInput_);
    }
    textWindow_ = id;
    // Text committed for the former window but not yet given must not land in the new one.
    preeditCommit_.clear();
    // A disabled window is still kept in `textWindow_`, so that setEnabled() can turn help on
    // later without another enter.
    if (!id || std::find(disabled_.begin(), disabled_.end(), id) != disabled_.end()) return;
    // Enabling resets the text input's state, so the content type and the caret follow it, all
    // under one commit.
    zwp_text_input_v3_enable(textInput_);
    zwp_text_input_v3_set_content_type(textInput_, ZWP_TEXT_INPUT_V3_CONTENT_HINT_NONE,
                                       ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_NORMAL);
    sendCaret();
    zwp_text_input_v3_commit(textInput_);
}

void Seat::sendCaret()
{
    if (!textInput_ || !textWindow_ || !caret_ || caretWindow_ != textWindow_) return;
    // The caret is relative to the window, in screen pixels, so it goes by way of the screen to
    // reach surface units.
    const POINT origin = host_.toScreen(textWindow_, 0, 0);
    const RECT screen{origin.x + caret_->left, origin.y + caret_->top, origin.x + caret_->right,
                      origin.y + caret_->bottom};
    const RECT r = host_.toSurface(textWindow_, screen);
    zwp_text_input_v3_set_cursor_rectangle(textInput_, r.left, r.top, std::max<LONG>(1, r.right - r.left),
                                           std::max<LONG>(1, r.bottom - r.top));
}

void Seat::setTextCaret(display::WindowId id, const RECT& caret)
{
    caret_ = caret;
    caretWindow_ = id;
    if (!textInput_ || id != textWindow_) return;
    sendCaret();
    zwp_text_input_v3_commit(textInput_);
}

void Seat::setEnabled(display::WindowId id, bool enabled)
{
    const auto at = std::find(disabled_.begin(), disabled_.end(), id);
    // Absent from the list means enabled, so an unchanged state returns here and an id is never
    // listed twice.
    if (enabled == (at == disabled_.end())) return;
    if (enabled) disabled_.erase(at);
    else disabled_.push_back(id);
    if (!textInput_ || id != textWindow_) return;
    // The same surface, now with or without an input method's help.
    if (enabled) {
        textWindow_ = 0;
        textInputFocus(id);
    } else {
        zwp_text_input_v3_disable(textInput_);
        zwp_text_input_v3_commit(textInput_);
    }
}

void Seat::forget(display::WindowId id)
{
    if (over_ == id) over_ = 0;
    if (confinedTo_ == id) unconfine();
    if (keyboard_) keyboard_->forget(id);
    if (textWindow_ == id) textInputFocus(0);
    if (caretWindow_ == id) caret_.reset();
    std::erase(disabled_, id);
}

std::uint32_t Seat::inputSerial() const { return std::max(buttonSerial_, keyboard_ ? keyboard_->pressSerial() : 0); }

void Seat::addWaits(std::vector<pollfd>& fds, int& timeoutMs)
{
    // The keyboard adds no descriptor, only its repeat timer and a focus loss it has put off.
    if (keyboard_) keyboard_->addWaits(fds, timeoutMs);
}

void Seat::serve(std::span<const pollfd> fds)
{
    if (keyboard_) keyboard_->serve(fds);
}

}  // namespace wayland

// The seat: the user's pointer and keyboard (and text input, pointer
// confinement, cursors) as display events and services. The devices come
// and go with the seat's capabilities (a compositor without input devices
// has none until a device is added).
//
// The pointer: a press, release and move on a surface of ours is reported
// at its place on the window system's screen (Host::toScreen), stamped with
// the time, so the window system applies its double-click rule as on X. The
// wheel's notches come from axis_value120 where the seat gives it, else from
// its discrete steps, else from the distance (kAxisPerNotch a notch).
// Capture: while a button is held the compositor keeps sending the pointer
// to the surface it was pressed on, which is what capture means to the
// window system; without a button no client may follow the pointer outside
// its surfaces, so captureMouse asks nothing. ClipCursor confines the pointer
// (zwp_pointer_constraints_v1) to the rectangle on the surface under it,
// and positions reported are held inside it too, where a compositor lets a
// jump pass. A warp is not for clients to do: warpCursor is only remembered.
#pragma once

#include <memory>
#include <optional>

#include "platform/display/wayland/wayland_cursors.h"
#include "platform/display/wayland/wayland_globals.h"
#include "platform/display/wayland/wayland_host.h"
#include "platform/display/wayland/wayland_keyboard.h"

struct zwp_confined_pointer_v1;
struct zwp_text_input_v3;

namespace wayland {

class Seat final : public Waiter {
public:
    // On the compositor's first seat (interfaces.seat), which may be null:
    // a compositor without input devices; then nothing is reported.
    Seat(wl_display* display, const Interfaces& interfaces, Host& host);
    ~Seat() override;
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The seat's devices now (wl_seat_capability bits): a pointer or keyboard that came or went.
    void setCapabilities(std::uint32_t caps);

    void setCursor(display::Cursor c);
    void setCursorPicture(const display::Surface& picture, POINT hotspot);
    void clipCursor(const RECT* screen);  // screen device pixels; nullptr frees it
    void captureMouse(bool on);
    POINT cursorPos() const;  // the last the compositor told, screen device pixels
    void warpCursor(POINT screen);
    void setTextCaret(display::WindowId id, const RECT& caret);  // surface (device) pixels
    void setEnabled(display::WindowId id, bool enabled);
    // The window is about to be destroyed: nothing refers to its surface after.
    void forget(display::WindowId id);
    // The serial of the user's latest press (button or key), for the requests
    // that must show the compositor a user's action: a move, a pop-up's grab,
    // taking the clipboard. 0 before any.
    std::uint32_t inputSerial() const;

    void addWaits(std::vector<pollfd>& fds, int& timeoutMs) override;
    void serve(std::span<const pollfd> fds) override;

    static constexpr double kAxisPerNotch = 15.0;  // a wheel notch's distance, as compositors give it

private:
    static const wl_pointer_listener kPointerListener;
    static void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* s, wl_fixed_t x, wl_fixed_t y);
    static void Leave(void* data, wl_pointer*, std::uint32_t serial, wl_surface* s);
    static void Motion(void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void Button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
                       std::uint32_t state);
    static void Axis(void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis, wl_fixed_t value);
    static void Frame(void* data, wl_pointer*);
    static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void AxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete);
    static void AxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120);

    void releasePointer();
    void moved(double x, double y);
    display::Event pointerEvent(display::EventType type) const;  // at the pointer, on the window under it
    void wheelDone();
    void showCursor();
    void confine();
    void unconfine();
    void textInputFocus(display::WindowId id);
    void sendCaret();

    wl_seat* seat_;
    const Interfaces& interfaces_;
    Host& host_;
    wl_pointer* pointer_ = nullptr;
    std::unique_ptr<Keyboard> keyboard_;
    Cursors cursors_;
    // The pointer: the window under it, where, and the serial of its entry (for the cursor).
    display::WindowId over_ = 0;
    POINT at_{};  // screen device pixels
    std::uint32_t enterSerial_ = 0;
    std::uint32_t buttonSerial_ = 0;
    // The wheel within one frame of the pointer's: in 120ths of a notch.
    double axisDistance_ = 0;
    int axisDiscrete_ = 0;
    int axisValue120_ = 0;
    bool axisPending_ = false;
    int wheelRest_ = 0;  // less than a notch, kept for the next
    // ClipCursor's rectangle on the screen, and the constraint that holds it.
    std::optional<RECT> clip_;
    zwp_confined_pointer_v1* confined_ = nullptr;
    display::WindowId confinedTo_ = 0;
    // Text input for input methods: the window it serves and its caret.
    zwp_text_input_v3* textInput_ = nullptr;
    display::WindowId textWindow_ = 0;  // the surface the compositor entered, 0 when none
    std::optional<RECT> caret_;         // surface device pixels of textWindow_
    display::WindowId caretWindow_ = 0;
    std::vector<display::WindowId> disabled_;  // windows an input method composes nothing for
    std::string preeditCommit_;                // the text the input method committed, given at its done
};

}  // namespace wayland

// Where pixels go and input comes from. The window system owns one Display
// and talks to it only through this interface; it knows nothing of windows,
// only of desktop windows (one per top-level window of ours), their surfaces
// and raw input in screen pixels.
//
// What is sent, and what waits. A call that changes something on the desktop
// (a window, its pixels, the pointer, the clipboard we own) returns without
// waiting; the desktop has it no later than the driver's next pollEvent or
// waitEvent, so a burst of calls goes out together. Calls that wait:
// - waitEvent: for input, up to its timeout.
// - frameInsets: the first time for a window (and again once a window manager
//   has come or gone: FramingChanged), for the window manager to tell
//   its frame (two seconds at most, x11::kFrameExtentsWaitMs; one that lets them
//   pass is not waited for again);
// - clipboardText: for the program that owns the clipboard, each step of its
//   answer for a second and a half at most, the whole answer five seconds at
//   most (x11::Clipboard::kDeadlineMs); the user's Escape ends the wait at once,
//   with nothing pasted.
//   These two are not const: the X11 display runs its event loop while they
//   wait, and the Wayland display reads its connection while it waits for
//   the clipboard (it has no frames to ask for). Input and
//   window events that come meanwhile are queued in order, not lost, and
//   pollEvent hands them out afterwards; what the desktop asks of us
//   (exposures, the clipboard we own, the window manager's ping) is answered
//   at once.
// - desktopScale, rootHasProperty, the first cursorPos (later ones answer
//   where the pointer was last seen, at most a round trip ago), a cursor
//   shape or picture not shown before, and present while the desktop still
//   reads the last picture from shared memory (never the first present of
//   a window): a round trip, without the event loop: what comes meanwhile
//   stays unread until the next pollEvent.
// Nothing on the way of input (a press and its capture, a key, a repaint) waits.
// Everything else (the headless display throughout) answers from what the
// driver knows.
#pragma once

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace display {

using WindowId = std::uint64_t;  // 0 is no window

enum class EventType {
    MouseMove,     // x, y
    ButtonDown,    // x, y, button
    ButtonUp,      // x, y, button
    Wheel,         // x, y, wheelDelta (multiples of WHEEL_DELTA, positive away from the user)
    KeyDown,       // vk, repeat
    KeyUp,         // vk
    Text,          // text: UTF-8 typed by the user (after the keyboard layout)
    Close,         // window: the desktop asked to close it (the close box)
    Minimize,      // window: the desktop minimized it
    Restore,       // window: the desktop restored it
    FocusLost,     // window: the desktop took the keyboard focus away
    FocusGained,   // window
    Moved,         // window, x, y: the desktop moved it (screen position of its surface)
    Exposed,       // window: the desktop lost what was shown; present it again
    FrameChanged,  // window: the desktop's frame around it (frameInsets) became known or changed
    // window: the desktop began or stopped drawing frames (decoratesWindows):
    // its surface is to hold the client area only, or the whole window again
    FramingChanged,
    Destroyed,  // window: another client of the desktop destroyed it; it shows no more
};

// A desktop window's side: at least a pixel, and no more than any screen
// shows (a mistaken rectangle must not ask for gigabytes of surface).
inline int SurfaceSide(LONG from, LONG to)
{
    constexpr long long kMaxSide = 8192;
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, 1, kMaxSide));
}

enum class MouseButton { Left, Right, Middle };

// AltGr, the key that selects a layout's third or fifth level (@ and € on
// many), is a key of its own: drivers report it with this code, plain Alt keys
// as VK_MENU. The window system reports it to programs as the platform does
// (Ctrl and Alt both down) and lets its text through as characters.
inline constexpr int kAltGrKey = VK_RMENU;

struct Event {
    EventType type = EventType::MouseMove;
    WindowId window = 0;  // the desktop window it came through, 0 when not known
    int x = 0;            // screen pixels
    int y = 0;
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;
    int vk = 0;  // VK_ code
    bool repeat = false;
    std::string text;
    std::uint32_t timeMs = 0;  // milliseconds, for double-click timing
    // A key as the desktop names it, for a screen reader, which binds its
    // commands to these (0 where the driver cannot tell): the keysym, the
    // hardware key code, and the modifiers held before it (the X mask:
    // Shift 1, Lock 2, Control 4, Mod1 8, ...).
    std::uint32_t keysym = 0;
    std::uint32_t keycode = 0;
    std::uint32_t modifiers = 0;
};

enum class Cursor { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, No, Hand };

struct WindowDesc {
    RECT rect;           // screen pixels of the surface
    std::string title;   // UTF-8
    WindowId owner = 0;  // stays below this window
    bool popup = false;  // a transient pop-up (a dropped list): no frame, no taskbar entry
    bool topmost = false;
    // How the desktop frames it, where it draws the frames.
    bool dialog = false;  // a dialog; with an owner also modal, kept above the owner
    bool caption = true;  // a title bar
    bool closeBox = true;
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool resizable = false;  // the user may drag its edges; otherwise its size is fixed
};

class Display {
public:
    virtual ~Display() = default;

    // --- the screen ---
    virtual SIZE screenSize() const = 0;
    virtual RECT workArea() const = 0;  // screen pixels, without task bars and panels
    // The device scale the desktop asks for (its Xft.dpi, a Wayland output's
    // scale; see desktop_scale.h).
    virtual int desktopScale() const { return 1; }
    // The device scale the window system draws at, told once before any
    // window is made (ScaledDisplay does): a desktop that counts in logical
    // units (Wayland) shows each surface at its size over it.
    virtual void useScale(int deviceScale) {}
    // Whether the desktop's root window carries the property `name`, as a
    // desktop service announces itself (the accessibility bus does so);
    // nullopt when this display cannot tell.
    virtual std::optional<bool> rootHasProperty(const std::string& name) const { return std::nullopt; }

    // True when the desktop draws frames and captions itself: then a surface
    // holds the client area only, and frameInsets tells how far the desktop's
    // frame reaches beyond it. False: the surface is the whole window and the
    // window system draws its own non-client area.
    virtual bool decoratesWindows() const = 0;
    virtual RECT frameInsets(WindowId) { return RECT{}; }  // may wait: see the top

    // --- desktop windows ---
    virtual WindowId createWindow(const WindowDesc& desc) = 0;
    virtual void destroyWindow(WindowId id) = 0;
    virtual void setWindowRect(WindowId id, const RECT& rect) = 0;  // resizes the surface (contents undefined)
    virtual void showWindow(WindowId id, bool show) = 0;
    virtual void raiseWindow(WindowId id) = 0;  // to the top, and give it the desktop's keyboard focus
    virtual void setTitle(WindowId id, const std::string& title) = 0;
    virtual void setIcon(WindowId id, const Surface& icon) = 0;
    virtual void setMinimized(WindowId id, bool minimized) = 0;
    // What the desktop itself must know of a disabled window: an input method
    // composes no text for it. Its input is still reported, since the window
    // system alone decides who takes input and where a disabled owner's focus goes.
    virtual void setEnabled(WindowId id, bool enabled) {}
    // A caption drag of the window system's own frame, at a press just
    // reported: true when the desktop moves the window itself, following the
    // pointer (on Wayland only the compositor can). False: the caller moves it.
    virtual bool beginDesktopMove(WindowId id) { return false; }
    virtual Surface& surface(WindowId id) = 0;
    // Show what changed: `dirty` in surface pixels. A driver may send only
    // the pixels that differ from what the desktop shows. The desktop's own
    // loss of a window's pixels comes as Exposed, presented once what is pending has painted.
    virtual void present(WindowId id, const std::vector<RECT>& dirty) = 0;
    // Whether a present has put the window's pixels on the desktop since it
    // was last shown (not while a shown window waits for the desktop to expose it).
    virtual bool pixelsShown(WindowId id) const { return true; }
    // Sends what has been asked so far on its way to the desktop; never
    // waits. False when the desktop is slow to read: the rest goes at the next wait.
    virtual bool flush() { return true; }

    // --- pointer ---
    virtual void setCursor(Cursor c) = 0;
    // A pointer picture of the program's own (a cursor from its resources),
    // its pixels carrying their opacity in the top byte; `hotspot` is the
    // pixel that points. A display without such cursors shows the arrow.
    virtual void setCursorPicture(const Surface& picture, POINT hotspot) { setCursor(Cursor::Arrow); }
    virtual void clipCursor(const RECT* screen) = 0;  // nullptr frees the pointer
    virtual void captureMouse(bool on) = 0;           // input keeps flowing while outside our windows
    virtual POINT cursorPos() const = 0;
    virtual void warpCursor(POINT screen) = 0;

    // --- input ---
    virtual std::optional<Event> pollEvent() = 0;  // never blocks
    // Blocks until an event is pending or timeoutMs passes (-1: no limit).
    // Returns false when no event can ever come (a headless display with
    // nothing scripted): the caller must not wait again.
    virtual bool waitEvent(int timeoutMs) = 0;
    // The same wait, which may also end when one of `also` is ready (another
    // source of events on the program's thread, such as the accessibility
    // bus), with their revents filled in. This version, for a driver that
    // cannot watch descriptors, waits on `also` for one short slice and then
    // looks for input without waiting: input waits a slice at most while
    // `also` is served at once. A driver whose wait is a poll() of its own
    // connection watches them in that poll() instead.
    virtual bool waitEvent(int timeoutMs, std::vector<pollfd>& also)
    {
        constexpr int kSliceMs = 10;
        if (also.empty()) return waitEvent(timeoutMs);
        if (poll(also.data(), also.size(), timeoutMs < 0 ? kSliceMs : std::min(kSliceMs, timeoutMs)) > 0) return true;
        return waitEvent(0);
    }
    virtual std::uint32_t nowMs() const = 0;
    // Where text is being typed (a caret, surface pixels): an input method
    // puts its candidate window there.
    virtual void setTextCaret(WindowId, const RECT& caret) {}

    // --- clipboard (UTF-8 text) ---
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;  // may wait: see the top
};

}  // namespace display

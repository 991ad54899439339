// Starting and stopping the window system on a display, and the hooks that
// tests use to watch it. Not part of the original API.
#pragma once

#include <poll.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display.h"
#include "platform/wintypes.h"

namespace user {

// Takes the display; registers the system window classes (controls, dialog).
void Initialize(std::unique_ptr<display::Display> display);
// Destroys every window left, then releases the display.
void Shutdown();
bool IsInitialized();
display::Display& CurrentDisplay();

// Dispatches every pending message (input, posted, paint) until none is
// left, without waiting. Returns false once WM_QUIT was seen.
bool PumpMessages();

// The desktop window that shows a top-level window; 0 for a child or an
// unknown handle.
display::WindowId DesktopWindowOf(HWND top);

// For leak checks: the windows alive, and the drawing objects alive that
// their maker must free (pens, brushes, fonts, device contexts, icons; not
// the stock objects).
std::size_t WindowCount();
std::size_t GdiObjectCount();

// Another source of events on the program's one thread (the accessibility
// bus). Before each wait for input it adds the descriptors it wants watched
// and returns how long the wait may last at most (-1: no limit); after the
// wait, whatever ended it, it does its work. Its work may send messages but
// must not wait for them.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual int prepare(std::vector<pollfd>& fds) = 0;
    virtual void dispatch(std::vector<pollfd>& fds) = 0;
};
void SetEventSource(EventSource* source);  // nullptr removes it; Shutdown too

// Hears every key before the window system routes it (a screen reader's
// key listeners): a key it consumes, and the text that key types, reach no
// window. It may send messages but must not destroy windows.
class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual bool consumes(const display::Event& key) = 0;  // a KeyDown or KeyUp
};
void SetKeyListener(KeyListener* listener);  // nullptr removes it; Shutdown too

// Queues a press and release of the left button at a screen point, routed
// as the display's own when input is next taken (an assistive technology's
// click). It never makes a double-click.
void ClickAt(POINT screen);

// Called before every window procedure call with the message it receives.
using MessageHook = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
void SetMessageHook(MessageHook hook);  // an empty hook removes it

}  // namespace user

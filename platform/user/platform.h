// Starting and stopping the window system on a display, and the hooks that
// tests use to watch it. Not part of the original API.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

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

// Called before every window procedure call with the message it receives.
using MessageHook = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
void SetMessageHook(MessageHook hook);  // an empty hook removes it

}  // namespace user

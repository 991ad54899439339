// How a layer above the window system (the accessibility layer) hears what
// happens to windows, without the window system knowing who listens. The
// observer is told at the moment each message happens, so it hears the
// changes in the order of the messages. It must not destroy windows while it
// is told; it may read them (GetWindowText, SendMessage with a query).
#pragma once

#include "platform/wintypes.h"

namespace user {

enum class WindowChange {
    Created,      // after WM_CREATE succeeded
    Destroyed,    // before WM_DESTROY, while it and its children exist; they go unannounced
    Shown,        // WS_VISIBLE set
    Hidden,       // WS_VISIBLE cleared
    Focused,      // after WM_SETFOCUS; `other` lost the focus (either may be null)
    Activated,    // before WM_ACTIVATE; `other` was the active window (either may be null)
    TextChanged,  // the window text, or a list's rows (item -1) or one row's words (item >= 0: drawn, maybe changed)
    SelectionChanged,  // a list's selected row (item, -1 for none), or an edit's caret or selection
    StateChanged,      // enabled, checked or dropped
};

struct WindowEvent {
    WindowChange change = WindowChange::Created;
    HWND hwnd = nullptr;
    HWND other = nullptr;
    int item = -1;
};

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void windowChanged(const WindowEvent& event) = 0;
};

// One observer at a time; nullptr removes it. Shutdown removes it too.
void SetWindowObserver(WindowObserver* observer);

// For the window system's own parts and controls: tells the observer, if any.
void NotifyObserver(WindowChange change, HWND hwnd, HWND other = nullptr, int item = -1);

}  // namespace user

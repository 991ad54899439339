// The window objects of the window system and the tree they form. Handles
// are never reused, so a stale handle finds nothing instead of a stranger.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/gdi/region.h"
#include "platform/user/window_class.h"
#include "platform/wintypes.h"

namespace user {

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    Window* parent = nullptr;       // nullptr for a top-level window
    HWND owner = nullptr;           // a top-level window's owner
    std::vector<Window*> children;  // z-order, topmost first
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;    // in the parent's client pixels; screen pixels for a top-level
    RECT client;  // the client area, relative to the window's top-left corner
    std::string text;
    const char* realClass = nullptr;  // the standard control it is (RealGetWindowClass)
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<std::byte> extra;  // cbWndExtra
    std::map<std::string, void*> props;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;

    // painting
    gdi::Region update;  // client pixels
    bool erase = false;
    bool frameDirty = false;
    bool internalPaint = false;
    bool paintedSinceDispatch = false;
    bool redrawOff = false;  // WM_SETREDRAW FALSE took WS_VISIBLE away

    // top-level windows
    display::WindowId desktop = 0;
    std::vector<RECT> dirty;  // surface (device) pixels drawn since the last present
    RECT restoredRect;        // the rectangle to restore a minimized window to
    RECT desktopFrame{};      // the desktop's frame counted in rect (where the desktop draws frames)
    // The display drew the frames of top-level windows when this one last
    // heard of it (at its making, then at each FramingChanged).
    bool desktopDecorated = false;
    bool captionActive = false;
    bool closeBoxPushed = false;

    bool destroying = false;

    bool isChild() const { return (style & WS_CHILD) && parent; }
    bool isDialogClass() const;
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

Window* Find(HWND hwnd);
Window& NewWindow();
void FreeWindow(Window* w);  // unlinks it from the tree and deletes it
void FreeAllWindows();

// Top-level windows in z-order, topmost first.
std::vector<Window*>& TopLevels();
Window* TopLevelOf(Window* w);
bool IsAncestor(const Window* ancestor, const Window* w);  // true for w itself
bool IsVisibleDeep(const Window* w);                       // it and every ancestor shown
bool IsEnabledDeep(const Window* w);                       // it and every ancestor enabled

// Geometry in screen pixels.
RECT WindowScreenRect(const Window* w);
RECT ClientScreenRect(const Window* w);
POINT ClientOrigin(const Window* w);
// The screen position of pixel (0,0) of a top-level window's surface.
POINT SurfaceOrigin(const Window* top);

// Which standard control a window is, whatever class it was made with (a
// superclass of one): told by the control's procedure as the window is made.
void SetRealClass(HWND hwnd, const char* name);

// The desktop window: the screen, parent of no one, not in the tree.
HWND DesktopHandle();

}  // namespace user

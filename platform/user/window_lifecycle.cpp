// Creating and destroying windows, with the messages of each in the
// original order.
#include <algorithm>

#include "platform/user/controls/window_scroll_bars.h"
#include "platform/user/desktop_window.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/timers.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_pos.h"

namespace user {
namespace {

constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;
int g_cascade = 0;

RECT InitialRect(DWORD style, int x, int y, int w, int h)
{
    const bool child = style & WS_CHILD;
    if (x == CW_USEDEFAULT) {
        // y is replaced along with x, so a y given beside CW_USEDEFAULT is ignored. The corners
        // run 32, 56 and so on to 200 (32 + 24 * 7), then begin again at 32.
        x = y = child ? 0 : 32 + 24 * (g_cascade++ % 8);  // cascade new top-level windows
    }
    if (w == CW_USEDEFAULT) {
        // The width alone decides: with CW_USEDEFAULT there, the given height is ignored too.
        w = child ? 0 : kDefaultWidth;
        h = child ? 0 : kDefaultHeight;
    }
    const SIZE size = HeldToPlatformLimit(!child, w, h);
    return RECT{x, y, x + size.cx, y + size.cy};
}

// WM_DESTROY goes to the parent before its children. The children are listed by handle, and only
// after the parent has handled the message, because any handler may destroy windows and leave a
// kept pointer dangling.
void SendDestroy(HWND h)
{
    Deliver(h, WM_DESTROY, 0, 0);
    Window* w = Find(h);
    if (!w) return;
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND k : kids)
        if (Find(k)) SendDestroy(k);
}

// Runs the other way from SendDestroy: children get WM_NCDESTROY and are freed first, so that a
// parent still exists while its children go.
void SendNcDestroyAndFree(HWND h)
{
    Window* w = Find(h);
    if (!w) return;
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND k : kids) SendNcDestroyAndFree(k);
    Deliver(h, WM_NCDESTROY, 0, 0);
    if (!(w = Find(h))) return;
    KillTimersOf(h);
    scrollbars::Forget(h);
    ForgetQueuedFor(h);
    // Only windows without a parent were given a desktop window by CreateWindowEx, so only they
    // have one to give back.
    if (!w->parent) {
        ForgetContextsOf(w);
        DestroyDesktopWindow(w);
    }
    FreeWindow(w);
}

// The whole subtree is marked before the first WM_DESTROY, so a handler that calls DestroyWindow
// on any of these windows gets FALSE instead of starting a second teardown.
void MarkDestroying(Window* w)
{
    w->destroying = true;
    for (Window* c : w->children) MarkDestroying(c);
}

}  // namespace

void ResetLifecycle() { g_cascade = 0; }

}  // namespace user

using user::Find;
using user::Window;

// Each message sent from here may destroy the new window, so it is looked up again by handle after
// each, and null is returned once it is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int w, int h,
                    HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param)
{
    auto cls = user::FindClass(className);
    if (!cls || !user::DisplayIfAny()) return nullptr;
    Window* parentWindow = nullptr;
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        parentWindow = Find(parent);
        if (!parentWindow) return nullptr;  // a child needs a parent
    } else if (parent && parent != user::DesktopHandle()) {
        Window* o = Find(parent);
        if (!o) return nullptr;
        owner = user::TopLevelOf(o)->handle;  // the owner is always a top-level window
    }
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows always have a caption

    Window& win = user::NewWindow();
    HWND hwnd = win.handle;
    win.cls = cls;
    win.proc = cls->proc;
    win.instance = inst;
    win.parent = parentWindow;
    win.owner = owner;
    // WS_VISIBLE is held back so that the ShowWindow at the end finds a hidden window and runs the
    // full showing sequence.
    win.style = style & ~WS_VISIBLE;
    win.exStyle = exStyle;
    win.rect = user::InitialRect(style, x, y, w, h);
    win.id = parentWindow ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
    win.extra.resize(static_cast<std::size_t>(cls->wndExtra));
    // Asked first of all, before WM_NCCREATE, as the original does.
    if (user::TracksSize(style)) {
        const SIZE s = user::ClampToTrackSize(user::AskMinMaxInfo(hwnd, style), SIZE{win.width(), win.height()});
        win.rect.right = win.rect.left + s.cx;
        win.rect.bottom = win.rect.top + s.cy;
    }
    if (parentWindow) {
        parentWindow->children.push_back(&win);  // a new child goes below its siblings: z-order is creation order
    } else {
        user::TopLevels().insert(user::TopLevels().begin(), &win);
        win.desktopDecorated = user::Decorated();
        user::CreateDesktopWindow(&win);
        if (user::DesktopFrames(&win)) user::FitToDesktopFrame(&win);
    }

    // Filled in after the size limits and the desktop frame were applied, so handlers see the
    // final rectangle. Its style still has WS_VISIBLE, though the window's own style does not yet.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = win.rect.left;
    cs.y = win.rect.top;
    cs.cx = win.width();
    cs.cy = win.height();
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A zero answer here, or -1 from WM_CREATE below, cancels the creation, and the half-made
    // window goes through the ordinary teardown.
    if (!user::Deliver(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!Find(hwnd)) return nullptr;
    user::RecalcClient(Find(hwnd));
    if (Window* me = Find(hwnd); me && !me->parent) user::SyncDesktopRect(me);
    if (!Find(hwnd) || user::Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* me = Find(hwnd);
    if (!me) return nullptr;
    const RECT c = me->client;
    // The client size, not the window's: 400 by 300 is packed as 0x012C0190, the width in the low
    // word.
    user::Deliver(hwnd, WM_SIZE, SIZE_RESTORED,
                  MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    if (!(me = Find(hwnd))) return nullptr;
    // The client area's corner: a window at 100 with its client area 4 further in reports 104.
    user::Deliver(hwnd, WM_MOVE, 0,
                  MAKELPARAM(static_cast<WORD>(me->rect.left + me->client.left),
                             static_cast<WORD>(me->rect.top + me->client.top)));
    if (!Find(hwnd)) return nullptr;
    user::NotifyObserver(user::WindowChange::Created, hwnd);
    if (Find(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menuOrId, HINSTANCE inst, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, w, h, parent, menuOrId, inst, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->destroying) return FALSE;
    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are gathered before any window is destroyed, since the nested calls can change the
    // list being walked.
    for (Window* t : user::TopLevels())
        if (t->owner == hwnd && t != w) owned.push_back(t->handle);
    for (HWND o : owned) DestroyWindow(o);
    if (!(w = Find(hwnd)) || w->destroying) return FALSE;
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = Find(hwnd)) || w->destroying) return FALSE;
    user::LeaveWindow(w);
    if (!(w = Find(hwnd))) return FALSE;
    user::NotifyObserver(user::WindowChange::Destroyed, hwnd);
    if (!(w = Find(hwnd)) || w->destroying) return FALSE;
    // Marked only after hiding, LeaveWindow and the observer, each of which can run other code;
    // until here such code could itself destroy the window, hence the checks after each step.
    user::MarkDestroying(w);
    user::SendDestroy(hwnd);
    user::SendNcDestroyAndFree(hwnd);
    // A pointer confined by a program with no window left would stay trapped.
    if (user::TopLevels().empty()) ClipCursor(nullptr);
    return TRUE;
}

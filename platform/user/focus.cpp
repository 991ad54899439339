// Focus, activation and capture.
#include "platform/user/focus.h"

#include "platform/user/message_queue.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window_observer.h"

namespace user {
namespace {

HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;

// An owned window to take over when the active one goes: its owner if that
// can take input, else the topmost visible enabled top-level window.
Window* Successor(const Window* leaving)
{
    Window* owner = Find(leaving->owner);
    if (owner && owner != leaving && IsVisibleDeep(owner) && !(owner->style & WS_DISABLED)) return owner;
    for (Window* t : TopLevels())
        if (t != leaving && !t->destroying && IsVisibleDeep(t) && !(t->style & WS_DISABLED) && !IsPopupWindow(t))
            return t;
    return nullptr;
}

// What takes input in place of a disabled owner: the enabled, visible, owned
// non-pop-up window; where that is itself disabled, the one it owns in turn.
Window* ModalWindowOf(const Window* owner)
{
    Window* deeper = nullptr;
    for (Window* t : TopLevels()) {
        if (t->owner != owner->handle || t->destroying || !IsVisibleDeep(t) || IsPopupWindow(t)) continue;
        if (!(t->style & WS_DISABLED)) return t;
        if (!deeper) deeper = ModalWindowOf(t);
    }
    return deeper;
}

void Deactivate(Window* old, HWND next)
{
    Deliver(old->handle, WM_NCACTIVATE, FALSE, 0);
    Deliver(old->handle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old->handle) ? 1 : 0),
            reinterpret_cast<LPARAM>(next));
}

}  // namespace

bool IsPopupWindow(const Window* w)
{
    return !w->parent && (w->style & WS_POPUP) && w->owner && (w->exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
}

void Activate(Window* top, UINT how)
{
    HWND next = top ? top->handle : nullptr;
    if (next == g_active) return;
    HWND previous = g_active;
    g_active = next;
    if (Window* old = Find(previous)) Deactivate(old, next);
    if (!top || !Find(next)) {
        NotifyObserver(WindowChange::Activated, nullptr, Find(previous) ? previous : nullptr);
        if (g_focus) SetFocus(nullptr);
        return;
    }
    BringWindowToTop(next);  // which raises its desktop window too
    Deliver(next, WM_NCACTIVATE, TRUE, 0);
    // heard before WM_ACTIVATE, which may move the focus into the window
    if (g_active == next && Find(next))
        NotifyObserver(WindowChange::Activated, next, Find(previous) ? previous : nullptr);
    if (!Find(next)) return;
    Deliver(next, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(next) ? 1 : 0), reinterpret_cast<LPARAM>(previous));
    // The focus belongs to the active window; what the window did not claim is lost.
    Window* focus = Find(g_focus);
    if (g_active == next && focus && TopLevelOf(focus) != Find(next)) SetFocus(nullptr);
}

void ActivateModalOf(const Window* owner)
{
    Window* modal = ModalWindowOf(owner);
    if (!modal) return;
    if (g_active == modal->handle) BringWindowToTop(modal->handle);  // the desktop put the owner over it
    else Activate(modal, WA_ACTIVE);
}

void LeaveWindow(Window* w)
{
    if (Window* c = Find(g_capture); c && IsAncestor(w, c)) ReleaseCapture();
    if (Window* f = Find(g_focus); f && IsAncestor(w, f))
        SetFocus(w->parent && !w->parent->destroying ? w->parent->handle : nullptr);
    if (g_active == w->handle) {
        Window* next = Successor(w);
        if (next) Activate(next, WA_ACTIVE);
        else if (g_active == w->handle) Activate(nullptr, WA_INACTIVE);
    }
}

void ResetFocus() { g_focus = g_active = g_capture = nullptr; }

}  // namespace user

using user::Find;
using user::Window;

HWND SetFocus(HWND hwnd)
{
    Window* w = hwnd ? Find(hwnd) : nullptr;
    if (hwnd && (!w || w->destroying)) return nullptr;
    HWND old = user::g_focus;
    if (old == hwnd) return old;
    if (w) {
        if (!user::IsEnabledDeep(user::TopLevelOf(w))) return nullptr;  // a disabled window takes no input
        Window* top = user::TopLevelOf(w);
        if (user::g_active != top->handle && !user::IsPopupWindow(top)) {
            user::Activate(top, WA_ACTIVE);
            if (!Find(hwnd)) return nullptr;
            if (user::g_focus == hwnd) return old;
            old = user::g_focus;
        }
    }
    // The new focus holds before the loser hears of it, so that a loser that
    // hides itself in WM_KILLFOCUS does not move the focus again.
    user::g_focus = hwnd;
    if (old && Find(old)) user::Deliver(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && user::g_focus == hwnd && Find(hwnd)) user::Deliver(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (user::g_focus == hwnd) user::NotifyObserver(user::WindowChange::Focused, hwnd, Find(old) ? old : nullptr);
    return Find(old) ? old : nullptr;
}

HWND GetFocus() { return Find(user::g_focus) ? user::g_focus : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    HWND old = user::g_active;
    user::Activate(user::TopLevelOf(w), WA_ACTIVE);
    return Find(old) ? old : nullptr;
}

HWND GetActiveWindow() { return Find(user::g_active) ? user::g_active : nullptr; }

BOOL SetForegroundWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    user::Activate(user::TopLevelOf(w), WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hwnd)
{
    Window* w = Find(hwnd);
    HWND old = user::g_capture;
    if (!w) return Find(old) ? old : nullptr;
    user::g_capture = hwnd;
    if (display::Display* d = user::DisplayIfAny()) d->captureMouse(true);
    if (old && old != hwnd && Find(old)) user::Deliver(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return Find(old) ? old : nullptr;
}

HWND GetCapture() { return Find(user::g_capture) ? user::g_capture : nullptr; }

BOOL ReleaseCapture()
{
    HWND old = user::g_capture;
    user::g_capture = nullptr;
    if (display::Display* d = user::DisplayIfAny()) d->captureMouse(false);
    if (old && Find(old)) user::Deliver(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

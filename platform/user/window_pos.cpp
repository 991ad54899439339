// SetWindowPos and what is built on it.
#include "platform/user/window_pos.h"

#include <algorithm>

#include "platform/user/desktop_window.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window_observer.h"

namespace user {
namespace {

// The extended style counts only for windows without a parent; on a child it changes no stacking.
bool IsTopmost(const Window* w) { return !w->parent && (w->exStyle & WS_EX_TOPMOST); }

// Owned windows stay above their owner.
void LiftOwned(std::vector<Window*>& list, Window* owner)
{
    // Collected first, because the erasing and inserting below would upset a walk over the same
    // list. Each owned window goes directly before the owner, so owned A and B end as A, B, owner
    // and keep their order; the recursion then does the same for windows that they own.
    std::vector<Window*> owned;
    for (Window* t : list)
        if (t != owner && t->owner == owner->handle) owned.push_back(t);
    for (Window* o : owned) {
        list.erase(std::find(list.begin(), list.end(), o));
        list.insert(std::find(list.begin(), list.end(), owner), o);
        LiftOwned(list, o);
    }
}

void Restack(Window* w, HWND after)
{
    auto& list = w->parent ? w->parent->children : TopLevels();
    // Taken out before a place is looked for, so that the positions found below are those of the
    // other windows.
    list.erase(std::find(list.begin(), list.end(), w));
    // The topmost bit is settled before the place is chosen, because IsTopmost reads it below.
    if (after == HWND_TOPMOST && !w->parent) w->exStyle |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST && !w->parent) w->exStyle &= ~WS_EX_TOPMOST;
    // The front of the list is the top of the stack. This place stands when `after` names no
    // window of the list.
    auto at = list.begin();
    if (after == HWND_BOTTOM) {
        at = list.end();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        // An ordinary window goes below the topmost ones: with T1, T2, A, B in the list it is put
        // at index 2, before A. Siblings of a child never count as topmost, so a child goes to the
        // front.
        if (!IsTopmost(w)) at = std::find_if(list.begin(), list.end(), [](Window* t) { return !IsTopmost(t); });
    } else if (Window* a = Find(after); a && std::find(list.begin(), list.end(), a) != list.end()) {
        // `after` is the window that will be directly above, so the place is one past it.
        at = std::find(list.begin(), list.end(), a) + 1;
    }
    list.insert(at, w);
    if (!w->parent) LiftOwned(list, w);
}

// In the parent's client coordinates, the same ones a child's rect uses. The window must have a
// parent.
RECT ParentClientBounds(const Window* w)
{
    return RECT{0, 0, w->parent->client.right - w->parent->client.left,
                w->parent->client.bottom - w->parent->client.top};
}

}  // namespace

void RecalcClient(Window* w)
{
    RECT r = w->rect;
    Deliver(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if (!(w = Find(w->handle))) return;
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    // Kept relative to the window's corner, so a plain move leaves it valid. A window at 100,100
    // whose answer begins at 104,123 gets a client area starting at 4,23.
    w->client = RECT{r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
}

// For example, -5 becomes 0 in either case, while 10000 becomes 8192 for a top-level window and
// stays 10000 for a child.
SIZE HeldToPlatformLimit(bool topLevel, int cx, int cy)
{
    cx = std::max(0, cx);
    cy = std::max(0, cy);
    if (!topLevel) return SIZE{cx, cy};
    return SIZE{std::min(cx, kMaxTopLevelSide), std::min(cy, kMaxTopLevelSide)};
}

void MovedByDesktop(Window* top, POINT surfaceTopLeft)
{
    RECT now = SurfaceRect(top);
    const int dx = surfaceTopLeft.x - now.left, dy = surfaceTopLeft.y - now.top;
    // No difference means the window is already where the display says, as after a move made from
    // this side, and no message is sent.
    if (!dx && !dy) return;
    OffsetRect(&top->rect, dx, dy);
    // Only the CHANGED message is sent, since the move has already happened and the window can no
    // longer alter it. The display isn't told either, for the same reason.
    WINDOWPOS wp{top->handle,
                 nullptr,
                 top->rect.left,
                 top->rect.top,
                 top->width(),
                 top->height(),
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE};
    Deliver(top->handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

void FrameChangedByDesktop(Window* top)
{
    // The refit comes first in the test, so it is done for a minimized window too; only the client
    // area and the message are left out, and Restore recomputes the client area.
    if (!RefitToDesktopFrame(top) || (top->style & WS_MINIMIZE)) return;
    const HWND h = top->handle;
    RecalcClient(top);
    if (!(top = Find(h))) return;
    WINDOWPOS wp{h, nullptr, top->rect.left, top->rect.top, top->width(), top->height(), SWP_NOZORDER | SWP_NOACTIVATE};
    Deliver(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

void FramingChangedByDesktop(Window* top)
{
    // Back as it was before this was heard (a window manager replaced): only
    // the new one's frame to follow.
    if (top->desktopDecorated == Decorated()) return FrameChangedByDesktop(top);
    if (top->style & WS_MINIMIZE) return;  // an icon keeps the frame it had: its restored rectangle is in it
    const HWND h = top->handle;
    // Taken before anything changes: this is the part that must stay in place on the screen while
    // the frame around it is exchanged.
    const RECT inside = ClientScreenRect(top);
    top->desktopDecorated = Decorated();
    if (DesktopFrames(top)) {
        FitToDesktopFrame(top);
    } else {
        RECT r = inside;
        // Grows the inside outward by the window's own frame. FALSE stands for no menu bar.
        AdjustWindowRectEx(&r, top->style, FALSE, top->exStyle);
        top->rect = r;
        top->desktopFrame = RECT{};
    }
    RecalcClient(top);
    if (!(top = Find(h))) return;
    SyncDesktopRect(top);
    InvalidateAll(top);
    // Without a window manager the keyboard stays where it was only if we say so.
    if (!Decorated() && GetActiveWindow() == h) DisplayIfAny()->raiseWindow(top->desktop);
    WINDOWPOS wp{h,
                 nullptr,
                 top->rect.left,
                 top->rect.top,
                 top->width(),
                 top->height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED};
    Deliver(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

// Does nothing for a child or for a window that is already minimized; a second pass would save the
// icon's tile as the rectangle to restore.
void Minimize(Window* top)
{
    if (top->parent || (top->style & WS_MINIMIZE)) return;
    HWND h = top->handle;
    top->restoredRect = top->rect;
    RECT tile = NextTileRect(top);
    top->style |= WS_MINIMIZE;
    top->rect = tile;
    // The client area covers the whole tile, as an icon has no frame of its own. WM_NCCALCSIZE
    // isn't asked.
    top->client = RECT{0, 0, tile.right - tile.left, tile.bottom - tile.top};
    SyncDesktopRect(top);
    if (display::Display* d = DisplayIfAny(); d && top->desktop) d->setMinimized(top->desktop, true);
    if (HWND f = GetFocus(); f && IsAncestor(top, Find(f))) SetFocus(nullptr);
    InvalidateAll(top);
    Deliver(h, WM_SIZE, SIZE_MINIMIZED,
            MAKELPARAM(static_cast<WORD>(top->client.right), static_cast<WORD>(top->client.bottom)));
}

// Undoes Minimize using the rectangle saved there. A window that isn't minimized is left alone, so
// ShowWindow can call this for any window.
void Restore(Window* top)
{
    if (!(top->style & WS_MINIMIZE)) return;
    HWND h = top->handle;
    top->style &= ~WS_MINIMIZE;
    top->rect = top->restoredRect;
    RecalcClient(top);
    if (!(top = Find(h))) return;
    if (display::Display* d = DisplayIfAny(); d && top->desktop) d->setMinimized(top->desktop, false);
    SyncDesktopRect(top);
    InvalidateAll(top);
    Deliver(h, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(static_cast<WORD>(top->client.right - top->client.left),
                       static_cast<WORD>(top->client.bottom - top->client.top)));
    // The framing changed while it was an icon: framed as it is now.
    if ((top = Find(h)) && top->desktopDecorated != Decorated()) FramingChangedByDesktop(top);
}

}  // namespace user

namespace user {

// A child or popup is asked only if it has a sizing frame; a window that is neither is asked
// whatever its frame.
bool TracksSize(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

MINMAXINFO AskMinMaxInfo(HWND hwnd, DWORD style)
{
    const int border = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
    MINMAXINFO mmi;
    // A maximized window hangs its borders over the screen's edges: with a border of 4 on a 1920
    // by 1080 screen the size is 1928 by 1088, placed at -4,-4.
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * border, GetSystemMetrics(SM_CYSCREEN) + 2 * border};
    mmi.ptMaxPosition = POINT{-border, -border};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // The handler edits the structure in place; the value it returns is ignored.
    Deliver(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

SIZE ClampToTrackSize(const MINMAXINFO& mmi, SIZE size)
{
    // The minimum wins over a smaller maximum: with limits 112 and 50, a size of 200 becomes 112.
    const auto clamp = [](LONG v, LONG lo, LONG hi) { return std::max(lo, std::min(v, std::max(lo, hi))); };
    return SIZE{clamp(size.cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x),
                clamp(size.cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y)};
}

}  // namespace user

using user::Find;
using user::Window;

// The one path by which moving, sizing, stacking, showing and hiding are applied; MoveWindow,
// BringWindowToTop, ShowWindow and DestroyWindow go through it. Messages go out before and after
// the change, and the window is looked up again after each step that can run its code.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (w->style & WS_MINIMIZE) flags |= SWP_NOSIZE;  // an icon keeps its size
    const SIZE asked = user::HeldToPlatformLimit(!w->parent, cx, cy);
    WINDOWPOS wp{hwnd, insertAfter, x, y, asked.cx, asked.cy, flags};
    // A side that isn't to change carries the present value instead of the caller's placeholder
    // zeros, so the handler sees true numbers and the code below needs no special case.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->width();
        wp.cy = w->height();
    }
    user::Deliver(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hwnd))) return FALSE;
    // From here on the handler's flags and numbers count, not the caller's.
    flags = wp.flags;
    const SIZE held = user::HeldToPlatformLimit(!w->parent, wp.cx, wp.cy);  // whatever the window asked for instead
    wp.cx = held.cx;
    wp.cy = held.cy;

    const bool wasVisible = w->style & WS_VISIBLE;
    const RECT oldRect = w->rect;
    const RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    // Measured before w->rect is replaced, since width() and height() must still give the old
    // size.
    const bool sized = (newRect.right - newRect.left) != w->width() || (newRect.bottom - newRect.top) != w->height();
    w->rect = newRect;
    // A move alone skips this, because the client area is kept relative to the window.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        user::RecalcClient(w);
        if (!(w = Find(hwnd))) return FALSE;
    }
    const bool restacked = !(flags & SWP_NOZORDER);
    if (restacked) user::Restack(w, wp.hwndInsertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    // Runs after the showing flag, so hiding wins when both are given.
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool visible = w->style & WS_VISIBLE;

    display::Display* d = user::DisplayIfAny();
    if (!w->parent && d && w->desktop) {
        if (moved || sized) user::SyncDesktopRect(w);
        if (restacked && visible) d->raiseWindow(w->desktop);
        if (visible != wasVisible) d->showWindow(w->desktop, visible);
    }
    // Top-level windows have surfaces of their own: stacking them repaints nothing.
    const bool changed =
        moved || sized || (restacked && w->parent) || visible != wasVisible || (flags & SWP_FRAMECHANGED);
    if (changed && !(flags & SWP_NOREDRAW)) {
        if (w->parent && wasVisible) {
            // The place the child is leaving must be repainted by the parent, cut to what the
            // parent can show.
            RECT old = gdi::Intersect(oldRect, user::ParentClientBounds(w));
            user::Invalidate(w->parent, &old, true, user::ChildReach::Unclipped);
        }
        // Our windows keep no copy of their pixels (and a top-level window's
        // surface is undefined once moved): the window repaints whole.
        if (visible) user::InvalidateAll(w);
    }
    if (visible != wasVisible)
        user::NotifyObserver(visible ? user::WindowChange::Shown : user::WindowChange::Hidden, hwnd);
    if (!(w = Find(hwnd))) return TRUE;
    WINDOWPOS done = wp;
    // The flags report what really happened: a call that asked for a move to the present position
    // arrives with SWP_NOMOVE added.
    if (!moved) done.flags |= SWP_NOMOVE;
    if (!sized) done.flags |= SWP_NOSIZE;
    user::Deliver(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = true;
    bool activate = false;
    switch (cmd) {
    case SW_HIDE: show = false; break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    // Leaves `show` true, so a hidden window that is minimized also becomes visible, but it isn't
    // activated.
    case SW_SHOWMINNOACTIVE: user::Minimize(w); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        user::Restore(w);
        activate = true;
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: break;
    default: activate = true; break;  // SW_SHOW, SW_SHOWMAXIMIZED
    }
    if (!(w = Find(hwnd))) return wasVisible;
    // Sent only when the visibility really changes, and before the style bit does, so the handler
    // still sees the old state.
    if (show != static_cast<bool>(wasVisible)) {
        user::Deliver(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!Find(hwnd)) return wasVisible;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        if (!(w = Find(hwnd))) return wasVisible;
        if (!show) user::LeaveWindow(w);
    }
    if (show && activate && !w->parent && !user::IsPopupWindow(w) && !(w->style & WS_DISABLED))
        user::Activate(w, WA_ACTIVE);
    return wasVisible;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // The two being unequal means there is nothing to do: enabling (true) a window that wasn't
    // disabled (false) returns here without a message.
    if (static_cast<bool>(enable) != static_cast<bool>(wasDisabled)) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        user::Deliver(hwnd, WM_CANCELMODE, 0, 0);  // whose default releases the window's own capture
        if (!(w = Find(hwnd))) return wasDisabled;
        if (HWND c = GetCapture(); c && user::IsAncestor(w, Find(c))) ReleaseCapture();  // a disabled window holds none
        // A disabled top-level window keeps its focus until the activation moves on (to its
        // modal dialog), so that it sees its focused control when it is deactivated.
        if (HWND f = GetFocus(); f && w->parent && user::IsAncestor(w, Find(f))) SetFocus(nullptr);
    }
    if (!(w = Find(hwnd))) return wasDisabled;
    if (display::Display* d = user::DisplayIfAny(); d && !w->parent && w->desktop)
        d->setEnabled(w->desktop, enable != FALSE);
    user::Deliver(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    user::NotifyObserver(user::WindowChange::StateChanged, hwnd);
    return wasDisabled;
}

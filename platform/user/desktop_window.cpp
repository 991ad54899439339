// Keeping each top-level window's desktop window in step with it.
#include "platform/user/desktop_window.h"

#include "platform/user/focus.h"
#include "platform/user/nonclient.h"
#include "platform/user/platform.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Translates between a window's own rectangle and style and what the display needs. SurfaceRect
// supplies the rectangle for both creation and later syncing, and the id kept in the window's
// desktop field ties the two sides together, with 0 meaning none. Where the desktop draws frames,
// FitToDesktopFrame records the insets it counted in desktopFrame, and RefitToDesktopFrame later
// compares against them. Without a display these steps leave the window's rectangle alone.
constexpr int kTile = 48;
constexpr int kTileGap = 8;

}  // namespace

RECT SurfaceRect(const Window* top)
{
    if (DesktopFrames(top) && !(top->style & WS_MINIMIZE)) return ClientScreenRect(top);
    return top->rect;
}

void CreateDesktopWindow(Window* top)
{
    display::Display* d = DisplayIfAny();
    if (!d) return;
    display::WindowDesc desc;
    desc.rect = SurfaceRect(top);
    desc.title = top->text;
    Window* owner = Find(top->owner);
    // An owner passes on the id it has now, so its desktop window must be made first or the link
    // is 0.
    desc.owner = owner ? owner->desktop : 0;
    desc.popup = IsPopupWindow(top);
    desc.topmost = (top->exStyle & WS_EX_TOPMOST) != 0;
    const DWORD style = top->style;
    // WS_CAPTION is two bits, so a window with WS_BORDER alone must not count as captioned.
    desc.caption = (style & WS_CAPTION) == WS_CAPTION;
    desc.dialog = (top->isDialogClass() && (style & DS_MODALFRAME)) || (top->exStyle & WS_EX_DLGMODALFRAME) ||
        ((style & WS_POPUP) && desc.caption);
    desc.closeBox = (style & WS_SYSMENU) != 0;
    desc.minimizeBox = (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX);
    desc.maximizeBox = (style & WS_SYSMENU) && (style & WS_MAXIMIZEBOX);
    desc.resizable = (style & WS_THICKFRAME) != 0;
    top->desktop = d->createWindow(desc);
}

void DestroyDesktopWindow(Window* top)
{
    display::Display* d = DisplayIfAny();
    if (d && top->desktop) d->destroyWindow(top->desktop);
    // Cleared even without a display, so a second call does nothing.
    top->desktop = 0;
}

void SyncDesktopRect(Window* top)
{
    display::Display* d = DisplayIfAny();
    if (!d || !top->desktop) return;
    if (DesktopFrames(top) && (top->style & WS_MINIMIZE)) return;  // the desktop shows its own icon
    d->setWindowRect(top->desktop, SurfaceRect(top));
}

void FitToDesktopFrame(Window* top)
{
    display::Display* d = DisplayIfAny();
    if (!d || !top->desktop) return;
    const RECT c = LayoutOf(top).client;
    const RECT in = d->frameInsets(top->desktop);
    // The client origin on screen is the fixed point. With rect at 100,100, client {4,23,304,223}
    // and insets {1,30,1,1}, it is 104,123 and the new rect is {103,93,405,324}.
    const LONG left = top->rect.left + c.left, topEdge = top->rect.top + c.top;
    top->rect = RECT{left - in.left, topEdge - in.top, left + (c.right - c.left) + in.right,
                     topEdge + (c.bottom - c.top) + in.bottom};
    top->desktopFrame = in;
}

namespace {

// `r` with its frame `from` replaced by `to`, the inside kept where it is.
RECT Reframed(const RECT& r, const RECT& from, const RECT& to)
{
    return RECT{r.left + from.left - to.left, r.top + from.top - to.top, r.right - from.right + to.right,
                r.bottom - from.bottom + to.bottom};
}

}  // namespace

bool RefitToDesktopFrame(Window* top)
{
    display::Display* d = DisplayIfAny();
    if (!d || !top->desktop || !DesktopFrames(top)) return false;
    const RECT in = d->frameInsets(top->desktop);
    const RECT& was = top->desktopFrame;
    if (in.left == was.left && in.top == was.top && in.right == was.right && in.bottom == was.bottom) return false;
    // A minimized window's rect is left alone, and the new frame goes on the rectangle it restores
    // to.
    if (top->style & WS_MINIMIZE) top->restoredRect = Reframed(top->restoredRect, was, in);
    else top->rect = Reframed(top->rect, was, in);
    // Must follow the reframing, because `was` refers to this very field.
    top->desktopFrame = in;
    return true;
}

RECT NextTileRect(const Window* top)
{
    display::Display* d = DisplayIfAny();
    RECT work = d ? d->workArea() : RECT{};
    int slot = 0;
    for (const Window* t : TopLevels())
        if (t != top && (t->style & WS_MINIMIZE)) ++slot;
    // With two other minimized windows and a work area starting at 0, x is 8 + 2 * 56 = 120.
    const int x = work.left + kTileGap + slot * (kTile + kTileGap);
    const int y = work.bottom - kTileGap - kTile;
    return RECT{x, y, x + kTile, y + kTile};
}

}  // namespace user

display::WindowId user::DesktopWindowOf(HWND top)
{
    Window* w = Find(top);
    return w && !w->parent ? w->desktop : 0;
}

// The caret: where text goes in the window that has it. Nothing draws it
// here; its place goes to the display, for an input method to show what is
// being composed at it.
#include "platform/user/desktop_window.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"

namespace user {
namespace {

struct Caret {
    HWND owner = nullptr;
    SIZE size{};
    POINT at{};
};
Caret g_caret;

Window* CaretOwner()
{
    Window* w = g_caret.owner ? Find(g_caret.owner) : nullptr;
    if (!w) g_caret = Caret{};  // gone with its window
    return w;
}

// The caret's rectangle in its top-level window's surface, told to the display.
void TellDisplay(Window* w)
{
    display::Display* d = DisplayIfAny();
    Window* top = TopLevelOf(w);
    if (!d || !top || !top->desktop) return;
    const POINT client = ClientOrigin(w), surface = SurfaceOrigin(top);
    const LONG x = client.x - surface.x + g_caret.at.x, y = client.y - surface.y + g_caret.at.y;
    d->setTextCaret(top->desktop, RECT{x, y, x + g_caret.size.cx, y + g_caret.size.cy});
}

}  // namespace

void ResetCaret() { g_caret = Caret{}; }

}  // namespace user

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    user::Window* w = user::Find(hwnd);
    if (!w) return FALSE;
    user::g_caret = user::Caret{hwnd, SIZE{width, height}, POINT{0, 0}};
    user::TellDisplay(w);
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!user::CaretOwner()) return FALSE;
    user::g_caret = user::Caret{};
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    user::Window* w = user::CaretOwner();
    if (!w) return FALSE;
    if (user::g_caret.at.x == x && user::g_caret.at.y == y) return TRUE;
    user::g_caret.at = POINT{x, y};
    user::TellDisplay(w);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt)
{
    if (!pt || !user::CaretOwner()) return FALSE;
    *pt = user::g_caret.at;
    return TRUE;
}

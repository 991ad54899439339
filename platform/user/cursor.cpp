// Cursors and confinement. System cursors are handles of their own; a
// program's cursor (or an icon, as a minimized window's drag picture) goes to
// the display as its picture and hot spot.
#include "platform/user/cursor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/user/input.h"
#include "platform/user/resource_icons.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

struct SystemCursor {
    UINT_PTR id;
    display::Cursor shape;
};

// The arrow must stay first: ArrowCursor takes entry 0.
constexpr std::array<SystemCursor, 11> kSystemCursors{{
    {32512, display::Cursor::Arrow},
    {32513, display::Cursor::IBeam},
    {32514, display::Cursor::Wait},
    {32515, display::Cursor::Cross},
    {32642, display::Cursor::SizeNWSE},
    {32643, display::Cursor::SizeNESW},
    {32644, display::Cursor::SizeWE},
    {32645, display::Cursor::SizeNS},
    {32646, display::Cursor::SizeAll},
    {32648, display::Cursor::No},
    {32649, display::Cursor::Hand},
}};

// A system cursor's handle is the address of its table entry: unique and stable for the whole run,
// and not to be written or freed through.
HCURSOR HandleOf(std::size_t index)
{
    return reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&kSystemCursors[index]));
}

// Compares addresses without reading through the handle, so a null or a program's cursor simply
// finds nothing.
const SystemCursor* SystemCursorOf(HCURSOR c)
{
    for (const SystemCursor& s : kSystemCursors)
        if (reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&s)) == c) return &s;
    return nullptr;
}

HCURSOR g_current = nullptr;
// Empty while the pointer is free; otherwise put in order by ClipCursor, left not past right and
// top not past bottom.
std::optional<RECT> g_clip;

}  // namespace

// The right and bottom edges are outside: 0 to 100 allows 0 to 99. For an empty rectangle the
// inner max keeps the clamp's bounds in order and holds the point at the left or top edge.
POINT Confine(POINT p)
{
    if (!g_clip) return p;
    p.x = std::clamp<LONG>(p.x, g_clip->left, std::max(g_clip->left, g_clip->right - 1));
    p.y = std::clamp<LONG>(p.y, g_clip->top, std::max(g_clip->top, g_clip->bottom - 1));
    return p;
}

HCURSOR ArrowCursor() { return HandleOf(0); }

void ResetCursor()
{
    g_current = nullptr;
    g_clip.reset();
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name)
{
    if (!name) return nullptr;
    // An integer name without an instance means a system cursor; one not in the table gives null
    // and is not looked for elsewhere.
    if (!inst && IS_INTRESOURCE(name)) {
        for (std::size_t i = 0; i < user::kSystemCursors.size(); ++i)
            if (user::kSystemCursors[i].id == reinterpret_cast<UINT_PTR>(name)) return user::HandleOf(i);
        return nullptr;
    }
    return user::SharedProgramPicture(inst, name, false);
}

// The handle is recorded even without a display, so GetCursor and the returned old value do not
// depend on one. A null handle, or one GetIconInfo cannot read, shows the arrow, though GetCursor
// still gives back what was set.
HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = user::g_current;
    user::g_current = cursor;
    if (display::Display* d = user::DisplayIfAny()) {
        const user::SystemCursor* s = user::SystemCursorOf(cursor);
        ICONINFO info;
        if (s) {
            d->setCursor(s->shape);
        } else if (cursor && GetIconInfo(cursor, &info)) {
            d->setCursorPicture(gdi::IconPicture(cursor),
                                POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)});
        } else {
            d->setCursor(display::Cursor::Arrow);
        }
    }
    return old;
}

HCURSOR GetCursor() { return user::g_current; }

BOOL GetCursorPos(LPPOINT pt)
{
    if (!pt) return FALSE;
    *pt = user::PointerPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    POINT p = user::Confine(POINT{x, y});
    user::SetPointerPos(p);
    if (display::Display* d = user::DisplayIfAny()) d->warpCursor(p);
    return TRUE;
}

BOOL ClipCursor(const RECT* screen)
{
    display::Display* d = user::DisplayIfAny();
    if (!screen) {
        user::g_clip.reset();
        if (d) d->clipCursor(nullptr);
        return TRUE;
    }
    RECT r = *screen;
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    if (d) {  // the rectangle stays on the screen
        SIZE s = d->screenSize();
        r = RECT{std::clamp<LONG>(r.left, 0, s.cx), std::clamp<LONG>(r.top, 0, s.cy),
                 std::clamp<LONG>(r.right, 0, s.cx), std::clamp<LONG>(r.bottom, 0, s.cy)};
    }
    user::g_clip = r;
    if (d) d->clipCursor(&r);
    // Confine reads g_clip, so the new rectangle has to be stored first.
    POINT inside = user::Confine(user::PointerPos());
    user::SetPointerPos(inside);
    return TRUE;
}

BOOL GetClipCursor(LPRECT rc)
{
    if (!rc) return FALSE;
    if (user::g_clip) {
        *rc = *user::g_clip;
        return TRUE;
    }
    // Without confinement the answer is the whole screen, or an empty rectangle at 0, 0 when there
    // is no display.
    display::Display* d = user::DisplayIfAny();
    SIZE s = d ? d->screenSize() : SIZE{};
    *rc = RECT{0, 0, s.cx, s.cy};
    return TRUE;
}

// Update regions, paint and window contexts, and presenting what changed.
#include "platform/user/painting.h"

#include <unordered_map>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/user/message_queue.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Every context we handed out, with the top-level window whose surface it draws on.
std::unordered_map<HDC, HWND> g_contexts;

RECT ClientBounds(const Window* w)
{
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void AddToUpdate(Window* w, const RECT& r)
{
    gdi::Region next = gdi::SubtractRect(w->update, r);
    next.push_back(r);
    w->update = std::move(next);
}

display::Surface* SurfaceOf(Window* top)
{
    display::Display* d = DisplayIfAny();
    return d && top && top->desktop ? &d->surface(top->desktop) : nullptr;
}

HDC MakeContext(Window* w, bool client, const gdi::Region* limit)
{
    Window* top = TopLevelOf(w);
    display::Surface* surface = SurfaceOf(top);
    if (!surface) return nullptr;
    POINT so = SurfaceOrigin(top);
    RECT area = client ? ClientScreenRect(w) : WindowScreenRect(w);
    gdi::Region visible = VisibleRegion(w, client);
    if (limit) {
        gdi::Region within;
        for (const RECT& piece : *limit) {
            RECT r = gdi::Offset(piece, area.left - so.x, area.top - so.y);
            for (const RECT& v : gdi::IntersectRegion(visible, r)) within.push_back(v);
        }
        visible = std::move(within);
    }
    HDC hdc = gdi::CreateSurfaceDC(surface, POINT{area.left - so.x, area.top - so.y}, std::move(visible));
    if (hdc) g_contexts[hdc] = top->handle;
    return hdc;
}

// Takes away the windows that cover any of `area` (logical, from the surface origin).
void SubtractCovering(gdi::Region& reg, const RECT& area, const std::vector<Window*>& windows, const Window* stopAt,
                      POINT so)
{
    for (const Window* other : windows) {
        if (other == stopAt) break;
        // A transparent window hides nothing: what lies under it paints as usual.
        if (!(other->style & WS_VISIBLE) || (other->exStyle & WS_EX_TRANSPARENT)) continue;
        const RECT r = gdi::Offset(WindowScreenRect(other), -so.x, -so.y);
        if (!gdi::IsEmpty(gdi::Intersect(r, area))) reg = gdi::SubtractRect(reg, r);
    }
}

bool PaintPending(Window* w, HWND filter, HWND* found)
{
    if (!(w->style & WS_VISIBLE) || w->destroying) return false;
    if ((!filter || filter == w->handle) && NeedsPaint(w)) {
        *found = w->handle;
        return true;
    }
    if (w->style & WS_MINIMIZE) return false;
    for (Window* c : w->children)
        if (PaintPending(c, filter, found)) return true;
    return false;
}

void PaintNow(Window* w, bool children)
{
    HWND h = w->handle;
    if (NeedsPaint(w) && IsVisibleDeep(w)) {
        w->paintedSinceDispatch = false;
        Deliver(h, WM_PAINT, 0, 0);
        if ((w = Find(h)) && !w->paintedSinceDispatch) ValidateUnpainted(w);
    }
    if (!children || !(w = Find(h))) return;
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND k : kids)
        if (Window* c = Find(k)) PaintNow(c, true);
}

}  // namespace

bool NeedsPaint(const Window* w) { return !w->update.empty() || w->frameDirty || w->internalPaint; }

void Invalidate(Window* w, const RECT* clientRect, bool erase, bool children)
{
    RECT r = ClientBounds(w);
    if (clientRect) r = gdi::Intersect(gdi::Ordered(*clientRect), r);
    if (gdi::IsEmpty(r)) return;
    AddToUpdate(w, r);
    if (erase) w->erase = true;
    if (!children || (w->style & WS_CLIPCHILDREN) || (w->style & WS_MINIMIZE)) return;
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE)) continue;
        RECT inChild = gdi::Intersect(r, c->rect);
        if (gdi::IsEmpty(inChild)) continue;
        RECT clientOfChild{c->rect.left + c->client.left, c->rect.top + c->client.top, c->rect.left + c->client.right,
                           c->rect.top + c->client.bottom};
        RECT inClient = gdi::Intersect(inChild, clientOfChild);
        if (!EqualRect(&inChild, &inClient)) c->frameDirty = true;
        if (gdi::IsEmpty(inClient)) continue;
        RECT local = gdi::Offset(inClient, -clientOfChild.left, -clientOfChild.top);
        Invalidate(c, &local, erase, true);
    }
}

void InvalidateAll(Window* w)
{
    w->frameDirty = true;
    Invalidate(w, nullptr, true, false);
    for (Window* c : w->children) InvalidateAll(c);
}

HWND NextWindowToPaint(HWND filter)
{
    HWND found = nullptr;
    for (Window* t : TopLevels())
        if (PaintPending(t, filter, &found)) return found;
    return nullptr;
}

void ValidateUnpainted(Window* w)
{
    w->update.clear();
    w->erase = false;
    w->frameDirty = false;
    w->internalPaint = false;
}

gdi::Region VisibleRegion(Window* w, bool client)
{
    if (!IsVisibleDeep(w)) return {};
    Window* top = TopLevelOf(w);
    display::Surface* surface = SurfaceOf(top);
    if (!surface) return {};
    const POINT so = SurfaceOrigin(top);
    RECT r = client ? ClientScreenRect(w) : WindowScreenRect(w);
    for (Window* a = w->parent; a; a = a->parent) r = gdi::Intersect(r, ClientScreenRect(a));
    r = gdi::Intersect(gdi::Offset(r, -so.x, -so.y),
                       RECT{0, 0, surface->width / surface->scale, surface->height / surface->scale});
    if (gdi::IsEmpty(r)) return {};
    gdi::Region reg{r};
    if (!(w->style & WS_MINIMIZE)) SubtractCovering(reg, r, w->children, nullptr, so);
    for (const Window* c = w; c->parent; c = c->parent)
        SubtractCovering(reg, r, c->parent->children, c, so);  // siblings above
    return reg;
}

void AddDirty(Window* top, const RECT& surfaceRect)
{
    if (!top || gdi::IsEmpty(surfaceRect)) return;
    for (RECT& have : top->dirty) {  // one rectangle that holds another is enough
        RECT both = gdi::BoundsOf(have, surfaceRect);
        if (EqualRect(&both, &have)) return;
    }
    top->dirty.push_back(surfaceRect);
}

void PresentAll()
{
    display::Display* d = DisplayIfAny();
    if (!d) return;
    for (Window* t : TopLevels()) {
        if (t->dirty.empty() || !t->desktop) continue;
        std::vector<RECT> dirty = gdi::Disjoint(t->dirty);
        t->dirty.clear();
        d->present(t->desktop, dirty);
    }
}

void ForgetContextsOf(Window* top)
{
    for (auto it = g_contexts.begin(); it != g_contexts.end();) {
        if (it->second == top->handle) {
            gdi::DeleteSurfaceDC(it->first);
            it = g_contexts.erase(it);
        } else {
            ++it;
        }
    }
}

void ResetPainting()
{
    for (auto& [hdc, top] : g_contexts) gdi::DeleteSurfaceDC(hdc);
    g_contexts.clear();
}

}  // namespace user

using user::Find;
using user::Window;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = Find(hwnd);
    if (!w || !ps) return nullptr;
    w->paintedSinceDispatch = true;
    if (w->frameDirty) {
        w->frameDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Find(hwnd))) return nullptr;
    }
    gdi::Region update = std::move(w->update);
    const bool erase = w->erase;
    w->update.clear();
    w->erase = false;
    w->internalPaint = false;
    *ps = PAINTSTRUCT{};
    ps->rcPaint = gdi::RegionBounds(update);
    ps->hdc = user::MakeContext(w, true, &update);
    if (!ps->hdc) return nullptr;
    if (erase) {
        // An icon whose class draws one erases through WM_ICONERASEBKGND.
        const bool icon = (w->style & WS_MINIMIZE) && w->cls->icon;
        LRESULT erased =
            SendMessage(hwnd, icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd || hwnd == user::DesktopHandle()) {
        display::Display* d = user::DisplayIfAny();
        HDC hdc = gdi::CreateScreenDC(d ? d->screenSize() : SIZE{});
        if (hdc) user::g_contexts[hdc] = nullptr;
        return hdc;
    }
    Window* w = Find(hwnd);
    return w ? user::MakeContext(w, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return GetDC(hwnd);
    return user::MakeContext(w, false, nullptr);
}

int ReleaseDC(HWND, HDC hdc)
{
    auto it = user::g_contexts.find(hdc);
    if (it == user::g_contexts.end()) return 0;
    if (Window* top = Find(it->second)) user::AddDirty(top, gdi::DirtyBounds(hdc));
    gdi::DeleteSurfaceDC(hdc);
    user::g_contexts.erase(it);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase)
{
    if (!hwnd) {  // every window
        for (Window* t : user::TopLevels()) user::Invalidate(t, nullptr, erase, true);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    user::Invalidate(w, rc, erase != FALSE, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (!rc) {
        w->update.clear();
        w->erase = false;
        w->internalPaint = false;
        return TRUE;
    }
    w->update = gdi::SubtractRect(w->update, gdi::Ordered(*rc));
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    RECT b = gdi::RegionBounds(w->update);
    if (rc) *rc = b;
    return gdi::IsEmpty(b) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    user::PaintNow(w, true);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN, UINT flags)
{
    Window* w = hwnd ? Find(hwnd) : nullptr;
    if (!w) return FALSE;
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) w->frameDirty = true;
        if (flags & RDW_ALLCHILDREN && !rc) {
            user::InvalidateAll(w);
        } else {
            user::Invalidate(w, rc, (flags & RDW_ERASE) != 0, children);
        }
    }
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
    if (flags & RDW_VALIDATE) {
        ValidateRect(hwnd, rc);
        if (flags & RDW_FRAME) w->frameDirty = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) user::PaintNow(w, children);
    return TRUE;
}

// The pixels move on the surface; what they uncover, what was hidden where
// they came from, and what was still to be painted there is painted again.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rc, const RECT* clip)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const RECT client = user::ClientBounds(w);
    const RECT area = gdi::Intersect(rc ? gdi::Ordered(*rc) : client, client);
    const RECT limit = clip ? gdi::Intersect(gdi::Ordered(*clip), client) : area;
    const gdi::Region pending = gdi::IntersectRegion(w->update, area);
    RECT uncovered{};
    if (HDC hdc = GetDC(hwnd)) {
        ScrollDC(hdc, dx, dy, &area, &limit, nullptr, &uncovered);
        ReleaseDC(hwnd, hdc);
    }
    if (!(w = Find(hwnd))) return FALSE;
    for (const RECT& p : pending) {
        const RECT movedPending = gdi::Intersect(gdi::Offset(p, dx, dy), limit);
        if (!gdi::IsEmpty(movedPending)) user::Invalidate(w, &movedPending, true, false);
    }
    if (!gdi::IsEmpty(uncovered)) user::Invalidate(w, &uncovered, true, false);
    // Scrolling the whole client area carries the children along, as the original does.
    if (!rc) {
        std::vector<HWND> kids;
        for (Window* c : w->children) kids.push_back(c->handle);
        for (HWND k : kids)
            if (Window* c = Find(k))
                SetWindowPos(k, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

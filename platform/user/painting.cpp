// Update regions, paint and window contexts, and presenting what changed.
#include "platform/user/painting.h"

#include <algorithm>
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

// Both `client` and `rect` carry offsets, so the corner is taken out: a client part at {4, 24,
// 204, 124} within its window gives {0, 0, 200, 100}.
RECT ClientBounds(const Window* w)
{
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Cutting `r` out before appending it keeps the rectangles of the region from overlapping, however
// often the same area is invalidated.
void AddToUpdate(Window* w, const RECT& r)
{
    gdi::Region next = gdi::SubtractRect(w->update, r);
    next.push_back(r);
    w->update = std::move(next);
}

// Null without a display, or for a top-level that has no desktop window. Callers take null to mean
// that there is nothing to draw on.
display::Surface* SurfaceOf(Window* top)
{
    display::Display* d = DisplayIfAny();
    return d && top && top->desktop ? &d->surface(top->desktop) : nullptr;
}

// A context on the window's client area (or whole window) that draws within
// `visible` (logical, from the surface origin), and within `limit` (client
// or window pixels) when there is one.
HDC MakeContext(Window* w, bool client, gdi::Region visible, const gdi::Region* limit)
{
    Window* top = TopLevelOf(w);
    display::Surface* surface = SurfaceOf(top);
    if (!surface) return nullptr;
    POINT so = SurfaceOrigin(top);
    RECT area = client ? ClientScreenRect(w) : WindowScreenRect(w);
    if (limit) {
        gdi::Region within;
        for (const RECT& piece : *limit) {
            // The limit's pieces count from the corner of the client area or window, the visible
            // region from the surface origin. With the client area at screen (110, 130) and the
            // surface origin at (100, 100), the piece {0, 0, 20, 20} becomes {10, 30, 30, 50}.
            RECT r = gdi::Offset(piece, area.left - so.x, area.top - so.y);
            for (const RECT& v : gdi::IntersectRegion(visible, r)) within.push_back(v);
        }
        visible = std::move(within);
    }
    HDC hdc = gdi::CreateSurfaceDC(surface, POINT{area.left - so.x, area.top - so.y}, std::move(visible));
    // Filed under the top-level even when `w` is a child, since the surface is the top-level's:
    // ReleaseDC adds the drawn pixels there, and ForgetContextsOf finds the context by it.
    if (hdc) g_contexts[hdc] = top->handle;
    return hdc;
}

HDC MakeContext(Window* w, bool client, const gdi::Region* limit)
{
    return MakeContext(w, client, VisibleRegion(w, client), limit);
}

// Takes away the windows that cover any of `area` (logical, from the surface origin).
void SubtractCovering(gdi::Region& reg, const RECT& area, const std::vector<Window*>& windows, const Window* stopAt,
                      POINT so)
{
    // The windows are listed from the top down, so those before `stopAt` lie above it. A null
    // `stopAt` goes through the whole list.
    for (const Window* other : windows) {
        if (other == stopAt) break;
        // A transparent window hides nothing: what lies under it paints as usual.
        if (!(other->style & WS_VISIBLE) || (other->exStyle & WS_EX_TRANSPARENT)) continue;
        const RECT r = gdi::Offset(WindowScreenRect(other), -so.x, -so.y);
        if (!gdi::IsEmpty(gdi::Intersect(r, area))) reg = gdi::SubtractRect(reg, r);
    }
}

// VisibleRegion, leaving out `cut` of the window's children.
gdi::Region VisibleRegionLess(Window* w, bool client, const std::vector<Window*>& cut)
{
    if (!IsVisibleDeep(w)) return {};
    Window* top = TopLevelOf(w);
    display::Surface* surface = SurfaceOf(top);
    if (!surface) return {};
    const POINT so = SurfaceOrigin(top);
    RECT r = client ? ClientScreenRect(w) : WindowScreenRect(w);
    // A child shows no further than the client area of each of its ancestors, so the rectangle
    // shrinks on the way up, still in screen coordinates.
    for (Window* a = w->parent; a; a = a->parent) r = gdi::Intersect(r, ClientScreenRect(a));
    // The surface counts device pixels and the region logical ones: 800 device pixels at scale 2
    // bound the region at 400.
    r = gdi::Intersect(gdi::Offset(r, -so.x, -so.y),
                       RECT{0, 0, surface->width / surface->scale, surface->height / surface->scale});
    if (gdi::IsEmpty(r)) return {};
    gdi::Region reg{r};
    SubtractCovering(reg, r, cut, nullptr, so);
    // Climbs from the window to its top-level and at each level takes away the siblings above the
    // branch it came from. It stops at the top-level, so other top-level windows cut nothing out.
    for (const Window* c = w; c->parent; c = c->parent)
        SubtractCovering(reg, r, c->parent->children, c, so);  // siblings above
    return reg;
}

// Looks depth first, a parent before its children, so that a child paints over what its parent has
// drawn. The filter limits which window is reported, not where the search goes: a filtered child
// is found even under a parent that waits for paint itself.
bool PaintPending(Window* w, HWND filter, HWND* found)
{
    if (!(w->style & WS_VISIBLE) || w->destroying) return false;
    if ((!filter || filter == w->handle) && NeedsPaint(w)) {
        *found = w->handle;
        return true;
    }
    // A minimized window may itself be due for paint, but its children are not searched.
    if (w->style & WS_MINIMIZE) return false;
    for (Window* c : w->children)
        if (PaintPending(c, filter, found)) return true;
    return false;
}

// Paints without going through the queue, the window first and then its children. Each message can
// destroy windows, so pointers are looked up again from their handles after every delivery.
void PaintNow(Window* w, bool children)
{
    HWND h = w->handle;
    if (NeedsPaint(w) && IsVisibleDeep(w)) {
        // BeginPaint sets this flag. If it is still clear after WM_PAINT, the procedure did not
        // answer with BeginPaint, and the window is validated here; otherwise NextWindowToPaint
        // would keep finding it.
        w->paintedSinceDispatch = false;
        Deliver(h, WM_PAINT, 0, 0);
        if ((w = Find(h)) && !w->paintedSinceDispatch) ValidateUnpainted(w);
    }
    if (!children || !(w = Find(h))) return;
    // Handles are copied first because painting one child may destroy others or change `children`
    // during the walk.
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND k : kids)
        if (Window* c = Find(k)) PaintNow(c, true);
}

// Starts with the window itself: one window with drawing turned off stops invalidation for
// everything below it.
bool RedrawOffDeep(const Window* w)
{
    for (; w; w = w->parent)
        if (w->redrawOff) return true;
    return false;
}

// Sends the erase the update region asks for, on a context limited to it:
// true when the window erased.
bool EraseUpdate(Window* w, HDC hdc)
{
    // An icon whose class draws one erases through WM_ICONERASEBKGND.
    const bool icon = (w->style & WS_MINIMIZE) && w->cls->icon;
    return SendMessage(w->handle, icon ? WM_ICONERASEBKGND : WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
}

// GetUpdateRect's and GetUpdateRgn's erase: now, where the update region needs it.
void EraseNow(Window* w)
{
    if (!w->erase || w->update.empty()) return;
    // Cleared before the message goes out, so that neither a nested call from the handler nor the
    // next BeginPaint erases the same region again. The update region itself stays, still to be
    // painted.
    w->erase = false;
    // A copy, since the handler may invalidate or validate the window while the context is being
    // used.
    const gdi::Region update = w->update;
    if (HDC hdc = MakeContext(w, true, &update)) {
        EraseUpdate(w, hdc);
        ReleaseDC(w->handle, hdc);
    }
}

}  // namespace

gdi::Region VisibleRegion(Window* w, bool client)
{
    // A minimized window keeps the whole area for its own drawing, even with WS_CLIPCHILDREN.
    const bool clips = (w->style & WS_CLIPCHILDREN) && !(w->style & WS_MINIMIZE);
    return VisibleRegionLess(w, client, clips ? w->children : std::vector<Window*>{});
}

void SetRedraw(Window* w, bool on)
{
    // The original's quirk: the window counts as hidden (IsWindowVisible says
    // so) while it stays on the screen.
    if (!on && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        w->redrawOff = true;
    } else if (on && w->redrawOff) {
        // Reached when `redrawOff` says that the style was taken away here. A window hidden by
        // other means stays hidden when drawing is turned on.
        w->style |= WS_VISIBLE;
        w->redrawOff = false;
    }
}

// Any of the three is enough. A window with just a dirty frame gets WM_PAINT with an empty update
// region, and BeginPaint then sends it WM_NCPAINT.
bool NeedsPaint(const Window* w) { return !w->update.empty() || w->frameDirty || w->internalPaint; }

// Works down the tree, each level in its own client coordinates. The rectangle is put in order and
// clipped to the client area first, and an empty result ends the branch before any flag is set.
void Invalidate(Window* w, const RECT* clientRect, bool erase, ChildReach reach)
{
    if (RedrawOffDeep(w)) return;
    RECT r = ClientBounds(w);
    if (clientRect) r = gdi::Intersect(gdi::Ordered(*clientRect), r);
    if (gdi::IsEmpty(r)) return;
    AddToUpdate(w, r);
    // The flag accumulates: a later call without `erase` does not take back an earlier request.
    if (erase) w->erase = true;
    if (reach == ChildReach::None || (w->style & WS_MINIMIZE)) return;
    if (reach == ChildReach::Unclipped && (w->style & WS_CLIPCHILDREN)) return;
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE)) continue;
        RECT inChild = gdi::Intersect(r, c->rect);
        if (gdi::IsEmpty(inChild)) continue;
        // `rect` is in the parent's client pixels, `client` counts from the child's own corner;
        // the sum puts the child's client area in the parent's pixels.
        RECT clientOfChild{c->rect.left + c->client.left, c->rect.top + c->client.top, c->rect.left + c->client.right,
                           c->rect.top + c->client.bottom};
        RECT inClient = gdi::Intersect(inChild, clientOfChild);
        // When the client area does not hold all of the covered part, some of the frame is
        // covered. With a child at {10, 10, 110, 60}, its client part {2, 2, 98, 48} and `r` {0,
        // 0, 50, 50}, the covered part {10, 10, 50, 50} shrinks to {12, 12, 50, 50}: the frame is
        // marked, and the child gets {0, 0, 38, 38}.
        if (!EqualRect(&inChild, &inClient)) c->frameDirty = true;
        if (gdi::IsEmpty(inClient)) continue;
        RECT local = gdi::Offset(inClient, -clientOfChild.left, -clientOfChild.top);
        Invalidate(c, &local, erase, reach);
    }
}

// Invalidate is told to reach no children because the recursion here visits each of them, whatever
// its styles, and marks its frame too.
void InvalidateAll(Window* w)
{
    w->frameDirty = true;
    Invalidate(w, nullptr, true, ChildReach::None);
    for (Window* c : w->children) InvalidateAll(c);
}

HWND NextWindowToPaint(HWND filter)
{
    HWND found = nullptr;
    for (Window* t : TopLevels())
        if (PaintPending(t, filter, &found)) return found;
    return nullptr;
}

// Clears everything NeedsPaint looks at, so the window is no longer due until something marks it
// again.
void ValidateUnpainted(Window* w)
{
    w->update.clear();
    w->erase = false;
    w->frameDirty = false;
    w->internalPaint = false;
}

void AddDirty(Window* top, const RECT& surfaceRect)
{
    if (!top || gdi::IsEmpty(surfaceRect)) return;
    for (RECT& have : top->dirty) {  // one rectangle that holds another is enough
        // Bounds equal to `have` mean that the new rectangle lies within it: {10, 10, 20, 20} adds
        // nothing to {0, 0, 100, 100}. Partial overlaps are kept and split up in PresentAll.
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
        // A top-level without a desktop window keeps its dirty rectangles for a later call.
        if (t->dirty.empty() || !t->desktop) continue;
        std::vector<RECT> dirty = gdi::Disjoint(t->dirty);
        t->dirty.clear();
        d->present(t->desktop, dirty);
    }
}

// The contexts are deleted without adding their drawing to the dirty list, as the window is going.
// A ReleaseDC that comes later finds no entry and returns 0.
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

// Takes over the pending paint: the frame is drawn first, then the update region moves into the
// context's clip, then the background is erased. Null comes back for an unknown window, a null
// `ps`, or when no context can be made.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = Find(hwnd);
    if (!w || !ps) return nullptr;
    w->paintedSinceDispatch = true;
    if (w->frameDirty) {
        // Cleared before sending, so a frame marked dirty during WM_NCPAINT stays marked for the
        // next paint. The handler may destroy the window, hence the new lookup.
        w->frameDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = Find(hwnd))) return nullptr;
    }
    // The region is taken after WM_NCPAINT, so what that message invalidated is included, and
    // before the erase, so what the erase handler invalidates waits for another WM_PAINT.
    gdi::Region update = std::move(w->update);
    const bool erase = w->erase;
    w->update.clear();
    w->erase = false;
    w->internalPaint = false;
    *ps = PAINTSTRUCT{};
    ps->rcPaint = gdi::RegionBounds(update);
    ps->hdc = user::MakeContext(w, true, &update);
    if (!ps->hdc) return nullptr;
    // `fErase` tells the program that the background is still to be erased: TRUE when the erase
    // message was answered with 0.
    if (erase) ps->fErase = user::EraseUpdate(w, ps->hdc) ? FALSE : TRUE;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc) return FALSE;
    // The release is what records the drawn pixels as dirty; PresentAll shows them later.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd || hwnd == user::DesktopHandle()) {
        display::Display* d = user::DisplayIfAny();
        HDC hdc = gdi::CreateScreenDC(d ? d->screenSize() : SIZE{});
        // A screen context belongs to no top-level, so it is filed under a null handle. The entry
        // is still needed for ReleaseDC to recognize and delete it.
        if (hdc) user::g_contexts[hdc] = nullptr;
        return hdc;
    }
    Window* w = Find(hwnd);
    return w ? user::MakeContext(w, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    // GetDC sorts out the rest: a null handle gives a screen context, an unknown one gives null.
    if (!w) return GetDC(hwnd);
    return user::MakeContext(w, false, nullptr);
}

// The context alone decides; the window handle is ignored. Its dirty bounds must be read before it
// is deleted. A context not in the table, such as one released already, gives 0.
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
        // With no window given, `rc` is ignored and each top-level is invalidated whole.
        for (Window* t : user::TopLevels()) user::Invalidate(t, nullptr, erase, user::ChildReach::Unclipped);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    user::Invalidate(w, rc, erase != FALSE, user::ChildReach::Unclipped);
    return TRUE;
}

// Without a rectangle the erase and internal paint requests go as well; with one, just that part
// leaves the region and the flags stay. A dirty frame is left in both cases, so the window may
// still be due for WM_PAINT.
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

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (erase) user::EraseNow(w);
    // The erase handler may have destroyed the window or changed its region, so both are read
    // afresh.
    if (!(w = Find(hwnd))) return FALSE;
    RECT b = gdi::RegionBounds(w->update);
    if (rc) *rc = b;
    return gdi::IsEmpty(b) ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    Window* w = Find(hwnd);
    // The region handle is checked before the erase, so that a bad handle sends no message.
    if (!w || !gdi::RegionRects(rgn)) return ERROR;
    if (erase) user::EraseNow(w);
    if (!(w = Find(hwnd))) return ERROR;
    gdi::SetRegionRects(rgn, w->update);
    return gdi::RegionKind(*gdi::RegionRects(rgn));
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    user::PaintNow(w, true);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags)
{
    Window* w = hwnd ? Find(hwnd) : nullptr;
    const std::vector<RECT>* given = rgn ? gdi::RegionRects(rgn) : nullptr;
    if (!w || (rgn && !given)) return FALSE;
    // The region, else the rectangle, else (null) the whole client area.
    std::vector<const RECT*> parts;
    if (given) {
        // These point into the region's own rectangles, so it must stay unchanged while `parts` is
        // used. An empty region leaves no parts, unlike a null rectangle, which stands for the
        // whole client area.
        for (const RECT& r : *given) parts.push_back(&r);
    } else {
        parts.push_back(rc);
    }
    // RDW_ALLCHILDREN wins when both child flags are given; with neither, WS_CLIPCHILDREN decides.
    const user::ChildReach reach = (flags & RDW_ALLCHILDREN) ? user::ChildReach::All
        : (flags & RDW_NOCHILDREN)                           ? user::ChildReach::None
                                                             : user::ChildReach::Unclipped;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) w->frameDirty = true;
        for (const RECT* part : parts) user::Invalidate(w, part, (flags & RDW_ERASE) != 0, reach);
    }
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
    if (flags & RDW_VALIDATE) {
        // Validation touches this window alone, whatever the child flags say.
        for (const RECT* part : parts) ValidateRect(hwnd, part);
        if (flags & RDW_FRAME) w->frameDirty = false;
    }
    // Painting now goes down to the children under the same rule by which invalidation reached
    // them.
    const bool children =
        reach == user::ChildReach::All || (reach == user::ChildReach::Unclipped && !(w->style & WS_CLIPCHILDREN));
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) user::PaintNow(w, children);
    return TRUE;
}

namespace user {
namespace {

// The children a scroll carries along: with SW_SCROLLCHILDREN, those that
// meet the scrolled rectangle, or all of them when the whole client area scrolls.
std::vector<HWND> ScrolledChildren(Window* w, const RECT* scroll, const RECT& area, UINT flags)
{
    // Handles rather than pointers, since moving one child sends messages that may destroy
    // another.
    std::vector<HWND> moving;
    if (!(flags & SW_SCROLLCHILDREN)) return moving;
    for (Window* c : w->children)
        if (!scroll || !gdi::IsEmpty(gdi::Intersect(c->rect, area))) moving.push_back(c->handle);
    return moving;
}

// Scrolls the pixels the window shows in `area`, the moving children's with
// them and never the others', writing within `limit`: what they uncovered,
// in client pixels.
gdi::Region ScrollPixels(Window* w, int dx, int dy, const RECT& area, const RECT& limit,
                         const std::vector<HWND>& moving)
{
    // Children that stay are cut out of the drawing area, so their pixels are neither carried
    // along nor written over. Moving children are not cut, even with WS_CLIPCHILDREN, because
    // their pixels must travel too.
    std::vector<Window*> staying;
    for (Window* c : w->children)
        if (std::find(moving.begin(), moving.end(), c->handle) == moving.end()) staying.push_back(c);
    gdi::Region uncovered;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (HDC hdc = MakeContext(w, true, VisibleRegionLess(w, true, staying), nullptr)) {
        ScrollDC(hdc, dx, dy, &area, &limit, rgn, nullptr);
        ReleaseDC(w->handle, hdc);
        // Copied out before the region object is deleted. Without a context the result stays
        // empty.
        uncovered = *gdi::RegionRects(rgn);
    }
    DeleteObject(rgn);
    return uncovered;
}

}  // namespace
}  // namespace user

// The pixels move on the surface, the children with SW_SCROLLCHILDREN move
// with them without being repainted, and what was still to be painted moves
// too. The update region is what the pixels uncovered and what the moving
// children left or came to where no pixels were written.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, LPRECT update,
                   UINT flags)
{
    Window* w = Find(hwnd);
    if (!w || (updateRegion && !gdi::RegionRects(updateRegion))) return ERROR;
    const RECT client = user::ClientBounds(w);
    const RECT area = gdi::Intersect(scroll ? gdi::Ordered(*scroll) : client, client);
    // Without a clip the scrolled rectangle bounds the writing, so nothing is drawn outside it.
    const RECT limit = clip ? gdi::Intersect(gdi::Ordered(*clip), client) : area;
    // Taken before anything moves, while the region still matches the pixels on the surface.
    const gdi::Region pending = gdi::IntersectRegion(w->update, area);
    const std::vector<HWND> moving = user::ScrolledChildren(w, scroll, area, flags);
    gdi::Region revealed = user::ScrollPixels(w, dx, dy, area, limit, moving);
    if (!(w = Find(hwnd))) return ERROR;
    for (const RECT& p : pending) {
        // Stale pixels were copied along with the rest, so their new place needs paint too: {0,
        // 50, 100, 60} scrolled by -20 down the y axis marks {0, 30, 100, 40}.
        const RECT movedPending = gdi::Intersect(gdi::Offset(p, dx, dy), limit);
        if (!gdi::IsEmpty(movedPending)) user::Invalidate(w, &movedPending, true, user::ChildReach::None);
    }
    // Pixels were written only where the scrolled rectangle went, within the clip.
    const gdi::Region written = gdi::SubtractRegion({gdi::Intersect(limit, gdi::Offset(area, dx, dy))}, revealed);
    for (HWND k : moving) {
        Window* c = Find(k);
        if (!c) continue;
        const RECT from = c->rect;
        // No redraw is asked for, because the child's pixels have already moved with the scroll.
        SetWindowPos(k, nullptr, from.left + dx, from.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (!(c = Find(k))) continue;
        // With those numbers, a child going from {10, 70, 50, 90} to {10, 50, 50, 70} adds just
        // {10, 80, 50, 90}: the rest of both places holds scrolled pixels.
        revealed = gdi::UnionRegions(revealed, gdi::SubtractRegion({from, c->rect}, written));
    }
    if (!(w = Find(hwnd))) return ERROR;
    revealed = gdi::IntersectRegion(revealed, client);
    // Children under the revealed part are reached even when the window clips them, since their
    // pixels there are stale as well. Without SW_INVALIDATE the area is just reported to the
    // caller.
    if (flags & SW_INVALIDATE)
        for (const RECT& r : revealed) user::Invalidate(w, &r, (flags & SW_ERASE) != 0, user::ChildReach::All);
    if (updateRegion) gdi::SetRegionRects(updateRegion, revealed);
    if (update) *update = gdi::RegionBounds(revealed);
    return gdi::RegionKind(revealed);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rc, const RECT* clip)
{
    // A null rectangle scrolls the whole client area and takes the children along; a given one
    // leaves them in place.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (rc ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, rc, clip, nullptr, nullptr, flags) != ERROR;
}

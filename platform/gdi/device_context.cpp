// Device contexts: creation for the window system, state, saving and clipping.
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/handle_table.h"

namespace gdi {
namespace {

// Keeps the device contexts in one handle table and answers the calls that create, change and
// query them. Those calls find the context with FindDC and work on its current DcState, which
// SaveDC copies onto a stack and RestoreDC copies back. The program's clipping is part of that
// state, held in surface pixels and already limited to the visible region. Code that changes it
// calls clipChanged() before asking for drawable(), because drawable() caches the region it
// derives.
HandleTable<DeviceContext>& Contexts()
{
    static HandleTable<DeviceContext> table;
    return table;
}

}  // namespace

// A null surface gets scale 1, and a surface scale below 1 is raised to 1, so GetDeviceCaps can
// divide by it. The origin is stored unscaled, while the visible rectangles are scaled here: at
// scale 2, {10,10,20,20} becomes {20,20,40,40}.
DeviceContext::DeviceContext(display::Surface* surface, POINT origin, std::vector<RECT> visible)
        : surface_(surface), scale_(surface ? std::max(1, surface->scale) : 1), origin_(origin)
{
    for (RECT& r : visible) r = Scale(r, scale_);
    visible_ = Disjoint(visible);
    // The three objects are set from the start because SelectObject and GetCurrentObject read
    // their handles without a null check.
    state_.pen = StockPen(BLACK_PEN);
    state_.brush = StockBrush(WHITE_BRUSH);
    state_.font = StockFont(SYSTEM_FONT);
}

// The region that drawing may touch, in surface pixels. The reference is to the cached member, so
// a later call may change what it shows.
const Region& DeviceContext::drawable()
{
    const int w = surface_ ? surface_->width : 0;
    const int h = surface_ ? surface_->height : 0;
    // The surface may have been resized under a long-lived context.
    if (!drawableValid_ || w != drawableWidth_ || h != drawableHeight_) {
        // A clip stands in for visible_ instead of being combined with it, which works because the
        // clip setters start from the visible region. Without a surface the bounds are 0 x 0 and
        // nothing is drawable.
        drawable_ = IntersectRegion(state_.hasClip ? state_.clip : visible_, RECT{0, 0, w, h});
        drawableWidth_ = w;
        drawableHeight_ = h;
        drawableValid_ = true;
    }
    return drawable_;
}

// The pointer is borrowed: the table owns the context, so don't keep it past DeleteSurfaceDC. It
// is null for an unknown handle.
DeviceContext* FindDC(HDC hdc) { return Contexts().find(hdc).get(); }

// The member pointer picks which point of the state moves. `old` may be null.
BOOL MovePoint(HDC hdc, POINT DcState::*point, POINT to, LPPOINT old)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state().*point;
    dc->state().*point = to;
    return TRUE;
}

HDC CreateSurfaceDC(display::Surface* surface, POINT origin, std::vector<RECT> visible)
{
    return static_cast<HDC>(Contexts().add(std::make_shared<DeviceContext>(surface, origin, std::move(visible))));
}

HDC CreateScreenDC(SIZE screen)
{
    auto dc = std::make_shared<DeviceContext>(nullptr, POINT{}, std::vector<RECT>{});
    dc->screenSize = screen;
    return static_cast<HDC>(Contexts().add(std::move(dc)));
}

void DeleteSurfaceDC(HDC hdc) { Contexts().remove(hdc); }

RECT DirtyBounds(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->dirty() : RECT{};
}

}  // namespace gdi

using gdi::DcState;
using gdi::DeviceContext;
using gdi::FindDC;

// The result is the new stack depth, which is also the level to hand to RestoreDC. Levels
// therefore start at 1, and 0 is left to mean failure.
int SaveDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    dc->saved().push_back(dc->state());
    return static_cast<int>(dc->saved().size());
}

BOOL RestoreDC(HDC hdc, int saved)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    auto& stack = dc->saved();
    const int depth = static_cast<int>(stack.size());
    // Negative counts back from the latest save: -1 is the latest.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    // With three saves, -1 gives level 3 and -3 gives level 1, while -4 gives 0 and is refused, as
    // is a plain 0.
    if (level < 1 || level > depth) return FALSE;
    dc->state() = stack[static_cast<std::size_t>(level - 1)];
    // The restored level goes too, along with every later one: restoring level 1 of 3 empties the
    // stack.
    stack.resize(static_cast<std::size_t>(level - 1));
    dc->clipChanged();
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    // Surface sizes are in device pixels and the answer is in logical ones: 2000 wide at scale 2
    // reports 1000.
    case HORZRES: return dc->surface() ? dc->surface()->width / dc->scale() : dc->screenSize.cx;
    case VERTRES: return dc->surface() ? dc->surface()->height / dc->scale() : dc->screenSize.cy;
    default: return 0;
    }
}

// The state shares ownership of the selected pen, brush or font, so the object outlives its handle
// while selected. The previous handle is returned so that the caller can select it back.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    DeviceContext* dc = FindDC(hdc);
    auto object = gdi::FindObject(obj);
    if (!dc || !object) return nullptr;
    gdi::DcState& s = dc->state();
    HGDIOBJ previous = nullptr;
    switch (object->type) {
    case OBJ_PEN:
        previous = s.pen->handle;
        // The cast is unchecked, so `type` must agree with the object's real class.
        s.pen = std::static_pointer_cast<gdi::Pen>(object);
        break;
    case OBJ_BRUSH:
        previous = s.brush->handle;
        s.brush = std::static_pointer_cast<gdi::Brush>(object);
        break;
    case OBJ_FONT:
        previous = s.font->handle;
        s.font = std::static_pointer_cast<gdi::Font>(object);
        break;
    // A region is not held: it becomes the clipping, and the answer is its kind.
    case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(obj))));
    default: return nullptr;
    }
    return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state().pen->handle;
    case OBJ_BRUSH: return dc->state().brush->handle;
    case OBJ_FONT: return dc->state().font->handle;
    default: return nullptr;
    }
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return gdi::MovePoint(hdc, &DcState::viewportOrg, POINT{x, y}, old);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT org)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !org) return FALSE;
    *org = dc->state().viewportOrg;
    return TRUE;
}

int GetClipBox(HDC hdc, LPRECT rc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rc) return ERROR;
    const gdi::Region& region = dc->drawable();
    *rc = region.empty() ? RECT{} : dc->toLogical(gdi::RegionBounds(region));
    return gdi::RegionKind(region);
}

namespace {

// Narrows the program's clipping by `r` (logical): kept inside it, or cut out of it.
int ChangeClip(HDC hdc, const RECT& r, bool keepInside)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return ERROR;
    gdi::DcState& s = dc->state();
    // A copy, since s.clip is overwritten below. Without a clip the narrowing starts from the
    // visible region, so it can't widen what may be drawn.
    const gdi::Region base = s.hasClip ? s.clip : dc->visible();
    const RECT device = dc->toSurface(r);
    s.clip = keepInside ? gdi::IntersectRegion(base, device) : gdi::SubtractRect(base, device);
    s.hasClip = true;
    dc->clipChanged();
    return gdi::RegionKind(dc->drawable());
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN rgn)
{
    DeviceContext* dc = FindDC(hdc);
    auto region = gdi::FindRegion(rgn);
    // A null region removes the clipping, but a non-null handle that is no region fails and leaves
    // the state as it was.
    if (!dc || (rgn && !region)) return ERROR;
    gdi::DcState& s = dc->state();
    // The flag tells an empty clip, which hides everything, from no clip at all.
    s.hasClip = region != nullptr;
    s.clip.clear();
    if (region) {
        gdi::Region device;
        for (const RECT& r : region->rects) device.push_back(dc->unitsToSurface(r));
        s.clip = gdi::IntersectRegions(dc->visible(), device);
    }
    dc->clipChanged();
    return gdi::RegionKind(dc->drawable());
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ChangeClip(hdc, RECT{left, top, right, bottom}, true);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ChangeClip(hdc, RECT{left, top, right, bottom}, false);
}

namespace {

// One setting of a DC's state: Set* swaps in a value it accepts, Get* reads it;
// each answers `failed` for a handle that is not a DC, and Set* for a value refused.
template <typename T>
T SwapSetting(HDC hdc, T DcState::*setting, std::type_identity_t<T> value, std::type_identity_t<T> failed,
              bool accepted = true)
{
    DeviceContext* dc = FindDC(hdc);
    // A refused value leaves the setting untouched.
    return dc && accepted ? std::exchange(dc->state().*setting, value) : failed;
}

// T is deduced from the member pointer alone; type_identity_t keeps `failed` out of it, so a plain
// 0 converts to the member's type.
template <typename T> T ReadSetting(HDC hdc, T DcState::*setting, std::type_identity_t<T> failed)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->state().*setting : failed;
}

}  // namespace

// Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, so a later return
// of the old colour can't look like a failure.
COLORREF SetTextColor(HDC hdc, COLORREF c) { return SwapSetting(hdc, &DcState::textColor, c & 0xFFFFFF, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return ReadSetting(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return SwapSetting(hdc, &DcState::bkColor, c & 0xFFFFFF, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return ReadSetting(hdc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC hdc, int mode)
{
    return SwapSetting(hdc, &DcState::bkMode, mode, 0, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC hdc) { return ReadSetting(hdc, &DcState::bkMode, 0); }
int SetROP2(HDC hdc, int rop) { return SwapSetting(hdc, &DcState::rop2, rop, 0, rop >= R2_BLACK && rop <= R2_WHITE); }
int GetROP2(HDC hdc) { return ReadSetting(hdc, &DcState::rop2, 0); }

// ScrollDC: moving pixels a context already shows, instead of drawing them again.
#include <algorithm>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::Region;

namespace {

// The surface rectangle that logical `r` covers; its own mapping, so that it
// holds whatever the context's scale.
RECT SurfaceRect(DeviceContext& dc, const RECT& r) { return dc.toSurface(gdi::Ordered(r)); }

}  // namespace

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, LPRECT update)
{
    DeviceContext* dc = FindDC(hdc);
    if (update) *update = RECT{};
    if (updateRegion) gdi::SetRegionRects(updateRegion, {});
    if (!dc || !dc->surface()) return FALSE;
    display::Surface& s = *dc->surface();
    const Region& drawable = dc->drawable();
    const RECT source = scroll ? SurfaceRect(*dc, *scroll) : gdi::RegionBounds(drawable);
    const RECT limit = clip ? SurfaceRect(*dc, *clip) : source;
    const RECT origin = dc->toSurface(RECT{0, 0, 0, 0});
    const RECT moved = dc->toSurface(RECT{dx, dy, dx, dy});
    const int sdx = moved.left - origin.left, sdy = moved.top - origin.top;

    // What may be read: the source as shown; what may be written: within the
    // clip. What the scroll leaves behind in the source, and what should have
    // come from a part of it not shown, is uncovered.
    const Region readable = gdi::IntersectRegion(drawable, source);
    const Region target = gdi::IntersectRegion(drawable, limit);
    Region uncovered = gdi::UnionRegions(gdi::IntersectRegion(target, source),
                                         gdi::IntersectRegion(target, gdi::Offset(source, sdx, sdy)));
    const RECT box = gdi::RegionBounds(readable);
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(box.right - box.left) *
                                    static_cast<std::size_t>(box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y)
        std::copy_n(&s.at(box.left, y), box.right - box.left,
                    &copy[static_cast<std::size_t>(y - box.top) * static_cast<std::size_t>(box.right - box.left)]);
    for (const RECT& from : readable) {
        const RECT to = gdi::Offset(from, sdx, sdy);
        uncovered = gdi::SubtractRect(uncovered, to);
        for (const RECT& t : gdi::IntersectRegion(target, to)) {
            for (int y = t.top; y < t.bottom; ++y) {
                const std::uint32_t* row =
                    &copy[static_cast<std::size_t>(y - sdy - box.top) * static_cast<std::size_t>(box.right - box.left)];
                std::copy_n(row + (t.left - sdx - box.left), t.right - t.left, &s.at(t.left, y));
            }
            dc->touch(t);
        }
    }
    for (RECT& r : uncovered) r = dc->toLogical(r);
    if (updateRegion) gdi::SetRegionRects(updateRegion, uncovered);
    if (update) *update = gdi::RegionBounds(uncovered);
    return TRUE;
}

// Region objects: combining, reading and moving them.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"

namespace gdi {

// The pointer leads into the region object itself: it is good only while that object lives, and
// later changes to the region show through it. Null when the handle finds nothing.
const std::vector<RECT>* RegionRects(HRGN rgn)
{
    auto region = FindRegion(rgn);
    return region ? &region->rects : nullptr;
}

bool SetRegionRects(HRGN rgn, const std::vector<RECT>& rects)
{
    auto region = FindRegion(rgn);
    // The rectangles may overlap or be empty; Canonical sorts that out.
    if (region) region->rects = Canonical(rects);
    return region != nullptr;
}

}  // namespace gdi

using gdi::FindRegion;

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    auto to = FindRegion(dest);
    auto first = FindRegion(a);
    // A copy has no second operand, so `b` is not looked up and may be anything.
    auto second = mode == RGN_COPY ? first : FindRegion(b);
    if (!to || !first || !second) return ERROR;
    // `dest` may also be `a` or `b`, because each operation builds a new list before it is
    // assigned. An unknown mode leaves `dest` as it was.
    switch (mode) {
    case RGN_AND: to->rects = gdi::IntersectRegions(first->rects, second->rects); break;
    case RGN_OR: to->rects = gdi::UnionRegions(first->rects, second->rects); break;
    case RGN_XOR: to->rects = gdi::XorRegions(first->rects, second->rects); break;
    case RGN_DIFF: to->rects = gdi::SubtractRegion(first->rects, second->rects); break;
    case RGN_COPY: to->rects = first->rects; break;
    default: return ERROR;
    }
    return gdi::RegionKind(to->rects);
}

int GetRgnBox(HRGN rgn, LPRECT rc)
{
    auto region = FindRegion(rgn);
    if (!region || !rc) return ERROR;
    *rc = gdi::RegionBounds(region->rects);
    return gdi::RegionKind(region->rects);
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    auto region = FindRegion(rgn);
    return region && gdi::RegionContains(region->rects, POINT{x, y}) ? TRUE : FALSE;
}

int OffsetRgn(HRGN rgn, int x, int y)
{
    auto region = FindRegion(rgn);
    if (!region) return ERROR;
    // Edges that saturate in the move can leave rectangles empty or newly alike, so the canonical
    // form is made again.
    region->rects = gdi::Canonical(gdi::OffsetRegion(region->rects, x, y));
    return gdi::RegionKind(region->rects);
}

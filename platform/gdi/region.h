// Rectangle arithmetic for clipping. A region is a list of disjoint
// rectangles, so that a pixel is visited once even where the window system
// hands us overlapping visible rectangles (an XOR drawn twice must cancel).
#pragma once

#include <vector>

#include "platform/wintypes.h"

namespace gdi {

using Region = std::vector<RECT>;

bool IsEmpty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);  // empty (all zero) when they do not meet
RECT BoundsOf(const RECT& a, const RECT& b);   // the smallest rectangle holding both; empty ones ignored
RECT Offset(RECT r, int dx, int dy);
RECT Ordered(RECT r);                  // left <= right, top <= bottom
RECT Scale(RECT r, int n);             // every edge times n
RECT ScaleDown(const RECT& r, int n);  // the pixels n times larger that cover r

Region Disjoint(const std::vector<RECT>& rects);
Region IntersectRegion(const Region& region, const RECT& r);
Region SubtractRect(const Region& region, const RECT& r);
RECT RegionBounds(const Region& region);

// The pixels of `rects` in the one form every set of them has: bands from the
// top, each a row of rectangles from the left that neither meet nor overlap,
// and no band under another with the same columns. So a region that is one
// rectangle is one RECT, and equal regions are equal lists.
Region Canonical(const std::vector<RECT>& rects);
// The set operations of regions; each answers the canonical form.
Region UnionRegions(const Region& a, const Region& b);
Region IntersectRegions(const Region& a, const Region& b);
Region SubtractRegion(const Region& a, const Region& b);
Region XorRegions(const Region& a, const Region& b);
Region OffsetRegion(Region region, int dx, int dy);
bool RegionContains(const Region& region, POINT p);
int RegionKind(const Region& region);  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION

}  // namespace gdi

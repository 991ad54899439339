/*
 * Computes with rectangles whose right and bottom edges lie just outside them, and with regions
 * made of such rectangles. The simple helpers work piece by piece and may leave a region cut up in
 * any way that covers the right pixels. Canonical turns a list into its single agreed form, and
 * the union, intersection, difference and exclusive-or of two regions all end in it, so their
 * results can be compared as lists.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}

RECT BoundsOf(const RECT& a, const RECT& b)
{
    // An empty rectangle must not count, or the zero one RegionBounds starts from would pull every
    // result to the origin.
    if (IsEmpty(a)) return IsEmpty(b) ? RECT{} : b;
    if (IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Saturates instead of overflowing: callers pass whatever a program gave them.
static LONG Shift(LONG v, int d)
{
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) + d, INT32_MIN, INT32_MAX));
}

RECT Offset(RECT r, int dx, int dy)
{
    // Each edge saturates by itself, so a rectangle pushed against the limit shrinks and may
    // become empty.
    return RECT{Shift(r.left, dx), Shift(r.top, dy), Shift(r.right, dx), Shift(r.bottom, dy)};
}

static LONG Times(LONG v, int n)
{
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) * n, INT32_MIN, INT32_MAX));
}

RECT Scale(RECT r, int n)
{
    return n == 1 ? r : RECT{Times(r.left, n), Times(r.top, n), Times(r.right, n), Times(r.bottom, n)};
}

// Division in C++ drops the fraction towards zero, so negative values need their own branch: -3
// over 2 gives -2 here and -1 in CeilDiv. The long long parameter lets the lowest LONG be negated.
// n must be positive.
static LONG FloorDiv(long long v, int n) { return static_cast<LONG>(v >= 0 ? v / n : -((-v + n - 1) / n)); }
static LONG CeilDiv(long long v, int n) { return static_cast<LONG>(v >= 0 ? (v + n - 1) / n : -(-v / n)); }

RECT ScaleDown(const RECT& r, int n)
{
    if (n == 1) return r;
    // Rounds outwards so that no part of r is lost: with n = 2, the edges 3 and 5 become 1 and 3,
    // which cover 2 to 6.
    return RECT{FloorDiv(r.left, n), FloorDiv(r.top, n), CeilDiv(r.right, n), CeilDiv(r.bottom, n)};
}

RECT Ordered(RECT r)
{
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// The parts of `a` outside `cut`: up to four bands.
static void AppendDifference(Region& out, const RECT& a, const RECT& cut)
{
    const RECT in = Intersect(a, cut);
    if (IsEmpty(in)) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take the full width and the side bands only the height of the cut,
    // so the pieces never overlap. Cutting (2,2,5,5) from (0,0,10,10) leaves (0,0,10,2),
    // (0,5,10,10), (0,2,2,5) and (5,2,10,5).
    if (a.top < in.top) out.push_back(RECT{a.left, a.top, a.right, in.top});
    if (in.bottom < a.bottom) out.push_back(RECT{a.left, in.bottom, a.right, a.bottom});
    if (a.left < in.left) out.push_back(RECT{a.left, in.top, in.left, in.bottom});
    if (in.right < a.right) out.push_back(RECT{in.right, in.top, a.right, in.bottom});
}

Region SubtractRect(const Region& region, const RECT& r)
{
    Region out;
    for (const RECT& piece : region) AppendDifference(out, piece, r);
    return out;
}

Region Disjoint(const std::vector<RECT>& rects)
{
    Region out;
    for (const RECT& r : rects) {
        // AppendDifference passes on whatever the cut misses, so an empty rectangle would end up
        // in the result.
        if (IsEmpty(r)) continue;
        Region fresh{r};
        // Only what earlier rectangles have not covered is added, which keeps `out` disjoint at
        // every step.
        for (const RECT& have : out) fresh = SubtractRect(fresh, have);
        out.insert(out.end(), fresh.begin(), fresh.end());
    }
    return out;
}

Region IntersectRegion(const Region& region, const RECT& r)
{
    Region out;
    for (const RECT& piece : region) {
        const RECT in = Intersect(piece, r);
        if (!IsEmpty(in)) out.push_back(in);
    }
    return out;
}

RECT RegionBounds(const Region& region)
{
    RECT b{};
    for (const RECT& piece : region) b = BoundsOf(b, piece);
    return b;
}

}  // namespace gdi

namespace gdi {

Region Canonical(const std::vector<RECT>& rects)
{
    std::vector<LONG> edges;
    for (const RECT& r : rects) {
        if (IsEmpty(r)) continue;
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    // Between two neighbouring edges no rectangle starts or ends, so each one spans that band
    // completely or misses it. (0,0,2,2) with (2,0,4,1) has the edges 0, 1, 2 and gives (0,0,4,1)
    // and (0,1,2,2).
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Region out;
    std::size_t lastBand = 0;  // where the band above starts in `out`
    std::vector<std::pair<LONG, LONG>> above, columns;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG top = edges[i], bottom = edges[i + 1];
        columns.clear();
        for (const RECT& r : rects)
            if (!IsEmpty(r) && r.top <= top && r.bottom >= bottom) columns.emplace_back(r.left, r.right);
        std::sort(columns.begin(), columns.end());
        std::vector<std::pair<LONG, LONG>> merged;
        for (const auto& c : columns) {
            // Sorted by left edge, a span can only join the last one; touching spans join too. The
            // maximum matters when a span lies inside the last: (0,10) then (2,4) must stay
            // (0,10).
            if (!merged.empty() && c.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, c.second);
            else merged.push_back(c);
        }
        // Same columns directly below: the band above is lengthened instead of a new one started.
        const bool continues = !merged.empty() && merged == above && !out.empty() && out.back().bottom == top;
        if (continues) {
            for (std::size_t k = lastBand; k < out.size(); ++k) out[k].bottom = bottom;
        } else if (!merged.empty()) {
            lastBand = out.size();
            for (const auto& c : merged) out.push_back(RECT{c.first, top, c.second, bottom});
        }
        // Also done for a band without columns, so that nothing continues across a gap.
        above = std::move(merged);
    }
    return out;
}

Region UnionRegions(const Region& a, const Region& b)
{
    Region both = a;
    both.insert(both.end(), b.begin(), b.end());
    return Canonical(both);
}

Region IntersectRegions(const Region& a, const Region& b)
{
    Region out;
    for (const RECT& piece : b) {
        const Region in = IntersectRegion(a, piece);
        out.insert(out.end(), in.begin(), in.end());
    }
    return Canonical(out);
}

Region SubtractRegion(const Region& a, const Region& b)
{
    Region out = a;
    // Each cut works on what the previous ones left; the pieces are joined up only at the end.
    for (const RECT& cut : b) out = SubtractRect(out, cut);
    return Canonical(out);
}

Region XorRegions(const Region& a, const Region& b) { return UnionRegions(SubtractRegion(a, b), SubtractRegion(b, a)); }

Region OffsetRegion(Region region, int dx, int dy)
{
    for (RECT& r : region) r = Offset(r, dx, dy);
    return region;
}

bool RegionContains(const Region& region, POINT p)
{
    return std::any_of(region.begin(), region.end(),
                       [p](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; });
}

int RegionKind(const Region& region)
{
    if (region.empty()) return NULLREGION;
    // A list not in canonical form may hold one rectangle in several pieces, so a longer list is
    // normalised before it is called complex.
    return region.size() == 1 || Canonical(region).size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi

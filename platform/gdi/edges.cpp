// Three-dimensional edges and the focus rectangle.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster.h"

namespace {

// Draws a control's edge as up to two nested one-pixel rings, and the dotted focus outline.
// DrawEdge picks each ring's colours from the edge bits, recolours them for mono or flat, then
// draws the outer ring before the inner. DrawRing shrinks the rectangle it is given, which is how
// the inner ring and the middle fill land inside what is already drawn.
struct Ring {
    bool present = false;
    COLORREF topLeft = 0;
    COLORREF bottomRight = 0;
};

// The raised bit wins if both are set. With neither, the ring stays absent: it is not drawn and
// takes no space.
Ring OuterRing(UINT edge, UINT flags)
{
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER)
        return {true, GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
    if (edge & BDR_SUNKENOUTER)
        return {true, GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
    return {};
}

// For raised edges, BF_SOFT swaps the top-left colours of the outer and inner rings; the
// bottom-right colours don't change.
Ring InnerRing(UINT edge, UINT flags)
{
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDINNER)
        return {true, GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    if (edge & BDR_SUNKENINNER)
        return {true, GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
    return {};
}

// Flat and mono edges keep the rings' widths but draw each in one colour.
void Flatten(Ring& ring, int color) { ring.topLeft = ring.bottomRight = GetSysColor(color); }

// Top and left first, bottom and right over their whole length after, so
// that the bottom-left and top-right corners take the bottom-right colour.
void DrawRing(gdi::DeviceContext& dc, RECT& r, const Ring& ring, UINT flags)
{
    const std::uint32_t tl = gdi::ToPixel(ring.topLeft);
    const std::uint32_t br = gdi::ToPixel(ring.bottomRight);
    if (flags & BF_TOP) gdi::FillPixels(dc, dc.toSurface(RECT{r.left, r.top, r.right, r.top + 1}), tl);
    if (flags & BF_LEFT) gdi::FillPixels(dc, dc.toSurface(RECT{r.left, r.top, r.left + 1, r.bottom}), tl);
    if (flags & BF_BOTTOM) gdi::FillPixels(dc, dc.toSurface(RECT{r.left, r.bottom - 1, r.right, r.bottom}), br);
    if (flags & BF_RIGHT) gdi::FillPixels(dc, dc.toSurface(RECT{r.right - 1, r.top, r.right, r.bottom}), br);
    // Only the sides drawn move in: {0,0,10,10} with just left and top becomes {1,1,10,10}. This
    // waits until all four fills are done, since each uses the full rectangle.
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !rc) return FALSE;
    Ring outer = OuterRing(edge, flags);
    Ring inner = InnerRing(edge, flags);
    // Mono takes precedence over flat when both are set.
    if (flags & BF_MONO) {
        Flatten(outer, COLOR_WINDOWFRAME);
        Flatten(inner, COLOR_WINDOW);
    } else if (flags & BF_FLAT) {
        Flatten(outer, COLOR_BTNSHADOW);
        Flatten(inner, COLOR_BTNFACE);
    }
    RECT r = *rc;
    if (outer.present) DrawRing(*dc, r, outer, flags);
    if (inner.present) DrawRing(*dc, r, inner, flags);
    if (flags & BF_MIDDLE) {
        const COLORREF face = GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
        gdi::FillPixels(*dc, dc->toSurface(r), gdi::ToPixel(face));
    }
    // `r` is now what remains inside the drawn sides.
    if (flags & BF_ADJUST) *rc = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !rc) return FALSE;
    const RECT r = *rc;
    if (gdi::IsEmpty(r)) return TRUE;
    // Every other pixel of the outline, inverted; drawing it again removes it.
    auto dot = [&](LONG x, LONG y) {
        // Parity counts from the rectangle's own corner, not the visible part's, so a partial
        // redraw hits the same pixels. From corner (3,5), (3,5) and (4,6) are inverted and (4,5)
        // is not. The wider type keeps the differences from overflowing.
        if (((static_cast<long long>(x) - r.left) + (static_cast<long long>(y) - r.top)) % 2 == 0)
            gdi::PlotRop(*dc, x, y, R2_NOT, 0);
    };
    // Only the part of the outline that can be seen is walked.
    const RECT seen = gdi::Intersect(r, dc->toLogical(gdi::RegionBounds(dc->drawable())));
    for (LONG x = seen.left; x < seen.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both rows are the same, and a second inversion would undo
        // the first. The column loop guards a width of one likewise.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners belong to the rows above, so the columns leave them out rather than invert them
    // twice.
    for (LONG y = std::max(seen.top, r.top + 1); y < std::min(seen.bottom, r.bottom - 1); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

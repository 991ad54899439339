// Fills, frames, lines and polygons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster.h"

using gdi::DeviceContext;
using gdi::FindDC;

namespace {

// On/off lengths of the styled pens, in pixels along the line.
bool PenPatternOn(int style, int step)
{
    // A dash is 18 steps on and 6 off, a dot 3 on and 3 off: with PS_DASH steps 0 to 17 draw, 18
    // to 23 do not, and step 24 starts over. Any other style draws unbroken.
    switch (style) {
    case PS_DASH: return step % 24 < 18;
    case PS_DOT: return step % 6 < 3;
    default: return true;
    }
}

// The pixels of a line from a to b, the end point excluded: the classic
// rasteriser, so that joined lines do not draw their shared point twice.
std::vector<POINT> LinePixels(POINT a, POINT b)
{
    std::vector<POINT> points;
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    // The running error decides which axis moves. From (0,0) to (4,2) it starts at 4 - 2 = 2 and
    // the pixels are (0,0), (1,0), (2,1), (3,1); (4,2) is left to the next line.
    int err = dx - dy;
    int x = a.x;
    int y = a.y;
    points.reserve(static_cast<std::size_t>(std::max(dx, dy)));
    // Equal end points give an empty list, so a line of no length draws nothing.
    while (x != b.x || y != b.y) {
        points.push_back(POINT{x, y});
        // Taken before either axis moves, so that both tests judge the same error and one pass can
        // step diagonally.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// A line far longer than any surface is first cut to the part that can be
// seen (with room for the pen), so that absurd coordinates cost no more
// than a screenful; lines of ordinary length keep their exact pixels.
constexpr long long kLongLine = 1 << 15;

std::vector<POINT> SegmentPixels(DeviceContext& dc, POINT a, POINT b)
{
    // Measured in 64 bits, since the difference of two int coordinates can overflow. LinePixels
    // subtracts in int and relies on getting short lines only.
    const long long length =
        std::max(std::llabs(static_cast<long long>(b.x) - a.x), std::llabs(static_cast<long long>(b.y) - a.y));
    if (length <= kLongLine) return LinePixels(a, b);
    // A wide pen whose centre runs just outside the area still paints inside it, so the area is
    // widened by more than the pen reaches.
    const int margin = dc.state().pen->width + 1;
    const RECT area = dc.toLogical(gdi::RegionBounds(dc.drawable()));
    if (gdi::IsEmpty(area)) return {};
    // Liang-Barsky clipping of the segment to the area.
    const double x0 = a.x, y0 = a.y, ddx = static_cast<double>(b.x) - a.x, ddy = static_cast<double>(b.y) - a.y;
    // The visible part as fractions of the segment, 0 at a and 1 at b; each edge below can only
    // narrow it.
    double t0 = 0, t1 = 1;
    // One entry each for left, right, top and bottom: the point at fraction t is on the inner side
    // of edge i when t * p[i] <= q[i].
    const double p[] = {-ddx, ddx, -ddy, ddy};
    const double q[] = {x0 - (area.left - margin), (area.right + margin) - x0, y0 - (area.top - margin),
                        (area.bottom + margin) - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it lies wholly outside, or the edge does not
        // limit it. This also keeps zero out of the division.
        if (p[i] == 0) {
            if (q[i] < 0) return {};
            continue;
        }
        // Negative p enters across the edge, positive p leaves. For x from -100000 to 100000, an
        // area 0 to 800 wide and a margin of 2, t0 becomes 0.49999 and t1 0.50401, which are x =
        // -2 and x = 802.
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return {};
    // An end that was not cut keeps its fraction of 0 or 1 and comes back as exactly a or b, so
    // joined lines still meet.
    const POINT from{static_cast<LONG>(std::lround(x0 + t0 * ddx)), static_cast<LONG>(std::lround(y0 + t0 * ddy))};
    const POINT to{static_cast<LONG>(std::lround(x0 + t1 * ddx)), static_cast<LONG>(std::lround(y0 + t1 * ddy))};
    return LinePixels(from, to);
}

// Draws the pen along a path of logical pixels: each pixel once, so that an
// inverting pen drawn twice leaves the surface as it was.
void StrokePixels(DeviceContext& dc, const std::vector<POINT>& path)
{
    const gdi::DcState& s = dc.state();
    if (s.pen->style == PS_NULL || path.empty()) return;
    const std::uint32_t pixel = gdi::ToPixel(s.pen->color);
    const int w = s.pen->width;
    std::vector<POINT> pixels;
    pixels.reserve(path.size() * static_cast<std::size_t>(w * w));
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The pattern counts along the whole path, so Rectangle and Polygon, which pass all their
        // sides as one path, carry it round the corners.
        if (!PenPatternOn(s.pen->style, static_cast<int>(i))) continue;
        // Centres the pen's square on the path pixel: width 3 covers x-1 to x+1, while width 2
        // covers x and x+1.
        const int x0 = path[i].x - (w - 1) / 2;
        const int y0 = path[i].y - (w - 1) / 2;
        for (int yy = 0; yy < w; ++yy) {
            for (int xx = 0; xx < w; ++xx) pixels.push_back(POINT{x0 + xx, y0 + yy});
        }
    }
    // The squares of neighbouring path pixels overlap, and an inverting operation would undo
    // itself there. Sorting puts equal points side by side, as std::unique needs; the order of
    // plotting does not matter, since one colour is used.
    if (w > 1) {
        auto less = [](POINT p, POINT q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
        auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
        std::sort(pixels.begin(), pixels.end(), less);
        pixels.erase(std::unique(pixels.begin(), pixels.end(), same), pixels.end());
    }
    for (POINT p : pixels) gdi::PlotRop(dc, p.x, p.y, s.rop2, pixel);
}

// Fills with the selected brush and raster operation: the inside of
// Rectangle and Polygon.
void BrushRect(DeviceContext& dc, const RECT& logical)
{
    const gdi::DcState& s = dc.state();
    if (s.brush->hollow) return;
    gdi::RopPixels(dc, dc.toSurface(logical), s.rop2, gdi::ToPixel(s.brush->color));
}

}  // namespace

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush)
{
    DeviceContext* dc = FindDC(hdc);
    auto b = gdi::FindBrush(brush);
    if (!dc || !rc || !b) return FALSE;
    // A plain overwrite that ignores the context's raster operation, unlike BrushRect. A hollow
    // brush draws nothing and still counts as success.
    if (!b->hollow) gdi::FillPixels(*dc, dc->toSurface(*rc), gdi::ToPixel(b->color));
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush)
{
    DeviceContext* dc = FindDC(hdc);
    auto b = gdi::FindBrush(brush);
    if (!dc || !rc || !b) return FALSE;
    const RECT r = *rc;
    if (gdi::IsEmpty(r) || b->hollow) return TRUE;
    const std::uint32_t pixel = gdi::ToPixel(b->color);
    // The upright sides leave out the rows that the top and bottom already cover: for {0,0,10,5}
    // those are rows 0 and 4, and the sides fill rows 1 to 3.
    const RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                          {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const RECT& side : sides) gdi::FillPixels(*dc, dc->toSurface(side), pixel);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rc) return FALSE;
    gdi::RopPixels(*dc, dc->toSurface(*rc), R2_NOT, 0);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    // A negative width or height extends to the left or upwards: x = 10 with w = -4 covers 6 to
    // 10.
    const RECT area = dc->toSurface(gdi::Ordered(RECT{x, y, x + w, y + h}));
    const gdi::Brush& brush = *dc->state().brush;
    const std::uint32_t pixel = gdi::ToPixel(brush.color);
    switch (rop) {
    case PATCOPY:
        if (!brush.hollow) gdi::FillPixels(*dc, area, pixel);
        return TRUE;
    case PATINVERT:
        if (!brush.hollow) gdi::RopPixels(*dc, area, R2_XORPEN, pixel);
        return TRUE;
    case DSTINVERT: gdi::RopPixels(*dc, area, R2_NOT, 0); return TRUE;
    case BLACKNESS: gdi::FillPixels(*dc, area, 0); return TRUE;
    case WHITENESS: gdi::FillPixels(*dc, area, gdi::kRgbMask); return TRUE;
    // Raster codes not listed here draw nothing and report failure.
    default: return FALSE;
    }
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    const RECT r = gdi::Ordered(RECT{left, top, right, bottom});
    // Under two units either way, opposite corners would coincide and there is no outline to walk;
    // nothing is drawn, yet the call succeeds. The 64-bit difference cannot overflow.
    if (static_cast<long long>(r.right) - r.left < 2 || static_cast<long long>(r.bottom) - r.top < 2) return TRUE;
    if (dc->state().pen->style == PS_NULL) {
        // Without a pen the inside reaches one pixel less to the right and bottom.
        BrushRect(*dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
        return TRUE;
    }
    // The inside stops short of the outline's own pixels, so a one-pixel inverting pen does not
    // meet what the brush has just inverted.
    BrushRect(*dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    const POINT corners[] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    std::vector<POINT> path;
    for (int i = 0; i < 4; ++i) {
        // Each side omits its end, which the next side starts with. A 10 by 10 rectangle gives
        // four sides of 9 pixels, 36 in all, with every corner once.
        auto side = SegmentPixels(*dc, corners[i], corners[(i + 1) % 4]);
        path.insert(path.end(), side.begin(), side.end());
    }
    StrokePixels(*dc, path);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    return gdi::MovePoint(hdc, &gdi::DcState::position, POINT{x, y}, old);
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    StrokePixels(*dc, SegmentPixels(*dc, dc->state().position, POINT{x, y}));
    // Moves even when the pen draws nothing; the next LineTo then begins with the end pixel left
    // out here.
    dc->state().position = POINT{x, y};
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !pts || count < 2) return FALSE;
    // Inside: pixels whose centres lie inside by the even-odd rule.
    if (!dc->state().brush->hollow) {
        int top = pts[0].y;
        int bottom = pts[0].y;
        for (int i = 1; i < count; ++i) {
            top = std::min<int>(top, pts[i].y);
            bottom = std::max<int>(bottom, pts[i].y);
        }
        // Rows outside the drawable area cannot show anything.
        const RECT area = dc->toLogical(gdi::RegionBounds(dc->drawable()));
        top = std::max<int>(top, area.top);
        bottom = std::min<int>(bottom, area.bottom);
        std::vector<double> crossings;
        for (int y = top; y < bottom; ++y) {
            // Vertices have whole coordinates and the row is sampled at its centre, so no vertex
            // lies on the sampled line and none is counted twice.
            const double cy = y + 0.5;
            crossings.clear();
            for (int i = 0; i < count; ++i) {
                const POINT a = pts[i];
                const POINT b = pts[(i + 1) % count];
                // A level edge never crosses a row's centre, and would divide by zero below.
                if (a.y == b.y) continue;
                const double lo = std::min(a.y, b.y);
                const double hi = std::max(a.y, b.y);
                if (cy < lo || cy >= hi) continue;
                const double ax = a.x, ay = a.y;
                crossings.push_back(ax + (cy - ay) * (b.x - ax) / (b.y - ay));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings alternate between entering and leaving, so each pair bounds a
            // filled span.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const auto column = [&](double x) {
                    // The first pixel whose centre is at or right of x: crossings at 1.5 and 6.2
                    // give columns 1 and 6, filling pixels 1 to 5. Clamping comes before the cast
                    // because a double outside int's range has no defined conversion.
                    return static_cast<int>(std::clamp(std::ceil(x - 0.5), area.left - 1.0, area.right + 1.0));
                };
                const int x0 = column(crossings[i]);
                const int x1 = column(crossings[i + 1]);
                if (x1 > x0) BrushRect(*dc, RECT{x0, y, x1, y + 1});
            }
        }
    }
    // Drawn after the inside, so the pen lies over the brush's edge. The last point is joined back
    // to the first.
    std::vector<POINT> outline;
    for (int i = 0; i < count; ++i) {
        auto side = SegmentPixels(*dc, pts[i], pts[(i + 1) % count]);
        outline.insert(outline.end(), side.begin(), side.end());
    }
    StrokePixels(*dc, outline);
    return TRUE;
}

namespace {

// The surface pixel at the top-left of a logical pixel, or null where the context may not draw.
std::uint32_t* PixelAt(DeviceContext* dc, int x, int y)
{
    if (!dc) return nullptr;
    // One logical pixel may cover several surface pixels; its top-left one stands for all of them,
    // both in the drawable test and when GetPixel reads.
    const RECT device = dc->toSurface(RECT{x, y, x + 1, y + 1});
    return gdi::IsDrawable(*dc, device.left, device.top) ? &dc->surface()->at(device.left, device.top) : nullptr;
}

}  // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c)
{
    DeviceContext* dc = FindDC(hdc);
    // Also catches an unknown context, for which PixelAt returns null, so dc may be dereferenced
    // below.
    if (!PixelAt(dc, x, y)) return CLR_INVALID;
    gdi::PlotRop(*dc, x, y, R2_COPYPEN, gdi::ToPixel(c));
    return c & gdi::kRgbMask;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    const std::uint32_t* pixel = PixelAt(FindDC(hdc), x, y);
    return pixel ? gdi::ToColorRef(*pixel & gdi::kRgbMask) : CLR_INVALID;
}

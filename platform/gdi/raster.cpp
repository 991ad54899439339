/*
 * Combines pen or source pixels with a context's surface, confined to the parts the context may
 * draw on. FillPixels and RopPixels take surface rectangles and go through ForEachDrawable, which
 * clips them and records what was touched. PlotRop starts from a logical pixel and does the
 * clipping and recording itself when the scale is 1.
 */
#include "platform/gdi/raster.h"

#include <algorithm>

namespace gdi {

std::uint32_t ApplyRop2(int rop, std::uint32_t d, std::uint32_t p)
{
    std::uint32_t r = d;
    switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_COPYPEN: r = p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = kRgbMask; break;
    default: break;
    }
    // The complements also set the top byte, so it is cut off here: R2_NOTCOPYPEN of 0x0000FF
    // gives 0xFFFFFF00, stored as 0xFFFF00.
    return r & kRgbMask;
}

std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, unsigned a)
{
    // Adding 127 rounds to the nearest value, and a = 255 gives exactly s, a = 0 exactly d. An
    // opacity above 255 would wrap 255 - a.
    const auto channel = [&](int shift) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned s = (src >> shift) & 0xFF;
        return ((s * a + d * (255 - a) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void FillPixels(DeviceContext& dc, const RECT& surfaceRect, std::uint32_t pixel)
{
    if (!dc.surface()) return;
    display::Surface& s = *dc.surface();
    ForEachDrawable(dc, surfaceRect, [&](const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y)
            std::fill_n(&s.at(piece.left, y), piece.right - piece.left, pixel);
    });
}

void RopPixels(DeviceContext& dc, const RECT& surfaceRect, int rop, std::uint32_t pixel)
{
    if (rop == R2_COPYPEN) return FillPixels(dc, surfaceRect, pixel);
    // Returning here also leaves the rectangle unrecorded as touched.
    if (rop == R2_NOP) return;
    TransformPixels(dc, surfaceRect, [&](std::uint32_t& d) { d = ApplyRop2(rop, d, pixel); });
}

bool IsDrawable(DeviceContext& dc, int x, int y)
{
    if (!dc.surface()) return false;
    for (const RECT& r : dc.drawable()) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

void PlotRop(DeviceContext& dc, int x, int y, int rop, std::uint32_t pixel)
{
    if (dc.scale() != 1) return RopPixels(dc, dc.toSurface(RECT{x, y, x + 1, y + 1}), rop, pixel);
    x += dc.dx();
    y += dc.dy();
    // Must come before at(), since x and y are not clipped yet.
    if (!IsDrawable(dc, x, y)) return;
    std::uint32_t& d = dc.surface()->at(x, y);
    d = ApplyRop2(rop, d, pixel);
    dc.touch(RECT{x, y, x + 1, y + 1});
}

}  // namespace gdi

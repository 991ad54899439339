// Pixel work shared by every drawing call: colour conversion, raster
// operations, and visiting only the pixels a context may draw.
#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"

namespace gdi {

constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// COLORREF is 0x00BBGGRR, surface pixels 0x00RRGGBB.
constexpr std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ToColorRef(std::uint32_t p) { return ToPixel(p); }

// The binary raster operations of SetROP2 on a destination and pen pixel.
std::uint32_t ApplyRop2(int rop, std::uint32_t dst, std::uint32_t pen);

// Calls f(piece) for each part of `surfaceRect` the context may draw on and
// records it as touched.
template <class F> void ForEachDrawable(DeviceContext& dc, const RECT& surfaceRect, F&& f)
{
    if (!dc.surface() || IsEmpty(surfaceRect)) return;
    for (const RECT& clip : dc.drawable()) {
        const RECT piece = Intersect(clip, surfaceRect);
        if (IsEmpty(piece)) continue;
        dc.touch(piece);
        f(piece);
    }
}

// Calls op(pixel&) for every drawable pixel of `surfaceRect`.
template <class Op> void TransformPixels(DeviceContext& dc, const RECT& surfaceRect, Op&& op)
{
    if (!dc.surface()) return;
    display::Surface& s = *dc.surface();
    ForEachDrawable(dc, surfaceRect, [&](const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::uint32_t* row = &s.at(piece.left, y);
            for (int x = 0; x < piece.right - piece.left; ++x) op(row[x]);
        }
    });
}

// `src` over `dst` with opacity a (0..255).
std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, unsigned a);

void FillPixels(DeviceContext& dc, const RECT& surfaceRect, std::uint32_t pixel);
void RopPixels(DeviceContext& dc, const RECT& surfaceRect, int rop, std::uint32_t pixel);
bool IsDrawable(DeviceContext& dc, int x, int y);  // surface pixels
// One logical pixel (x, y) of the context: its scale x scale surface pixels.
void PlotRop(DeviceContext& dc, int x, int y, int rop, std::uint32_t pixel);

}  // namespace gdi

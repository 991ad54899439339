/*
 * Draws one line of text into a device context and returns its width, and underlines a byte range
 * of such a line. The glyphs come from a layout the caller passes, from one made here, or, when
 * the text needs no shaping, straight from the face in a single pass. On each path they go through
 * the same scaling and blending, and background, glyphs and bars are all cut to the line's clip.
 */
#include "platform/gdi/text_render.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/raster.h"
#include "platform/text/utf8.h"

namespace gdi {
namespace {

// A colour pixel (premultiplied) over what is there.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src)
{
    // `src` already holds its colour times its alpha, so only `dst` is scaled, by what that alpha
    // leaves. With alpha 128, a source channel of 64 over 200 gives 64 + (200 * 127 + 127) / 255 =
    // 64 + 100 = 164.
    const unsigned keep = 255 - (src >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned c = ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * keep + 127) / 255;
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

void BlendGlyph(DeviceContext& dc, const Glyph& g, int penX, int baseline, std::uint32_t color, const RECT& limit)
{
    if (g.width == 0 || g.height == 0) return;
    const RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
    display::Surface& s = *dc.surface();
    ForEachDrawable(dc, Intersect(box, limit), [&](const RECT& piece) {
        const int width = piece.right - piece.left;
        for (int y = piece.top; y < piece.bottom; ++y) {
            // Counted from the whole glyph's box, not from the clipped piece, so that a cut glyph
            // still reads its own pixels: in a glyph 8 wide, a piece 2 rows down and 3 pixels in
            // starts at 2 * 8 + 3 = 19.
            const std::size_t from = static_cast<std::size_t>(y - box.top) * g.width + (piece.left - box.left);
            std::uint32_t* row = &s.at(piece.left, y);
            if (!g.color.empty()) {  // its own colours, not the text colour
                const std::uint32_t* src = &g.color[from];
                for (int x = 0; x < width; ++x) row[x] = Over(row[x], src[x]);
                continue;
            }
            const std::uint8_t* cover = &g.coverage[from];
            for (int x = 0; x < width; ++x) {
                const unsigned a = cover[x];
                if (a == 255) row[x] = color;
                else if (a != 0) row[x] = BlendPixel(row[x], color, a);
            }
        }
    });
}

// The whole surface when the line has no clip of its own.
RECT Limit(const DeviceContext& dc, const TextLine& line)
{
    // Halved so that right minus left still fits an int: 1073741823 + 1073741824 = 2147483647.
    if (!line.clip) return RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    return dc.toSurface(*line.clip);
}

}  // namespace

// Layout is logical, in the face's own metrics; on a scaled surface the
// glyphs come from the face at scale times its size, placed at the logical
// pen positions, so that text is as sharp as the screen and as wide as at 96 dpi.
int DrawTextLine(DeviceContext& dc, const TextLine& line)
{
    const DcState& s = dc.state();
    FontFace& face = s.font->face();
    const FaceMetrics& m = face.metrics();
    std::optional<TextLayout> own;
    const TextLayout* layout = line.laidOut;
    const std::optional<int> nominal = layout ? std::nullopt : NominalWidth(face, line.text, line.rtl, line.dx);
    // `own` keeps the layout alive for the rest of the call, since `layout` only points at it.
    if (!layout && !nominal) layout = &own.emplace(face, line.text, line.rtl, line.dx);
    const int width = layout ? layout->width() : *nominal;
    const RECT limit = Limit(dc, line);
    const auto bar = [&](int y, int height, std::uint32_t pixel) {
        FillPixels(dc, Intersect(dc.toSurface(RECT{line.x, y, line.x + width, y + height}), limit), pixel);
    };
    if (s.bkMode == OPAQUE) bar(line.y, face.height(), ToPixel(s.bkColor));
    // BlendGlyph dereferences the surface, so a context without one has to leave here, with the
    // width already measured.
    if (!dc.surface()) return width;
    const int n = dc.scale();
    const std::uint32_t color = ToPixel(s.textColor);
    const int left = (line.x + dc.dx()) * n;
    const int baseline = (line.y + dc.dy() + m.ascent) * n;
    const auto draw = [&](const PlacedGlyph& g) {
        const Glyph& drawn = n == 1 ? *g.glyph : g.face->atScale(n).glyphAt(g.index);
        BlendGlyph(dc, drawn, left + g.x * n, baseline + g.y * n, color, limit);
    };
    if (layout) {
        for (const PlacedGlyph& g : layout->glyphs()) draw(g);
    } else {
        // One glyph after another, to any length: nothing is kept.
        int pen = 0;
        std::size_t i = 0;
        // `pos` counts bytes and `i` code points, because `dx` has one entry per code point: a
        // two-byte é moves `pos` by 2 and `i` by 1.
        for (std::size_t pos = 0; pos < line.text.size(); ++i) {
            const CharGlyph& g = face.charGlyph(text::NextCodePoint(line.text, pos));
            draw(PlacedGlyph{g.face, g.index, g.glyph, pen, 0});
            pen += line.dx ? line.dx[i] : g.glyph->advance;
        }
    }
    const int base = line.y + m.ascent;
    if (s.font->lf.lfUnderline) bar(base + m.underlineOffset, m.underlineThickness, color);
    if (s.font->lf.lfStrikeOut) bar(base - m.strikeoutOffset, m.strikeoutThickness, color);
    return width;
}

void UnderlineRange(DeviceContext& dc, const TextLine& line, std::size_t from, std::size_t to)
{
    const DcState& s = dc.state();
    FontFace& face = s.font->face();
    const int y = line.y + face.metrics().ascent + face.metrics().underlineOffset;
    // Laid out even when the text is plain, because spans() works from clusters. An empty or
    // reversed range gives no spans, so nothing is drawn.
    const TextLayout layout(face, line.text, line.rtl, line.dx);
    for (const auto& [x0, x1] : layout.spans(from, to)) {
        const RECT bar = dc.toSurface(RECT{line.x + x0, y, line.x + x1, y + face.metrics().underlineThickness});
        FillPixels(dc, Intersect(bar, Limit(dc, line)), ToPixel(s.textColor));
    }
}

}  // namespace gdi

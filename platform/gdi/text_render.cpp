#include "platform/gdi/text_render.h"

#include "platform/gdi/raster.h"
#include "platform/gdi/utf8.h"

namespace gdi {
namespace {

void BlendGlyph(DeviceContext& dc, const Glyph& g, int penX, int baseline, std::uint32_t color, const RECT& limit)
{
    if (g.width == 0 || g.height == 0) return;
    const RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
    display::Surface& s = *dc.surface();
    ForEachDrawable(dc, Intersect(box, limit), [&](const RECT& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            const std::uint8_t* cover = &g.coverage[static_cast<std::size_t>(y - box.top) * g.width + (piece.left - box.left)];
            std::uint32_t* row = &s.at(piece.left, y);
            for (int x = 0; x < piece.right - piece.left; ++x) {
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
    if (!line.clip) return RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    return dc.toSurface(*line.clip);
}

int MeasureWithDx(FontFace& face, std::string_view text, const int* dx)
{
    int width = 0;
    std::size_t i = 0;
    for (std::size_t pos = 0; pos < text.size(); ++i) {
        const char32_t cp = NextCodePoint(text, pos);
        width += dx ? dx[i] : face.glyph(cp).advance;
    }
    return width;
}

}  // namespace

int TextWidth(FontFace& face, std::string_view text) { return MeasureWithDx(face, text, nullptr); }

int DrawTextLine(DeviceContext& dc, const TextLine& line)
{
    const DcState& s = dc.state();
    FontFace& face = *s.font->face;
    const int width = MeasureWithDx(face, line.text, line.dx);
    const RECT limit = Limit(dc, line);
    const int left = line.x + dc.dx();
    const int top = line.y + dc.dy();
    const int baseline = top + face.metrics().ascent;
    if (s.bkMode == OPAQUE) {
        FillPixels(dc, Intersect(RECT{left, top, left + width, top + face.height()}, limit), ToPixel(s.bkColor));
    }
    if (!dc.surface()) return width;
    const std::uint32_t color = ToPixel(s.textColor);
    int penX = left;
    std::size_t i = 0;
    for (std::size_t pos = 0; pos < line.text.size(); ++i) {
        const char32_t cp = NextCodePoint(line.text, pos);
        const Glyph& g = face.glyph(cp);
        BlendGlyph(dc, g, penX, baseline, color, limit);
        penX += line.dx ? line.dx[i] : g.advance;
    }
    const FaceMetrics& m = face.metrics();
    if (s.font->lf.lfUnderline) {
        const int y = baseline + m.underlineOffset;
        FillPixels(dc, Intersect(RECT{left, y, left + width, y + m.underlineThickness}, limit), color);
    }
    if (s.font->lf.lfStrikeOut) {
        const int y = baseline - m.strikeoutOffset;
        FillPixels(dc, Intersect(RECT{left, y, left + width, y + m.strikeoutThickness}, limit), color);
    }
    return width;
}

void UnderlineRange(DeviceContext& dc, const TextLine& line, std::size_t from, std::size_t to)
{
    const DcState& s = dc.state();
    FontFace& face = *s.font->face;
    const int x0 = line.x + dc.dx() + TextWidth(face, line.text.substr(0, from));
    const int x1 = x0 + TextWidth(face, line.text.substr(from, to - from));
    const int y = line.y + dc.dy() + face.metrics().ascent + face.metrics().underlineOffset;
    FillPixels(dc, Intersect(RECT{x0, y, x1, y + face.metrics().underlineThickness}, Limit(dc, line)), ToPixel(s.textColor));
}

}  // namespace gdi

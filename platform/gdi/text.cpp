// Text output and measurement on a device context.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_render.h"
#include "platform/text/utf8.h"

namespace {

// Counts are bytes; a negative count (or the unsigned -1) means NUL-ended.
bool TextView(LPCSTR text, long long count, std::string_view& out)
{
    // An empty text succeeds before the pointer is looked at, so null with a count of zero is
    // accepted. `out` is left alone, and callers pass in an empty view.
    if (count == 0) return true;
    if (!text) return false;
    out = count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
    return true;
}

// Widened as it stands, the unsigned -1 would become a length of 4294967295 bytes instead of the
// mark for NUL-ended text.
long long SignedCount(UINT count) { return count == static_cast<UINT>(-1) ? -1 : static_cast<long long>(count); }

// ExtTextOut of `view`, or of the line `laidOut` when it is given.
BOOL TextOutLine(HDC hdc, int x, int y, UINT options, const RECT* rc, std::string_view view, const int* dx,
                 const gdi::TextLayout* laidOut)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return FALSE;
    // Painted before the text, and also when there is no text, so a call with an empty string can
    // serve to fill a rectangle.
    if ((options & ETO_OPAQUE) && rc) gdi::FillPixels(*dc, dc->toSurface(*rc), gdi::ToPixel(dc->state().bkColor));
    // A finished layout arrives with an empty view, so either one is enough to draw.
    if (!view.empty() || laidOut) {
        const RECT* clip = (options & ETO_CLIPPED) && rc ? rc : nullptr;
        gdi::DrawTextLine(*dc, gdi::TextLine{view, x, y, clip, dx, (options & ETO_RTLREADING) != 0, laidOut});
    }
    return TRUE;
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const int* dx)
{
    std::string_view view;
    if (!TextView(text, SignedCount(count), view)) return FALSE;
    return TextOutLine(hdc, x, y, options, rc, view, dx, nullptr);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    // Every negative count is folded to -1, the one value SignedCount recognises; -5 cast directly
    // would pass for a huge length.
    return ExtTextOut(hdc, x, y, 0, nullptr, text, count < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(count),
                      nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    std::string_view view;
    if (!dc || !size || !TextView(text, count, view)) return FALSE;
    gdi::FontFace& face = dc->state().font->face();
    *size = SIZE{gdi::TextWidth(face, view), face.height()};
    return TRUE;
}

// Each extent is the width of the text up to that character, measured as
// GetTextExtentPoint32 measures, so that the last is the text's width.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* extents, LPSIZE size)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    std::string_view view;
    if (!dc || !size || !TextView(text, count, view)) return FALSE;
    gdi::FontFace& face = dc->state().font->face();
    std::size_t fitted = 0;
    // NextCodePoint advances `end` past one character, so start to end are that character's bytes.
    for (std::size_t end = 0; end < view.size();) {
        const std::size_t start = end;
        text::NextCodePoint(view, end);
        // The whole prefix is measured again instead of adding up single widths, because shaping
        // can make a character's width depend on its neighbours.
        const int extent = gdi::TextWidth(face, view.substr(0, end));
        // Without `fit` the limit is ignored and all extents are filled. With a limit of 20 and
        // extents 8, 16 and 24 of one-byte characters, fit becomes 2 and the third entry is not
        // written.
        if (fit && extent > maxExtent) break;
        // The array is indexed by byte, so each byte of a character gets the same extent: a
        // two-byte character 8 pixels wide at the start sets entries 0 and 1 to 8.
        if (extents) std::fill(extents + start, extents + end, extent);
        fitted = end;
    }
    // Counted in bytes and never ending inside a character. The size that follows is that of the
    // whole text, however little fits.
    if (fit) *fit = static_cast<int>(fitted);
    *size = SIZE{gdi::TextWidth(face, view), face.height()};
    return TRUE;
}

namespace gdi {

TextLayout LayoutInContext(HDC hdc, std::string_view text, bool rtl)
{
    DeviceContext* dc = FindDC(hdc);
    // An unknown context falls back to the stock system font, so the caller still gets a usable
    // layout.
    return TextLayout(dc ? dc->state().font->face() : StockFont(SYSTEM_FONT)->face(), text, rtl);
}

BOOL ExtTextOutLaidOut(HDC hdc, int x, int y, UINT options, const RECT* rc, const TextLayout& layout)
{
    // The text and direction were settled when the layout was made, so no view or spacing is
    // passed.
    return TextOutLine(hdc, x, y, options, rc, {}, nullptr, &layout);
}

}  // namespace gdi

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !tm) return FALSE;
    const gdi::Font& font = *dc->state().font;
    const gdi::FaceMetrics& m = font.face().metrics();
    *tm = TEXTMETRIC{};
    // The same height the extent functions report, so line spacing taken from either agrees.
    tm->tmHeight = font.face().height();
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = m.externalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    // A weight of zero means the font's creator did not care; it is reported as normal.
    tm->tmWeight = font.lf.lfWeight > 0 ? font.lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    // The range reported is printable ASCII whatever the face holds, so it does not tell which
    // characters can be drawn.
    tm->tmFirstChar = ' ';
    tm->tmLastChar = '~';
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = font.lf.lfItalic ? 1 : 0;
    tm->tmUnderlined = font.lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = font.lf.lfStrikeOut ? 1 : 0;
    // The pitch bit means "variable pitch" despite its name (TMPF_FIXED_PITCH), as on
    // the original; 0x04 marks an outline (TrueType-like) face.
    tm->tmPitchAndFamily =
        static_cast<BYTE>((font.face().isFixedPitch() ? 0 : 0x01) | 0x04 | (font.lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = font.lf.lfCharSet;
    return TRUE;
}

// The standard pictures of controls: push buttons, check boxes, radio
// buttons, scroll arrows and the caption's close box.
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster.h"

namespace {

constexpr UINT kButtonKindMask = 0x001F;
constexpr UINT kScrollKindMask = 0x00FF;
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kLargestGlyph = 256;  // arrows and crosses stop growing here

void Fill(gdi::DeviceContext& dc, const RECT& logical, int sysColor)
{
    gdi::FillPixels(dc, dc.toSurface(logical), gdi::ToPixel(GetSysColor(sysColor)));
}

// A square of `side` pixels centred in `rc`.
RECT CentredSquare(const RECT& rc, int side)
{
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    side = std::min({side, w, h});
    const int left = rc.left + (w - side) / 2;
    const int top = rc.top + (h - side) / 2;
    return RECT{left, top, left + side, top + side};
}

// Draws a glyph twice for a disabled control (a white one a pixel down and
// right, then a grey one): the classic embossed look.
template <class DrawGlyph> void GlyphInState(UINT state, int normalColor, DrawGlyph&& draw)
{
    if (state & DFCS_INACTIVE) {
        draw(1, COLOR_BTNHIGHLIGHT);
        draw(0, COLOR_GRAYTEXT);
    } else {
        draw(0, normalColor);
    }
}

RECT ButtonFace(HDC hdc, const RECT& rc, UINT state)
{
    RECT r = rc;
    const UINT flat = (state & DFCS_FLAT) ? BF_FLAT : 0;
    if (state & DFCS_PUSHED) DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST | flat);
    else DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_SOFT | flat);
    return r;
}

// A tick seven pixels wide, three tall in every column, centred in `rc`.
void Tick(gdi::DeviceContext& dc, const RECT& rc, std::uint32_t pixel)
{
    const RECT mark = CentredSquare(rc, 7);
    if (mark.right - mark.left < 7) return;
    for (int c = 0; c < 7; ++c) {
        const int y = mark.top + (c <= 2 ? 2 + c : 4 - (c - 2));
        gdi::FillPixels(dc, dc.toSurface(RECT{mark.left + c, y, mark.left + c + 1, y + 3}), pixel);
    }
}

void CheckBox(HDC hdc, gdi::DeviceContext& dc, const RECT& rc, UINT state)
{
    RECT box = CentredSquare(rc, kCheckBoxSize);
    DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_MONO : 0));
    Fill(dc, box, (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!(state & DFCS_CHECKED)) return;
    Tick(dc, box, gdi::ToPixel(GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)));
}

// The circle is computed, not stored: rings by distance from the centre,
// the upper-left half in the shadow colours, the lower-right in the light ones.
void RadioButton(gdi::DeviceContext& dc, const RECT& rc, UINT state)
{
    const RECT box = CentredSquare(rc, kRadioSize);
    const double size = box.right - box.left;
    const double centre = size / 2.0;
    const double outer = size / 2.0;
    const int face = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW;
    const int dot = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const bool upperLeft = x + y < size - 1;
            int color = -1;
            if (d > outer) continue;
            if (d > outer - 1) color = upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
            else if (d > outer - 2) color = upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            else color = (state & DFCS_CHECKED) && d < outer / 3 + 0.5 ? dot : face;
            Fill(dc, RECT{box.left + x, box.top + y, box.left + x + 1, box.top + y + 1}, color);
        }
    }
}

// The arrow's rows for a scroll button: 4 (7, 5, 3, 1 pixels) on a 16-pixel button.
int ArrowRows(const RECT& button)
{
    return std::clamp((std::min(button.right - button.left, button.bottom - button.top) + 1) / 4, 1, kLargestGlyph);
}

// A solid triangle of `rows` rows, the widest 2 * rows - 1, pointing `kind`.
void Arrow(gdi::DeviceContext& dc, const RECT& area, int rows, UINT kind, int shift, int color)
{
    const int span = 2 * rows - 1;
    const bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
    const int boxW = vertical ? span : rows;
    const int boxH = vertical ? rows : span;
    const int left = area.left + (area.right - area.left - boxW) / 2 + shift;
    const int top = area.top + (area.bottom - area.top - boxH) / 2 + shift;
    for (int i = 0; i < rows; ++i) {
        // i counts from the tip.
        const int from = rows - 1 - i;
        const int to = rows + i;
        switch (kind) {
        case DFCS_SCROLLUP: Fill(dc, RECT{left + from, top + i, left + to, top + i + 1}, color); break;
        case DFCS_SCROLLLEFT: Fill(dc, RECT{left + i, top + from, left + i + 1, top + to}, color); break;
        case DFCS_SCROLLRIGHT: Fill(dc, RECT{left + rows - 1 - i, top + from, left + rows - i, top + to}, color); break;
        default:  // down and the combo box's button
            Fill(dc, RECT{left + from, top + rows - 1 - i, left + to, top + rows - i}, color);
            break;
        }
    }
}

// The close box's cross: two diagonals two pixels thick.
void Cross(gdi::DeviceContext& dc, const RECT& area, int shift, int color)
{
    const int n = std::clamp(std::min(area.right - area.left, area.bottom - area.top + 1) - 4, 3, kLargestGlyph);
    const int left = area.left + (area.right - area.left - n) / 2 + shift;
    const int top = area.top + (area.bottom - area.top - (n - 1)) / 2 + shift;
    for (int r = 0; r < n - 1; ++r) {
        Fill(dc, RECT{left + r, top + r, left + r + 2, top + r + 1}, color);
        Fill(dc, RECT{left + n - 2 - r, top + r, left + n - r, top + r + 1}, color);
    }
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !rc) return FALSE;
    const int pushShift = (state & DFCS_PUSHED) ? 1 : 0;
    switch (type) {
    case DFC_BUTTON:
        switch (state & kButtonKindMask) {
        case DFCS_BUTTONPUSH: ButtonFace(hdc, *rc, state); return TRUE;
        case DFCS_BUTTONCHECK: CheckBox(hdc, *dc, *rc, state); return TRUE;
        case DFCS_BUTTONRADIO: RadioButton(*dc, *rc, state); return TRUE;
        default: return FALSE;
        }
    // The menu's check mark alone, in the context's text colour, over what is there.
    case DFC_MENU:
        if ((state & 0x00FF) != DFCS_MENUCHECK) return FALSE;
        Tick(*dc, *rc, gdi::ToPixel(GetTextColor(hdc)));
        return TRUE;
    case DFC_SCROLL: {
        const UINT kind = state & kScrollKindMask;
        if (kind > DFCS_SCROLLCOMBOBOX || kind == 4) return FALSE;
        const RECT face = ButtonFace(hdc, *rc, state);
        GlyphInState(state, COLOR_BTNTEXT,
                     [&](int emboss, int color) { Arrow(*dc, face, ArrowRows(*rc), kind, pushShift + emboss, color); });
        return TRUE;
    }
    case DFC_CAPTION: {
        if ((state & kScrollKindMask) != DFCS_CAPTIONCLOSE) return FALSE;
        const RECT face = ButtonFace(hdc, *rc, state);
        GlyphInState(state, COLOR_BTNTEXT, [&](int emboss, int color) { Cross(*dc, face, pushShift + emboss, color); });
        return TRUE;
    }
    default: return FALSE;
    }
}

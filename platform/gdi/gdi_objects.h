// Pens, brushes, fonts and bitmaps: what a device context selects.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/region.h"

namespace gdi {

struct GdiObject {
    explicit GdiObject(UINT t) : type(t) {}
    virtual ~GdiObject() = default;
    UINT type;  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
    HGDIOBJ handle = nullptr;
    bool stock = false;  // stock objects and system colour brushes outlive every DeleteObject
};

struct Pen : GdiObject {
    Pen(int s, int w, COLORREF c) : GdiObject(OBJ_PEN), style(s), width(w), color(c) {}
    int style;
    int width;
    COLORREF color;
};

struct Brush : GdiObject {
    Brush(COLORREF c, bool h) : GdiObject(OBJ_BRUSH), color(c), hollow(h) {}
    COLORREF color;
    bool hollow;  // NULL_BRUSH: fills nothing
};

struct Font : GdiObject {
    explicit Font(const LOGFONT& l) : GdiObject(OBJ_FONT), lf(l) {}
    LOGFONT lf;
    // The face it draws with, found and opened when the font is first
    // measured or drawn with: one made and never used (the stock font every
    // device context starts with) opens no file.
    FontFace& face() const;

private:
    mutable std::shared_ptr<FontFace> face_;
};

struct Bitmap : GdiObject {
    explicit Bitmap(const BITMAP& i) : GdiObject(OBJ_BITMAP), info(i) {}
    BITMAP info;  // bmBits stays null, as for any bitmap of a device
    std::vector<BYTE> bits;
};

struct RegionObject : GdiObject {
    explicit RegionObject(Region r) : GdiObject(OBJ_REGION), rects(std::move(r)) {}
    Region rects;  // canonical
};

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
std::shared_ptr<Pen> FindPen(HGDIOBJ handle);
std::shared_ptr<Brush> FindBrush(HGDIOBJ handle);  // also takes COLOR_ index + 1
std::shared_ptr<Font> FindFont(HGDIOBJ handle);
std::shared_ptr<RegionObject> FindRegion(HGDIOBJ handle);

std::shared_ptr<Pen> StockPen(int index);
std::shared_ptr<Brush> StockBrush(int index);
// A solid brush that is never deleted, as a stock one: a system colour's.
HBRUSH CreateStockSolidBrush(COLORREF color);
std::shared_ptr<Font> StockFont(int index);

}  // namespace gdi

/*
 * Makes, finds and deletes the objects behind drawing handles. Creators build a shared object and
 * pass it to Register, which enters it in one process-wide table and records the handle in the
 * object. The Find functions lead back from a handle to its object, and the typed ones give null
 * when the type differs. Stock pens, brushes and fonts are made when first asked for and kept in
 * static arrays; their stock flag makes DeleteObject leave them in the table.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/font_resolver.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/handle_table.h"
#include "platform/text/utf8.h"

namespace gdi {
namespace {

HandleTable<GdiObject>& Objects()
{
    static HandleTable<GdiObject> table;
    return table;
}

template <class T> std::shared_ptr<T> Register(std::shared_ptr<T> object, bool stock = false)
{
    // The object carries its own flag and handle, so DeleteObject can tell a stock object and the
    // stock getters can answer a handle from the pointer alone.
    object->stock = stock;
    object->handle = Objects().add(object, stock);
    return object;
}

template <class T> std::shared_ptr<T> FindTyped(HGDIOBJ handle, UINT type)
{
    auto object = Objects().find(handle);
    // The cast is unchecked, so the type tag has to be compared first, and each struct must set
    // the tag its Find function asks for.
    return object && object->type == type ? std::static_pointer_cast<T>(object) : nullptr;
}

std::shared_ptr<Font> MakeFont(const LOGFONT& requested)
{
    LOGFONT lf = requested;
    // A caller's name may fill the whole array without a NUL. Ending it in the copy lets face()
    // read it as a C string.
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return std::make_shared<Font>(lf);
}

LOGFONT StockLogFont(int index)
{
    LOGFONT lf;
    if (index == SYSTEM_FONT) {
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "System");
    } else {
        // In a LOGFONT a negative height is that of the characters, a positive one that of the
        // whole cell.
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
    }
    return lf;
}

}  // namespace

FontFace& Font::face() const
{
    // Once opened, the face stays with the font, so changing `lf` afterwards would not alter what
    // is drawn.
    if (!face_)
        face_ = FontFace::Get(ResolveFaceName(lf.lfFaceName), FaceRequest{lf.lfHeight, lf.lfWeight, lf.lfItalic != 0});
    return *face_;
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) { return Objects().find(handle); }
std::shared_ptr<Pen> FindPen(HGDIOBJ handle) { return FindTyped<Pen>(handle, OBJ_PEN); }
std::shared_ptr<Font> FindFont(HGDIOBJ handle) { return FindTyped<Font>(handle, OBJ_FONT); }
std::shared_ptr<RegionObject> FindRegion(HGDIOBJ handle) { return FindTyped<RegionObject>(handle, OBJ_REGION); }

std::shared_ptr<Brush> FindBrush(HGDIOBJ handle)
{
    // A window class may name its background as a system colour index + 1.
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    // Value 6, for example, means system colour 5. This relies on real handles lying above the
    // range; 0 falls through to the table lookup.
    if (value >= 1 && value <= COLOR_INFOBK + 1) {
        return FindTyped<Brush>(GetSysColorBrush(static_cast<int>(value) - 1), OBJ_BRUSH);
    }
    return FindTyped<Brush>(handle, OBJ_BRUSH);
}

std::shared_ptr<Pen> StockPen(int index)
{
    static std::array<std::shared_ptr<Pen>, 3> pens;
    if (index < WHITE_PEN || index > NULL_PEN) return nullptr;
    auto& pen = pens[index - WHITE_PEN];
    if (!pen) {
        const int style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        pen = Register(std::make_shared<Pen>(style, 1, index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0)), true);
    }
    return pen;
}

std::shared_ptr<Brush> StockBrush(int index)
{
    // Indexed directly by the stock number. The last entry only fills NULL_BRUSH's place, since
    // that brush is hollow.
    static constexpr COLORREF kColors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                           RGB(64, 64, 64),    RGB(0, 0, 0),       RGB(0, 0, 0)};
    static std::array<std::shared_ptr<Brush>, 6> brushes;
    if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
    auto& brush = brushes[index];
    if (!brush) brush = Register(std::make_shared<Brush>(kColors[index], index == NULL_BRUSH), true);
    return brush;
}

std::shared_ptr<Font> StockFont(int index)
{
    static std::array<std::shared_ptr<Font>, 3> fonts;
    // The font numbers are not consecutive, so each is mapped to a slot. Slots 0 and 2 get equal
    // LOGFONTs but separate objects and handles.
    const int slot = index == ANSI_VAR_FONT ? 0 : index == SYSTEM_FONT ? 1 : index == DEFAULT_GUI_FONT ? 2 : -1;
    if (slot < 0) return nullptr;
    auto& font = fonts[slot];
    if (!font) font = Register(MakeFont(StockLogFont(index)), true);
    return font;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index)
{
    // Pens, brushes and fonts share one numbering without overlap, and each getter answers null
    // outside its own part, so the order of these tries does not matter.
    if (auto pen = StockPen(index)) return pen->handle;
    if (auto brush = StockBrush(index)) return brush->handle;
    if (auto font = StockFont(index)) return font->handle;
    return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF c)
{
    // An unknown style becomes a solid pen instead of failing; below, a width under 1 becomes 1
    // and the colour keeps its low 24 bits.
    if (style < PS_SOLID || style > PS_NULL) style = PS_SOLID;
    return static_cast<HPEN>(Register(std::make_shared<Pen>(style, std::max(1, width), c & 0xFFFFFF))->handle);
}

HBRUSH CreateSolidBrush(COLORREF c)
{
    return static_cast<HBRUSH>(Register(std::make_shared<Brush>(c & 0xFFFFFF, false))->handle);
}

HBRUSH gdi::CreateStockSolidBrush(COLORREF color)
{
    // Each call registers another brush that DeleteObject will not remove, so callers should keep
    // the handle and reuse it.
    return static_cast<HBRUSH>(Register(std::make_shared<Brush>(color & 0xFFFFFF, false), true)->handle);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return static_cast<HRGN>(
        Register(std::make_shared<RegionObject>(Canonical({Ordered(RECT{left, top, right, bottom})})))->handle);
}

HRGN CreateRectRgnIndirect(const RECT* rc)
{
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return nullptr;
    return static_cast<HFONT>(Register(MakeFont(*lf))->handle);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Tested before narrowing to a byte: a flag of 256 cast directly would become 0.
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) text::CopyText(face, lf.lfFaceName, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

BOOL DeleteObject(HGDIOBJ handle)
{
    auto object = FindObject(handle);
    // A stock object also answers TRUE below, although it stays in the table and its handle
    // remains usable.
    if (!object) return FALSE;
    // A device context that still holds the object keeps it alive until it
    // selects another; the handle itself is gone at once.
    if (!object->stock) Objects().remove(handle);
    return TRUE;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    static constexpr UINT kDepths[] = {1, 4, 8, 16, 24, 32};
    if (width < 0 || height < 0 || planes != 1 ||
        std::find(std::begin(kDepths), std::end(kDepths), bitsPerPixel) == std::end(kDepths))
        return nullptr;
    if (width == 0 || height == 0) width = height = 1, bitsPerPixel = 1;  // the smallest bitmap, as on the original
    // Rounds the bits of a row up to whole 16-bit words: 3 pixels of 8 bits are 24 bits, (24 + 15)
    // / 16 = 2 words, so 4 bytes.
    const long long rowBytes = (static_cast<long long>(width) * bitsPerPixel + 15) / 16 * 2;
    const long long total = rowBytes * height;
    if (total > INT32_MAX) return nullptr;
    BITMAP info;
    info.bmWidth = width;
    info.bmHeight = height;
    info.bmWidthBytes = static_cast<LONG>(rowBytes);
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(bitsPerPixel);
    auto bitmap = std::make_shared<Bitmap>(info);
    bitmap->bits.resize(static_cast<std::size_t>(total));
    // The caller's rows must already have this padding and fill the whole size; without them the
    // bitmap keeps the zeros from resize.
    if (bits) std::memcpy(bitmap->bits.data(), bits, bitmap->bits.size());
    return static_cast<HBITMAP>(Register(std::move(bitmap))->handle);
}

int GetObject(HGDIOBJ handle, int size, LPVOID out)
{
    auto object = FindObject(handle);
    if (!object) return 0;
    // Declared outside the switch because `from` points at them until the copy at the end.
    LOGPEN pen;
    LOGBRUSH brush;
    const void* from = nullptr;
    std::size_t bytes = 0;
    switch (object->type) {
    case OBJ_PEN: {
        const auto& p = static_cast<const Pen&>(*object);
        pen = LOGPEN{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
        from = &pen, bytes = sizeof pen;
        break;
    }
    case OBJ_BRUSH: {
        const auto& b = static_cast<const Brush&>(*object);
        brush = LOGBRUSH{b.hollow ? BS_NULL : BS_SOLID, b.hollow ? 0 : b.color, 0};
        from = &brush, bytes = sizeof brush;
        break;
    }
    case OBJ_FONT: from = &static_cast<const Font&>(*object).lf, bytes = sizeof(LOGFONT); break;
    case OBJ_BITMAP: from = &static_cast<const Bitmap&>(*object).info, bytes = sizeof(BITMAP); break;
    default: return 0;
    }
    // Comes before the check of `size`, so asking for the needed size works even with a size of 0.
    if (!out) return static_cast<int>(bytes);
    if (size <= 0) return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(size), bytes);
    std::memcpy(out, from, n);
    return static_cast<int>(n);
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    // Half the denominator is added to the magnitude before dividing: 5 * 1 / 2 gives (5 + 1) / 2
    // = 3, and -5 * 1 / 2 gives -3.
    long long half = denominator / 2;
    if (half < 0) half = -half;
    // Rounds half away from zero, as the original does.
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = (product < 0 ? -product : product) + half;
    // Widened before negating, as the negative of INT32_MIN does not fit an int.
    long long result = magnitude / (denominator < 0 ? -static_cast<long long>(denominator) : denominator);
    if (negative) result = -result;
    // The failure value is also a possible result, as for MulDiv(-1, 1, 1), so callers cannot tell
    // the two apart by it.
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

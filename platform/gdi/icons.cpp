// Icons: built from the bits of one icon image of a resource, chosen from an
// icon group, and drawn through their mask.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/handle_table.h"
#include "platform/gdi/raster.h"

namespace {

constexpr UINT kDefaultSizeFlag = 0x0040;  // LR_DEFAULTSIZE
constexpr int kSystemIconSize = 32;        // SM_CXICON, SM_CYICON
constexpr int kLargestImage = 1024;
constexpr UINT kDrawMask = 0x0001;   // DI_MASK
constexpr UINT kDrawImage = 0x0002;  // DI_IMAGE

struct Icon {
    int width = 0;
    int height = 0;
    bool isIcon = true;
    POINT hotspot;
    std::vector<std::uint32_t> color;          // 0x00RRGGBB
    std::vector<std::uint8_t> alpha;           // 0 transparent .. 255 opaque
    std::vector<std::uint8_t> invert;          // 1: a masked-out pixel that inverts the screen under it
    std::vector<std::shared_ptr<Icon>> group;  // the other images of its group, for scaled surfaces
};

gdi::HandleTable<Icon>& Icons()
{
    static gdi::HandleTable<Icon> table;
    return table;
}

std::uint32_t ReadU32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// One pixel value of a packed DIB row: 1, 4 or 8 bits a pixel, first pixel highest.
unsigned PackedIndex(const BYTE* row, int x, int bpp)
{
    const int bit = x * bpp;
    const int shift = 8 - bpp - (bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bpp) - 1);
}

// An icon image: a BITMAPINFOHEADER with the height of image and mask
// together, the palette, the colour rows and the mask rows, both bottom-up.
std::shared_ptr<Icon> ParseIconImage(const BYTE* bits, std::size_t size)
{
    if (size < 40) return nullptr;
    const std::uint32_t headerSize = ReadU32(bits);
    const auto width = static_cast<std::int32_t>(ReadU32(bits + 4));
    const auto doubled = static_cast<std::int32_t>(ReadU32(bits + 8));
    const int bpp = ReadU16(bits + 14);
    const std::uint32_t compression = ReadU32(bits + 16);
    const std::uint32_t colorsUsed = ReadU32(bits + 32);
    if (headerSize < 40 || headerSize > size || compression != 0) return nullptr;
    if (width <= 0 || width > kLargestImage || doubled <= 0 || doubled > 2 * kLargestImage || doubled % 2)
        return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    const int height = doubled / 2;
    const std::size_t paletteSize = bpp <= 8 ? (colorsUsed ? colorsUsed : (1u << bpp)) : colorsUsed;
    if (paletteSize > 256) return nullptr;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t colorOffset = headerSize + 4 * paletteSize;
    const std::size_t maskOffset = colorOffset + stride * height;
    const bool hasMask = maskOffset + maskStride * height <= size;
    if (maskOffset > size || (!hasMask && bpp != 32)) return nullptr;

    auto icon = std::make_shared<Icon>();
    icon->width = width;
    icon->height = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    icon->color.resize(count);
    icon->alpha.assign(count, 255);
    icon->invert.assign(count, 0);
    const BYTE* palette = bits + headerSize;
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + colorOffset + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (bpp <= 8) {
                const unsigned index = PackedIndex(row, x, bpp);
                if (index < paletteSize)
                    rgb = (palette[index * 4 + 2] << 16) | (palette[index * 4 + 1] << 8) | palette[index * 4];
            } else {
                const BYTE* p = row + static_cast<std::size_t>(x) * (bpp / 8);
                rgb = (p[2] << 16) | (p[1] << 8) | p[0];
                if (bpp == 32) {
                    icon->alpha[i] = p[3];
                    anyAlpha |= p[3] != 0;
                }
            }
            icon->color[i] = rgb;
        }
    }
    // A 32-bit image whose alpha is all zero is an old-style image: its mask decides.
    if (anyAlpha) return icon;
    if (!hasMask) {
        std::fill(icon->alpha.begin(), icon->alpha.end(), 255);
        return icon;
    }
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + maskOffset + maskStride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const bool transparent = PackedIndex(row, x, 1) != 0;
            icon->alpha[i] = transparent ? 0 : 255;
            // The original's screen-inverting pixels: masked out, yet with colour.
            icon->invert[i] = transparent && icon->color[i] != 0;
        }
    }
    return icon;
}

std::shared_ptr<Icon> Scaled(const Icon& src, int w, int h)
{
    auto out = std::make_shared<Icon>(src);
    out->width = w;
    out->height = h;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    out->color.resize(count);
    out->alpha.resize(count);
    out->invert.resize(count);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t from = static_cast<std::size_t>(y * src.height / h) * src.width + x * src.width / w;
            const std::size_t to = static_cast<std::size_t>(y) * w + x;
            out->color[to] = src.color[from];
            out->alpha[to] = src.alpha[from];
            out->invert[to] = src.invert[from];
        }
    }
    return out;
}

// What shows an icon at w x h surface pixels: an image of its group of that
// size, or else the largest that fits a whole number of times, scaled by it.
std::shared_ptr<Icon> ImageFor(const std::shared_ptr<Icon>& icon, int w, int h)
{
    std::shared_ptr<Icon> best;
    for (std::size_t i = 0; i <= icon->group.size(); ++i) {
        const std::shared_ptr<Icon>& c = i == 0 ? icon : icon->group[i - 1];
        if (c->width == w && c->height == h) return c;
        if (w % c->width == 0 && h % c->height == 0 && (!best || c->width > best->width)) best = c;
    }
    return Scaled(best ? *best : *icon, w, h);
}

int SizeOrDefault(int requested, UINT flags, int own)
{
    if (requested > 0) return std::min(requested, kLargestImage);
    return (flags & kDefaultSizeFlag) ? kSystemIconSize : own;
}

}  // namespace

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags)
{
    if (!bits) return nullptr;
    POINT hotspot;
    if (!icon) {
        // A cursor image starts with its hot spot.
        if (size < 4) return nullptr;
        hotspot = POINT{ReadU16(bits), ReadU16(bits + 2)};
        bits += 4;
        size -= 4;
    }
    auto parsed = ParseIconImage(bits, size);
    if (!parsed) return nullptr;
    const int w = SizeOrDefault(cx, flags, parsed->width);
    const int h = SizeOrDefault(cy, flags, parsed->height);
    auto made = (w == parsed->width && h == parsed->height) ? parsed : Scaled(*parsed, w, h);
    made->isIcon = icon != FALSE;
    made->hotspot = icon ? POINT{made->width / 2, made->height / 2} : hotspot;
    return static_cast<HICON>(Icons().add(std::move(made)));
}

int LookupIconIdFromDirectoryEx(const BYTE* dir, BOOL icon, int cx, int cy, UINT flags)
{
    if (!dir || ReadU16(dir) != 0 || ReadU16(dir + 2) != (icon ? 1 : 2)) return 0;
    const int count = ReadU16(dir + 4);
    const int wantW = cx > 0 ? cx : kSystemIconSize;
    const int wantH = cy > 0 ? cy : kSystemIconSize;
    constexpr int kDisplayDepth = 32;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    int bestDepth = -1;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = dir + 6 + 14 * i;
        // A cursor's entry gives its width and doubled height as words; an icon's, bytes.
        const int w = icon ? (e[0] ? e[0] : 256) : ReadU16(e);
        const int h = icon ? (e[1] ? e[1] : 256) : ReadU16(e + 2) / 2;
        int depth = ReadU16(e + 6);
        if (depth == 0) depth = e[2] == 2 ? 1 : e[2] == 16 ? 4 : 8;  // old entries give only a colour count
        const long distance = std::abs(w - wantW) + std::abs(h - wantH);
        const int usableDepth = depth <= kDisplayDepth ? depth : -depth;
        if (distance < bestDistance || (distance == bestDistance && usableDepth > bestDepth)) {
            best = ReadU16(e + 12);
            bestDistance = distance;
            bestDepth = usableDepth;
        }
    }
    return best;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    auto found = Icons().find(icon);
    if (!dc || !found) return FALSE;
    const int w = cx > 0 ? cx : found->width;
    const int h = cy > 0 ? cy : found->height;
    if (w > kLargestImage || h > kLargestImage) return FALSE;
    const RECT logical{x, y, x + w, y + h};
    const RECT area = dc->toSurface(logical);
    if (flicker) FillRect(hdc, &logical, flicker);
    const bool image = flags & kDrawImage;
    const bool mask = flags & kDrawMask;
    if (!dc->surface() || !(image || mask)) return TRUE;
    const std::shared_ptr<Icon> drawn = ImageFor(found, w * dc->scale(), h * dc->scale());
    display::Surface& s = *dc->surface();
    gdi::ForEachDrawable(*dc, area, [&](const RECT& piece) {
        for (int py = piece.top; py < piece.bottom; ++py) {
            for (int px = piece.left; px < piece.right; ++px) {
                const std::size_t i = static_cast<std::size_t>(py - area.top) * drawn->width + (px - area.left);
                std::uint32_t& d = s.at(px, py);
                if (!mask) d = drawn->color[i];  // the image alone covers everything
                else if (drawn->invert[i] && image) d ^= drawn->color[i];
                else if (drawn->alpha[i] == 0) continue;  // transparent: the surface shows through
                else d = image ? gdi::BlendPixel(d, drawn->color[i], drawn->alpha[i]) : 0;
            }
        }
    });
    return TRUE;
}

// The original draws at the system icon size; ours are made at the size they
// are shown at, so their own size is that size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DestroyIcon(HICON icon) { return Icons().remove(icon); }

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    auto found = Icons().find(icon);
    if (!found || !info) return FALSE;
    // No bitmaps travel out of the drawing layer: the handles stay null.
    *info = ICONINFO{};
    info->fIcon = found->isIcon;
    info->xHotspot = static_cast<DWORD>(found->hotspot.x);
    info->yHotspot = static_cast<DWORD>(found->hotspot.y);
    return TRUE;
}

namespace gdi {

display::Surface IconPicture(HICON icon)
{
    auto found = Icons().find(icon);
    if (!found) return {};
    display::Surface picture(found->width, found->height, 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t a = found->invert[i] ? 0 : found->alpha[i];
        picture.pixels[i] = (a << 24) | found->color[i];
    }
    return picture;
}

void AddIconImage(HICON icon, const BYTE* bits, DWORD size)
{
    auto found = Icons().find(icon);
    auto image = bits ? ParseIconImage(bits, size) : nullptr;
    if (found && image) found->group.push_back(std::move(image));
}

SIZE IconSize(HICON icon)
{
    auto found = Icons().find(icon);
    return found ? SIZE{found->width, found->height} : SIZE{};
}

}  // namespace gdi

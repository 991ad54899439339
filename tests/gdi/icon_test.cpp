/*
 * Builds icon images and icon directories byte by byte in memory and checks how they are parsed,
 * chosen, drawn and destroyed. IconImage writes one known picture at a given colour depth,
 * MakeIcon turns the bytes into a handle, and the fixture's tests compare the drawn surface with
 * Colour and Transparent, the functions the bytes were made from. The parsing tests damage single
 * fields of a good image, so the byte offsets they use depend on the order in which IconImage
 * writes its header.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

constexpr int kSide = 8;
constexpr std::uint32_t kRed = 0xFF0000;  // 0x00RRGGBB
constexpr std::uint32_t kBlue = 0x0000FF;

// Low byte first, as icon data is stored: 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<BYTE>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, std::uint16_t x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

// The picture every image holds: left half red, right half blue; the
// top-left 2 x 2 pixels are transparent (by the mask, or by alpha at 32 bits)
// and black in the colour image, as icon editors write them.
bool Transparent(int x, int y) { return x < 2 && y < 2; }
// The black matters: where the mask is set, the colour is XORed onto the surface, and only 0
// leaves the pixel as it was.
std::uint32_t Colour(int x, int y) { return Transparent(x, y) ? 0 : x < kSide / 2 ? kRed : kBlue; }

// Writes a 40-byte header, the palette for depths up to 8 bits, the colour rows and then the mask
// rows. `alpha` has an effect at 32 bits only.
std::vector<BYTE> IconImage(int bpp, bool alpha = false)
{
    std::vector<BYTE> v;
    const int paletteSize = bpp <= 8 ? (1 << bpp) : 0;
    Put32(v, 40);
    Put32(v, kSide);
    Put32(v, 2 * kSide);  // image and mask
    Put16(v, 1);
    Put16(v, static_cast<std::uint16_t>(bpp));
    // The header's other six fields stay zero; with the 16 bytes above they fill the 40 it
    // declares.
    for (int i = 0; i < 6; ++i) Put32(v, 0);
    for (int i = 0; i < paletteSize; ++i) Put32(v, i == 1 ? kRed : i == 2 ? kBlue : 0);  // BGRA in memory = 0x00RRGGBB
    // Rows are padded to whole 4-byte units: 8 pixels take 4 bytes at 1 bit and at 4 bits, and 24
    // bytes at 24 bits.
    const int stride = ((kSide * bpp + 31) / 32) * 4;
    for (int y = kSide - 1; y >= 0; --y) {  // bottom-up
        std::vector<BYTE> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t c = Colour(x, y);
            if (bpp <= 8) {
                // A 1-bit palette has only entries 0 and 1, so blue falls back to black there.
                const unsigned index = c == kRed ? 1u : (c == kBlue && bpp > 1) ? 2u : 0u;
                const int bit = x * bpp;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 into
                // the upper half of the byte and x = 1 by 0 into the lower half.
                row[bit / 8] |= static_cast<BYTE>(index << (8 - bpp - bit % 8));
            } else {
                BYTE* p = &row[static_cast<std::size_t>(x * bpp / 8)];
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
                // Without `alpha` all 64 alpha bytes are zero, and the image must then be drawn by
                // its mask, not as wholly transparent.
                if (bpp == 32) p[3] = alpha ? (Transparent(x, y) ? 0 : 255) : 0;
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    for (int y = kSide - 1; y >= 0; --y) {  // the mask, 1 = transparent
        // One byte holds the 8 mask bits of a row; the other three are padding.
        std::vector<BYTE> row(4, 0);
        for (int x = 0; x < kSide; ++x)
            if (Transparent(x, y)) row[0] |= static_cast<BYTE>(0x80 >> x);
        if (y == kSide - 1) row[0] |= 0x01;  // the bottom-right pixel: masked out, yet coloured
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// With `cx` and `cy` at 0 the icon keeps the image's own size, which IconSize confirms as 8 below.
HICON MakeIcon(const std::vector<BYTE>& bits, int cx = 0, int cy = 0)
{
    return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, cx, cy, 0);
}

using IconTest = SurfaceTest;

TEST_F(IconTest, EachDepthDrawsItsColoursAndLeavesTransparentPixelsAlone)
{
    struct Case {
        int bpp;
        bool alpha;
        std::uint32_t right;  // the colour of the right half (1-bit images have black for blue)
    } cases[] = {{1, false, 0},      {4, false, kBlue},  {8, false, kBlue},
                 {24, false, kBlue}, {32, false, kBlue}, {32, true, kBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bpp " + std::to_string(c.bpp) + (c.alpha ? " alpha" : ""));
        std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop);
        HICON icon = MakeIcon(IconImage(c.bpp, c.alpha));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(gdi::IconSize(icon).cx, kSide);
        ASSERT_TRUE(DrawIcon(dc, 10, 20, icon));
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                std::uint32_t want = Transparent(x, y) ? kBackdrop : (x < kSide / 2 ? kRed : c.right);
                // XOR with blue changes the backdrop, while XOR with the black of the 1-bit image
                // leaves it alone.
                if (x == kSide - 1 && y == kSide - 1 && !c.alpha) want = kBackdrop ^ c.right;  // masked colour inverts
                ASSERT_EQ(surface.at(10 + x, 20 + y), want) << x << "," << y;
            }
        }
        // Of 64 pixels the 4 transparent ones stay as they were, which leaves 60; at 1 bit the
        // masked corner does not change either, which leaves 59.
        EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), kSide * kSide - 4 - (c.right == 0 ? 1 : 0));
        const display::Surface picture = gdi::IconPicture(icon);
        ASSERT_EQ(picture.width, kSide);
        EXPECT_EQ(picture.at(0, 0) >> 24, 0u);
        // The top byte is alpha: opaque pixels have 0xFF there even if the image came with a mask
        // and no alpha of its own.
        EXPECT_EQ(picture.at(5, 5), 0xFF000000u | c.right);
        EXPECT_TRUE(DestroyIcon(icon));
    }
}

TEST_F(IconTest, SizesScaleAndHandlesEnd)
{
    HICON icon = MakeIcon(IconImage(4), 16, 16);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(gdi::IconSize(icon).cx, 16);
    DrawIconEx(dc, 0, 0, icon, 32, 24, 0, nullptr, DI_NORMAL);
    // The transparent corner does not shrink the bounds, because the rest of the top row and of
    // the left column is drawn.
    EXPECT_EQ(inkBounds(), (RECT{0, 0, 32, 24}));
    EXPECT_TRUE(untouched(7, 5));  // the transparent corner, scaled by 4 x 3
    // The 2 x 2 corner grows to 8 x 6 pixels, so (7, 5) is its last pixel and (8, 6) the first one
    // past it.
    EXPECT_FALSE(untouched(8, 6));
    ICONINFO info;
    EXPECT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    EXPECT_TRUE(DestroyIcon(icon));
    // Once destroyed, the handle must fail in each call that takes it, and its picture comes back
    // empty.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
    EXPECT_FALSE(GetIconInfo(icon, &info));
    EXPECT_EQ(gdi::IconPicture(icon).width, 0);
}

TEST(IconParsing, MalformedImagesAreRefused)
{
    const std::vector<BYTE> good = IconImage(4);
    std::vector<BYTE> badDepth = good;
    // Byte 14 is the low byte of the bit depth, after three 4-byte fields and one 2-byte field.
    badDepth[14] = 7;
    std::vector<BYTE> noWidth = good;
    noWidth[4] = 0;
    std::vector<BYTE> oddHeight = good;
    // The height field counts image and mask together, 16 here; an odd 15 cannot be halved into
    // the two.
    oddHeight[8] = 15;
    // These 8 bytes are the last two of the mask's eight 4-byte rows.
    const std::vector<BYTE> cut(good.begin(), good.end() - 8);  // the mask is missing
    const std::vector<BYTE>* refused[] = {&badDepth, &noWidth, &oddHeight, &cut};
    for (const std::vector<BYTE>* bits : refused) EXPECT_EQ(MakeIcon(*bits), nullptr);
    EXPECT_EQ(CreateIconFromResourceEx(nullptr, 100, TRUE, 0x00030000, 0, 0, 0), nullptr);
    // One byte less than the header needs.
    EXPECT_EQ(CreateIconFromResourceEx(good.data(), 39, TRUE, 0x00030000, 0, 0, 0), nullptr);
}

std::vector<BYTE> Directory(std::uint16_t type, const std::vector<std::array<int, 4>>& entries)
{
    std::vector<BYTE> v;
    Put16(v, 0);
    Put16(v, type);
    Put16(v, static_cast<std::uint16_t>(entries.size()));
    for (const auto& [w, h, bpp, id] : entries) {
        // A byte cannot hold 256, so the format writes that size as 0.
        v.push_back(static_cast<BYTE>(w == 256 ? 0 : w));
        v.push_back(static_cast<BYTE>(h == 256 ? 0 : h));
        v.push_back(bpp == 4 ? 16 : 0);
        v.push_back(0);
        Put16(v, 1);
        Put16(v, static_cast<std::uint16_t>(bpp));
        Put32(v, 1000);
        Put16(v, static_cast<std::uint16_t>(id));
    }
    return v;
}

TEST(IconDirectory, PicksTheImageThatFitsBest)
{
    // The ids do not follow the order of the entries, so an index returned in place of an id would
    // show.
    const auto dir = Directory(1, {{16, 16, 4, 2}, {32, 32, 4, 1}, {32, 32, 8, 3}, {48, 48, 32, 4}});
    struct Case {
        int cx, cy, id;
    } cases[] = {{32, 32, 3}, {16, 16, 2}, {0, 0, 3}, {48, 48, 4}, {40, 40, 4}, {20, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx));
        // Between the two 32-pixel images the deeper one wins, id 3, and a size of 0 asks for 32
        // as well. 40 lies midway between 32 and 48 and takes the larger; 20 is nearest to 16.
        EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, c.cx, c.cy, 0), c.id);
    }
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), FALSE, 32, 32, 0), 0);  // not a cursor group
    auto broken = dir;
    // The directory's first two bytes are reserved and must be zero.
    broken[0] = 1;
    EXPECT_EQ(LookupIconIdFromDirectoryEx(broken.data(), TRUE, 32, 32, 0), 0);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(nullptr, TRUE, 32, 32, 0), 0);
}

}  // namespace
}  // namespace gdi_test

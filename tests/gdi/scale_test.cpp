// Drawing on a HiDPI surface: the same calls on a surface of scale 1 and on
// one of scale N must give the same picture with every pixel an N x N block,
// except text, which is rendered at twice its size, and icons, which take the
// group's image that fits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "tests/gdi/surface_fixture.h"
#include "tests/support/scaled_picture.h"

namespace gdi_test {
namespace {

constexpr int kW = 48, kH = 36;  // logical
// Not zero, so that an origin left unscaled shifts the picture on the larger surface and shows up
// in the comparison.
constexpr POINT kOrigin{3, 2};   // the context's (0,0) on the surface, logical

class ScaleTest : public ::testing::Test {
protected:
    // TEST_F builds its fixture without arguments and so gets factor 2. ScaledDrawing passes its
    // own.
    explicit ScaleTest(int factor = 2) : n(factor), scaled(n * kW, n * kH, kBackdrop)
    {
        // The scale is in place before a context is made on the surface. Both contexts get the
        // same origin and clip rectangle, in logical units.
        scaled.scale = n;
        for (int i = 0; i < 2; ++i) dc[i] = gdi::CreateSurfaceDC(i ? &scaled : &one, kOrigin, {RECT{0, 0, kW, kH}});
    }
    ~ScaleTest() override
    {
        // The contexts go first, while the surfaces they draw on still exist; members are
        // destroyed after this body.
        for (HDC d : dc) gdi::DeleteSurfaceDC(d);
    }
    // Runs `draw` once for each context, so whatever it selects or sets is held by both, and
    // anything it creates is created twice.
    void drawBoth(const std::function<void(HDC)>& draw)
    {
        for (HDC d : dc) draw(d);
    }
    // Device pixels of `scaled` that are not their logical pixel of `one`.
    int notEnlarged() const
    {
        int count = 0;
        // Integer division maps each n x n block to one logical pixel: at n = 2, device pixels (6,
        // 4) to (7, 5) are all compared with (3, 2).
        for (int y = 0; y < scaled.height; ++y)
            for (int x = 0; x < scaled.width; ++x) count += scaled.at(x, y) != one.at(x / n, y / n);
        return count;
    }

    // Must stay declared before `scaled`, whose initializer multiplies by it; members are
    // initialized in the order of declaration.
    const int n;  // device pixels a logical one
    display::Surface one{kW, kH, kBackdrop};
    display::Surface scaled;
    // dc[0] draws on `one`, dc[1] on `scaled`.
    HDC dc[2] = {};
};

struct Drawing {
    const char* name;
    std::function<void(HDC)> draw;
    // Two blank surfaces also match, so a drawing states whether it should leave something. Only
    // the one that cancels itself says no.
    bool leavesInk = true;
};

void Fill(HDC d, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(d, &r, b);
    DeleteObject(b);
}

void InvertedLines(HDC d)
{
    // The patch ends inside the lines' extent, so they invert both its colour and the backdrop.
    Fill(d, RECT{0, 0, 30, 20}, RGB(10, 200, 30));
    SetROP2(d, R2_NOT);
    MoveToEx(d, 4, 1, nullptr);
    // A line leaves out its end point and the next one starts there, so the corners (4, 25) and
    // (30, 12) are inverted once and do not cancel.
    LineTo(d, 4, 25);
    LineTo(d, 30, 12);  // a slanted one too
    LineTo(d, 2, 12);
}

const Drawing kDrawings[] = {
    {"FillRect",
     [](HDC d) {
         Fill(d, RECT{2, 3, 20, 17}, RGB(1, 2, 3));
     }},
    {"SunkenEdgeWithMiddle",
     [](HDC d) {
         RECT r{1, 1, 30, 20};
         DrawEdge(d, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
     }},
    {"BottomRightEdge",
     [](HDC d) {
         RECT r{0, 0, 25, 16};
         DrawEdge(d, &r, EDGE_SUNKEN, BF_BOTTOMRIGHT);
     }},
    {"FrameRect",
     [](HDC d) {
         RECT r{5, 4, 22, 15};
         FrameRect(d, &r, GetSysColorBrush(COLOR_BTNSHADOW));
     }},
    {"InvertRect",
     [](HDC d) {
         Fill(d, RECT{0, 0, 20, 20}, RGB(200, 100, 50));
         // Runs past the patch at x = 20, so two different colours are inverted.
         RECT r{5, 5, 30, 12};
         InvertRect(d, &r);
     }},
    {"InvertedLines", InvertedLines},
    {"InvertedLinesTwiceLeaveNothing",
     [](HDC d) {
         SetROP2(d, R2_NOT);
         // The second pass must hit exactly the pixels of the first, at the full thickness of the
         // scaled line, or something stays behind.
         for (int i = 0; i < 2; ++i) {
             MoveToEx(d, 10, 0, nullptr);
             LineTo(d, 10, 30);
         }
     },
     false},
    {"WidePenRectangle",
     [](HDC d) {
         HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
         HGDIOBJ old = SelectObject(d, pen);
         Rectangle(d, 4, 4, 28, 22);
         // The pen is deselected before it is deleted, so the context does not end up holding a
         // deleted object.
         SelectObject(d, old);
         DeleteObject(pen);
     }},
    {"Polygon",
     [](HDC d) {
         const POINT pts[] = {{2, 2}, {30, 8}, {10, 25}};
         Polygon(d, pts, 3);
     }},
    {"FocusRect",
     [](HDC d) {
         RECT r{3, 3, 26, 14};
         DrawFocusRect(d, &r);
     }},
    {"CheckBox",
     [](HDC d) {
         RECT r{0, 0, 20, 20};
         DrawFrameControl(d, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
     }},
    {"ScrollArrow",
     [](HDC d) {
         RECT r{20, 0, 36, 16};
         DrawFrameControl(d, &r, DFC_SCROLL, DFCS_SCROLLDOWN);
     }},
    {"SetPixel", [](HDC d) { SetPixel(d, 7, 9, RGB(255, 0, 0)); }},
    {"ClippedFill",
     [](HDC d) {
         IntersectClipRect(d, 5, 5, 15, 12);
         // Cuts a 2 x 2 hole into the 10 x 7 clip, which leaves 70 - 4 = 66 logical pixels to
         // fill.
         ExcludeClipRect(d, 8, 7, 10, 9);
         Fill(d, RECT{0, 0, 40, 30}, RGB(0, 0, 0));
     }},
    {"ClipRegion",
     [](HDC d) {
         HRGN a = CreateRectRgn(2, 2, 14, 10);
         HRGN b = CreateRectRgn(9, 6, 25, 18);
         // XOR leaves out the overlap {9, 6, 14, 10}, so the clip has inner edges that must be
         // scaled as well.
         CombineRgn(a, a, b, RGN_XOR);
         SetViewportOrgEx(d, 3, 1, nullptr);  // moves the drawing, not the clip
         SelectClipRgn(d, a);
         Fill(d, RECT{0, 0, 40, 30}, RGB(0, 0, 0));
         DeleteObject(a);
         DeleteObject(b);
     }},
    {"ViewportOrigin",
     [](HDC d) {
         SetViewportOrgEx(d, 7, -3, nullptr);
         // With the origin at (7, -3) the rectangle lands on x 7 to 17 and y 2 to 12, within the
         // context. A negative offset is scaled too.
         Fill(d, RECT{0, 5, 10, 15}, RGB(9, 9, 9));
     }},
    {"ScrollDC",
     [](HDC d) {
         Fill(d, RECT{2, 2, 12, 10}, RGB(50, 60, 70));
         // The area is both what scrolls and the clip. The block at {2, 2, 12, 10} moves to {7, 5,
         // 17, 13}, which at scale N must be a shift of 5N by 3N device pixels.
         RECT area{0, 0, 30, 20};
         ScrollDC(d, 5, 3, &area, &area, nullptr, nullptr);
     }},
    {"DestinationInvert",
     [](HDC d) {
         Fill(d, RECT{0, 0, 40, 30}, RGB(0, 128, 255));
         PatBlt(d, 3, 4, 11, 7, DSTINVERT);
     }},
};

// Lines, edges and inverted lines are as many device pixels thick as the scale.
class ScaledDrawing : public ScaleTest, public ::testing::WithParamInterface<std::tuple<Drawing, int>> {
protected:
    // GetParam is static, so it can be called here before the parameter base class has been
    // constructed.
    ScaledDrawing() : ScaleTest(std::get<1>(GetParam())) {}
};

TEST_P(ScaledDrawing, IsTheLogicalPictureWithEveryPixelEnlarged)
{
    drawBoth(std::get<0>(GetParam()).draw);
    int inked = 0;
    // Ink is counted on the scale 1 surface alone, since the comparison below ties the other one
    // to it.
    for (std::uint32_t p : one.pixels) inked += p != kBackdrop;
    EXPECT_EQ(inked > 0, std::get<0>(GetParam()).leavesInk);
    EXPECT_EQ(notEnlarged(), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, ScaledDrawing,
                         ::testing::Combine(::testing::ValuesIn(kDrawings), ::testing::Values(2, 3)),
                         [](const auto& c) {
                             // Gives names such as FillRectAtScale2, unique for each pair of
                             // drawing and scale.
                             return std::string(std::get<0>(c.param).name) + "AtScale" +
                                 std::to_string(std::get<1>(c.param));
                         });

TEST_F(ScaleTest, TheContextAnswersInLogicalPixels)
{
    drawBoth([](HDC d) { IntersectClipRect(d, 4, 5, 17, 9); });
    RECT box[2];
    for (int i = 0; i < 2; ++i) GetClipBox(dc[i], &box[i]);
    // The clip comes back as it was set. An answer in device pixels would be twice as large on the
    // second context.
    EXPECT_EQ(box[0], (RECT{4, 5, 17, 9}));
    EXPECT_EQ(box[1], box[0]);
    EXPECT_EQ(GetDeviceCaps(dc[1], HORZRES), GetDeviceCaps(dc[0], HORZRES));
    // The reported resolution stays at 96 whatever the scale, so sizes worked out from it agree
    // with those at scale 1.
    EXPECT_EQ(GetDeviceCaps(dc[1], LOGPIXELSX), 96);
    drawBoth([](HDC d) { SetPixel(d, 6, 6, RGB(1, 2, 3)); });
    EXPECT_EQ(GetPixel(dc[1], 6, 6), RGB(1, 2, 3));
    // x = 20 lies beyond the clip's right edge at 17, and reading there fails just as drawing
    // would do nothing.
    EXPECT_EQ(GetPixel(dc[1], 20, 6), CLR_INVALID);  // clipped away, as at scale 1
    EXPECT_EQ(GetPixel(dc[0], 20, 6), CLR_INVALID);
}

// --- text ---

class ScaledText : public ScaleTest {
protected:
    ScaledText()
    {
        // One font serves both contexts, so any difference in measuring or drawing comes from the
        // scale.
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        drawBoth([this](HDC d) {
            SelectObject(d, font);
            SetBkMode(d, TRANSPARENT);
        });
    }
    ~ScaledText() override
    {
        // Runs before the base destructor deletes the contexts, so the font can be swapped for a
        // stock one first and then deleted unselected.
        drawBoth([](HDC d) { SelectObject(d, GetStockObject(SYSTEM_FONT)); });
        DeleteObject(font);
    }
    HFONT font = nullptr;
};

TEST_F(ScaledText, MeasuresAsAt96Dpi)
{
    SIZE size[2];
    TEXTMETRIC tm[2];
    for (int i = 0; i < 2; ++i) {
        GetTextExtentPoint32(dc[i], "Horiz. Align", 12, &size[i]);
        GetTextMetrics(dc[i], &tm[i]);
    }
    // Text is drawn with finer glyphs but must take the same logical space, or a layout made at
    // scale 1 would no longer fit.
    EXPECT_EQ(size[1].cx, size[0].cx);
    EXPECT_EQ(size[1].cy, size[0].cy);
    EXPECT_EQ(tm[1].tmHeight, tm[0].tmHeight);
    EXPECT_EQ(tm[1].tmAscent, tm[0].tmAscent);
    EXPECT_EQ(tm[1].tmAveCharWidth, tm[0].tmAveCharWidth);
}

// Twice as large, but rendered at that size, not as doubled pixels.
TEST_F(ScaledText, IsRenderedAtTwiceItsSizeNotAsDoubledPixels)
{
    drawBoth([](HDC d) { TextOut(d, 2, 3, "Wagon ljy", -1); });
    const RECT small = test_support::InkBounds(one, RECT{0, 0, one.width, one.height}, kBackdrop);
    const RECT big = test_support::InkBounds(scaled, RECT{0, 0, scaled.width, scaled.height}, kBackdrop);
    // Without ink the bounds would have nothing to compare, so an empty picture stops the test
    // here.
    ASSERT_GT(small.right, small.left);
    // Two device pixels are one logical pixel. Edges may differ by that much because the larger
    // glyphs are rendered afresh.
    for (const auto& [got, want] :
         {std::pair{big.left, small.left}, {big.top, small.top}, {big.right, small.right}, {big.bottom, small.bottom}})
        EXPECT_NEAR(got, 2 * want, 2);
    // Blocks of merely doubled pixels would each be uniform. Over a third of the inked blocks must
    // be mixed, and over three quarters of the inked rows smooth; multiplying both sides keeps the
    // ratios in whole numbers.
    const test_support::Sharpness m =
        test_support::MeasureSharpness(scaled, RECT{0, 0, scaled.width, scaled.height}, kBackdrop, 2);
    EXPECT_GT(m.mixedBlocks * 3, m.inkedBlocks) << "most of the text's 2 x 2 blocks should differ within";
    EXPECT_GT(m.smoothRows * 4, m.inkRows * 3) << "a glyph row's edges should have more than scaled grey levels";
}

// A character the font lacks comes from a linked font, at twice its size
// too, shaped text (an Arabic word, joined) as well: the glyphs laid out at
// 96 dpi are drawn from the same file at twice the size.
TEST_F(ScaledText, LinkedFontsAreRenderedAtTwiceTheirSizeToo)
{
    for (const char* text : {"\xE6\xBC\xA2", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"}) {  // a CJK ideograph; "سلام"
        SCOPED_TRACE(text);
        // Both surfaces are cleared for each text, or the ink of the previous one would widen the
        // bounds.
        std::fill(one.pixels.begin(), one.pixels.end(), kBackdrop);
        std::fill(scaled.pixels.begin(), scaled.pixels.end(), kBackdrop);
        drawBoth([&](HDC d) { TextOut(d, 2, 3, text, -1); });
        const RECT small = test_support::InkBounds(one, RECT{0, 0, one.width, one.height}, kBackdrop);
        const RECT big = test_support::InkBounds(scaled, RECT{0, 0, scaled.width, scaled.height}, kBackdrop);
        ASSERT_GT(small.right - small.left, 4) << "the text is drawn, not a box";
        // Only the extents are compared here, not the positions, with three device pixels of
        // slack.
        EXPECT_NEAR(big.right - big.left, 2 * (small.right - small.left), 3);
        EXPECT_NEAR(big.bottom - big.top, 2 * (small.bottom - small.top), 3);
        const test_support::Sharpness m =
            test_support::MeasureSharpness(scaled, RECT{0, 0, scaled.width, scaled.height}, kBackdrop, 2);
        EXPECT_GT(m.mixedBlocks * 3, m.inkedBlocks);
    }
}

TEST_F(ScaledText, KeepsToItsClipAndBackgroundInLogicalPixels)
{
    drawBoth([](HDC d) {
        SetBkMode(d, OPAQUE);
        SetBkColor(d, RGB(255, 255, 0));
        // The rectangle is logical and relative to the origin (3, 2), so on the larger surface it
        // covers x from 2 * 7 = 14 to 46 and y from 2 * 6 = 12 to 28.
        RECT clip{4, 4, 20, 12};
        ExtTextOut(d, 2, 2, ETO_CLIPPED, &clip, "Wagon", 5, nullptr);
    });
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x) {
            // The text starts at (2, 2), above and to the left of the clip, so both glyphs and
            // background would spill over if the clip were ignored or left unscaled.
            const bool inside = x >= 2 * (kOrigin.x + 4) && x < 2 * (kOrigin.x + 20) && y >= 2 * (kOrigin.y + 4) &&
                y < 2 * (kOrigin.y + 12);
            if (!inside) {
                ASSERT_EQ(scaled.at(x, y), kBackdrop) << x << "," << y;
            }
        }
    // The opaque background fills the clipped cell exactly.
    EXPECT_EQ(scaled.at(2 * (kOrigin.x + 4), 2 * (kOrigin.y + 4)), 0xFFFF00u);
}

// --- icons ---

// A 32-bit icon image of side `n`, each pixel `colour(x, y)`, all opaque.
std::vector<BYTE> IconBits(int n, const std::function<std::uint32_t(int, int)>& colour)
{
    std::vector<BYTE> v;
    // Writes the low byte first, as the format requires, whatever the byte order of the machine.
    const auto put32 = [&v](std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
    };
    put32(40);
    put32(static_cast<std::uint32_t>(n));
    // An icon's header states twice the image height, since the format counts the colour rows and
    // the mask rows together.
    put32(static_cast<std::uint32_t>(2 * n));
    put32(1 | (32 << 16));  // planes, bits a pixel
    // Six zero fields after the first four values complete the 40-byte header.
    for (int i = 0; i < 6; ++i) put32(0);
    // The rows are stored from the bottom up, so the last one is written first.
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) put32(0xFF000000u | colour(x, y));
    return v;
}

// Differs from Stripes in colours and pattern, so the pixels show which image was drawn.
// Neighbouring pixels contrast, so smoothing or a shift by one pixel would show too.
std::uint32_t Checker(int x, int y) { return (x + y) % 2 ? 0xFF0000 : 0x00FF00; }
std::uint32_t Stripes(int x, int) { return x % 3 ? 0x0000FF : 0xFFFF00; }

struct IconCase {
    const char* name;
    std::vector<int> groupSides;  // of the other images (striped), beside the icon's own 8 (checkered)
    int drawnSide;                // logical
    // The rule tested is that the largest image whose side divides the device side, twice
    // `drawnSide`, is taken.
    int expectedSource;           // the side of the image expected on the scale-2 surface
};

class ScaledIcon : public ScaleTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ScaledIcon, TakesTheGroupsImageThatFitsByWholePixels)
{
    const IconCase c = GetParam();
    const std::vector<BYTE> own = IconBits(8, Checker);
    HICON icon = CreateIconFromResourceEx(own.data(), static_cast<DWORD>(own.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    // The other images go into the same icon handle, so the drawing call has the whole group to
    // choose from.
    for (int side : c.groupSides) {
        const std::vector<BYTE> bits = IconBits(side, Stripes);
        gdi::AddIconImage(icon, bits.data(), static_cast<DWORD>(bits.size()));
    }
    DrawIconEx(dc[1], 0, 0, icon, c.drawnSide, c.drawnSide, 0, nullptr, DI_NORMAL);
    // `factor` is a whole number in every row: a 16-pixel source drawn at logical 16 covers 32
    // device pixels, so each source pixel becomes a 2 x 2 block.
    const int device = 2 * c.drawnSide, factor = device / c.expectedSource;
    const auto source = c.expectedSource == 8 ? Checker : Stripes;
    for (int y = 0; y < device; ++y)
        for (int x = 0; x < device; ++x)
            ASSERT_EQ(scaled.at(2 * kOrigin.x + x, 2 * kOrigin.y + y), source(x / factor, y / factor)) << x << "," << y;
    // The pixel just right of the icon must be untouched, so drawing one that is too wide fails as
    // well.
    EXPECT_TRUE(scaled.at(2 * kOrigin.x + device, 2 * kOrigin.y) == kBackdrop);
    DestroyIcon(icon);
}

// For LargestThatDivides the device side is 32: 24 is larger but does not divide it, nor does 12,
// and 16 is preferred to the icon's own 8. In the last row 12 does not divide 16, so the own image
// is doubled.
INSTANTIATE_TEST_SUITE_P(Groups, ScaledIcon,
                         ::testing::Values(IconCase{"OwnImageDoubled", {}, 8, 8},
                                           IconCase{"LargerImageExact", {16}, 8, 16},
                                           IconCase{"LargestThatDivides", {12, 16, 24}, 16, 16},
                                           IconCase{"NoneDividesButTheOwn", {12}, 8, 8}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace gdi_test

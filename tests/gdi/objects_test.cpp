/*
 * Exercises the object half of a GDI implementation: selecting, deleting and describing pens,
 * brushes, fonts and bitmaps, along with MulDiv, the system colours and the modes of a device
 * context. Tests on the SurfaceTest fixture use its dc and surface and check drawn pixels as well
 * as return values, while the plain TEST ones need no context or make their own. The table-driven
 * tests push rows through one sequence of create, query and compare. Several go on to use a handle
 * after deleting it, to show that it is then refused, so deletions have to stay where they are in
 * the order of steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

using ObjectTest = SurfaceTest;

TEST_F(ObjectTest, SelectObjectReturnsWhatItReplaces)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    HBRUSH brush = CreateSolidBrush(RGB(8, 8, 8));
    HFONT font = CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    struct Case {
        HGDIOBJ object;
        UINT type;
    } cases[] = {{pen, OBJ_PEN}, {brush, OBJ_BRUSH}, {font, OBJ_FONT}};
    for (const Case& c : cases) {
        HGDIOBJ before = GetCurrentObject(dc, c.type);
        // A failed SelectObject returns null, so a null `before` would let the next comparison
        // pass on a failure.
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(SelectObject(dc, c.object), before);
        EXPECT_EQ(GetCurrentObject(dc, c.type), c.object);
        // Putting the old object back leaves none of the case objects selected when they are
        // deleted below.
        EXPECT_EQ(SelectObject(dc, before), c.object);
    }
    // A null object, a value that is no handle and a null context all fail in the same way, by
    // returning null.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x12345678)), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
    for (const Case& c : cases) EXPECT_TRUE(DeleteObject(c.object));
    for (const Case& c : cases) EXPECT_FALSE(DeleteObject(c.object));  // already gone
}

TEST_F(ObjectTest, AnObjectDeletedWhileSelectedStaysUsableByThatContext)
{
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, brush);
    // Deletion succeeds although the brush is selected. The handle dies at once, but the context
    // must still be able to paint with the brush, which the green pixel below proves.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(dc, brush), nullptr);  // the handle is no longer valid
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

TEST_F(ObjectTest, StockObjectsSurviveDeletion)
{
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    // Deleting a stock object reports success and does nothing. The fill that follows uses the
    // same handle and must still come out black.
    EXPECT_TRUE(DeleteObject(black));
    const RECT r{0, 0, 1, 1};
    EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(black)));
    EXPECT_EQ(at(0, 0), RGB(0, 0, 0));
    // An index that names no stock object gives null rather than some default.
    EXPECT_EQ(GetStockObject(9999), nullptr);
    for (int index : {WHITE_PEN, BLACK_PEN, NULL_PEN, ANSI_VAR_FONT, SYSTEM_FONT, DEFAULT_GUI_FONT})
        EXPECT_NE(GetStockObject(index), nullptr) << index;
}

TEST(FontObject, GetObjectCopiesTheLogFont)
{
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    std::strcpy(lf.lfFaceName, "Liberation Serif");
    HFONT font = CreateFontIndirect(&lf);
    // With a null buffer GetObject only reports how many bytes the full structure takes.
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
    LOGFONT out;
    EXPECT_EQ(GetObject(font, sizeof out, &out), static_cast<int>(sizeof out));
    EXPECT_EQ(out.lfHeight, -13);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_STREQ(out.lfFaceName, "Liberation Serif");
    DeleteObject(font);
    // Once the font is deleted the answer is 0, even with a buffer that was large enough before.
    EXPECT_EQ(GetObject(font, sizeof out, &out), 0);
}

TEST(GdiObjects, GetObjectDescribesPensAndBrushes)
{
    HPEN dashed = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    // The stock rows show that a pen nobody created still describes itself, and that the null pen
    // reports width 1 and black.
    struct PenCase {
        HGDIOBJ pen;
        UINT style;
        LONG width;
        COLORREF color;
    } pens[] = {
        {dashed, PS_DASH, 3, RGB(1, 2, 3)},
        {GetStockObject(WHITE_PEN), PS_SOLID, 1, RGB(255, 255, 255)},
        {GetStockObject(NULL_PEN), PS_NULL, 1, RGB(0, 0, 0)},
    };
    for (const PenCase& c : pens) {
        EXPECT_EQ(GetObject(c.pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
        LOGPEN lp;
        ASSERT_EQ(GetObject(c.pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, c.style);
        // lopnWidth is a POINT, and its x alone holds the width.
        EXPECT_EQ(lp.lopnWidth.x, c.width);
        EXPECT_EQ(lp.lopnColor, c.color);
    }
    HBRUSH solid = CreateSolidBrush(RGB(9, 8, 7));
    // The system colour row takes its expected value from GetSysColor, so it checks that brush and
    // colour agree and not what the colour is.
    struct BrushCase {
        HGDIOBJ brush;
        UINT style;
        COLORREF color;
    } brushes[] = {
        {solid, BS_SOLID, RGB(9, 8, 7)},
        {GetStockObject(LTGRAY_BRUSH), BS_SOLID, RGB(192, 192, 192)},
        {GetSysColorBrush(COLOR_HIGHLIGHT), BS_SOLID, GetSysColor(COLOR_HIGHLIGHT)},
        {GetStockObject(NULL_BRUSH), BS_NULL, 0},
    };
    for (const BrushCase& c : brushes) {
        EXPECT_EQ(GetObject(c.brush, 0, nullptr), static_cast<int>(sizeof(LOGBRUSH)));
        LOGBRUSH lb;
        ASSERT_EQ(GetObject(c.brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, c.style);
        EXPECT_EQ(lb.lbColor, c.color);
        EXPECT_EQ(lb.lbHatch, 0u);
    }
    // A short buffer takes what fits; a deleted object answers nothing.
    UINT style = 99;
    // The buffer has room for one UINT, so just the first field of the LOGPEN, its style, is
    // copied, and the result is the number of bytes copied.
    EXPECT_EQ(GetObject(dashed, sizeof style, &style), static_cast<int>(sizeof style));
    EXPECT_EQ(style, static_cast<UINT>(PS_DASH));
    // A size of 0 with a real buffer copies nothing and returns 0. The size query needs the null
    // pointer.
    EXPECT_EQ(GetObject(dashed, 0, &style), 0);
    DeleteObject(dashed);
    DeleteObject(solid);
    LOGBRUSH lb;
    EXPECT_EQ(GetObject(dashed, sizeof lb, &lb), 0);
    EXPECT_EQ(GetObject(solid, sizeof lb, &lb), 0);
}

TEST_F(ObjectTest, BitmapsTellTheirSizeAndFormat)
{
    struct Case {
        int width, height;
        UINT bitsPerPixel;
        // Rows are padded to 16 bits, so bmWidthBytes is (width * bits + 15) / 16 * 2. For 17
        // pixels of 24 bits that is (408 + 15) / 16 = 26 words, or 52 bytes.
        BITMAP expected;  // bmType, bmWidth, bmHeight, bmWidthBytes, bmPlanes, bmBitsPixel
    } cases[] = {
        {10, 3, 1, {0, 10, 3, 2, 1, 1, nullptr}},
        {17, 2, 1, {0, 17, 2, 4, 1, 1, nullptr}},     // rows padded to whole words
        {17, 2, 24, {0, 17, 2, 52, 1, 24, nullptr}},  // 51 bytes of pixels, one of padding
        {5, 5, 32, {0, 5, 5, 20, 1, 32, nullptr}},
        {0, 7, 32, {0, 1, 1, 2, 1, 1, nullptr}},  // no size: one monochrome pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The size comes from the expected bitmap, not from the one asked for, so the 0 x 7 case
        // still supplies the two bytes its single monochrome pixel row takes.
        const std::vector<BYTE> bits(static_cast<std::size_t>(c.expected.bmWidthBytes * c.expected.bmHeight), 0x5A);
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, c.bitsPerPixel, bits.data());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
        BITMAP bm;
        // A non-null start value makes the later null check prove that GetObject wrote the field.
        bm.bmBits = &bm;
        ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, c.expected.bmWidth);
        EXPECT_EQ(bm.bmHeight, c.expected.bmHeight);
        EXPECT_EQ(bm.bmWidthBytes, c.expected.bmWidthBytes);
        EXPECT_EQ(bm.bmPlanes, c.expected.bmPlanes);
        EXPECT_EQ(bm.bmBitsPixel, c.expected.bmBitsPixel);
        EXPECT_EQ(bm.bmBits, nullptr);
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 0);
    }
    HBITMAP unfilled = CreateBitmap(4, 4, 1, 8, nullptr);  // no bits: the pixels start at zero
    EXPECT_NE(unfilled, nullptr);
    DeleteObject(unfilled);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 3, nullptr), nullptr);  // no such depth
    EXPECT_EQ(CreateBitmap(-4, 4, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);               // one plane only
    // One row alone would take 2^30 * 4 = 2^32 bytes, more than the 2^31 - 1 a LONG can hold, so
    // the size has to be worked out in a wider type to be refused.
    EXPECT_EQ(CreateBitmap(1 << 30, 1 << 30, 1, 32, nullptr), nullptr);  // more than a LONG of bytes
    // A surface's device context takes no bitmap.
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    DeleteObject(bitmap);
}

TEST(FontObject, LongFaceNamesAreCutAtACharacterBoundary)
{
    std::string face(29, 'a');
    face += "\xC3\xA9\xC3\xA9";  // two 2-byte characters across the 31-byte limit
    HFONT font = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face.c_str());
    LOGFONT out;
    GetObject(font, sizeof out, &out);
    // The kept name is 29 + 2 = 31 bytes, which with its terminator fills the 32 of lfFaceName.
    // Keeping the second accented character would take 33 bytes before the terminator.
    EXPECT_EQ(std::string(out.lfFaceName), std::string(29, 'a') + "\xC3\xA9");
    DeleteObject(font);
}

TEST(Arithmetic, MulDivRoundsHalfAwayFromZero)
{
    // 80 * 96 / 720 is 10.67 and gives 11; 7 * -1 / 2 is -3.5 and gives -4. A zero denominator or
    // a result too large for an int gives -1. The last row's product overflows 32 bits but its
    // quotient fits, so the product must be formed in 64 bits.
    struct Case {
        int number, numerator, denominator, result;
    } cases[] = {
        {80, 96, 720, 11}, {-80, 96, 720, -11}, {5, 1, 2, 3}, {-5, 1, 2, -3},         {7, -1, 2, -4},
        {4, 1, 3, 1},      {1, 1, 0, -1},       {0, 5, 7, 0}, {0x7FFFFFFF, 2, 1, -1}, {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(SystemColours, TheClassicScheme)
{
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_3DLIGHT, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {COLOR_DESKTOP, RGB(0, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    };
    // One pixel is enough, since each fill covers the whole surface and is read back at once.
    display::Surface s(1, 1);
    HDC dc = gdi::CreateSurfaceDC(&s, POINT{}, {RECT{0, 0, 1, 1}});
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
        HBRUSH brush = GetSysColorBrush(c.index);
        // Asking again must give the same handle: these brushes are shared, not made for each
        // call, and the loop deletes none of them.
        EXPECT_EQ(GetSysColorBrush(c.index), brush);
        const RECT r{0, 0, 1, 1};
        FillRect(dc, &r, brush);
        // Surface pixels are 0xRRGGBB while a COLORREF has red in its low byte, so the pixel is
        // converted before comparing.
        EXPECT_EQ(AsColorRef(s.at(0, 0)), c.color) << c.index;
    }
    // A bad index gives 0, which is also the colour black, so only the brush call lets a caller
    // tell a failure apart.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    gdi::DeleteSurfaceDC(dc);
}

TEST_F(ObjectTest, ColoursAndModesReturnTheirPreviousValue)
{
    // The expected return values of these first calls are the defaults of a new context: black
    // text on an opaque white background, drawn with R2_COPYPEN.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and must leave the current one alone, as the next line confirms.
    // SetROP2 is held to the same rule below.
    EXPECT_EQ(SetBkMode(dc, 77), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
    EXPECT_EQ(SetROP2(dc, 0), 0);
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 80);
}

}  // namespace
}  // namespace gdi_test

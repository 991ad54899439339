#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_families.h"
#include "platform/gdi/font_resolver.h"
#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

// Black is pixel value 0, which the blending test counts as solid ink.
constexpr COLORREF kInk = RGB(0, 0, 0);

class TextTest : public SurfaceTest {
protected:
    // The ampersand and misuse tests repeat 160 and 60 as literals, the former to index pixels, so
    // a new size has to be changed there too.
    TextTest() : SurfaceTest(160, 60)
    {
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        SelectObject(dc, font);
        // Without this the cell background would be painted as well, and inkBounds() would give
        // the cell instead of the glyphs.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kInk);
    }
    ~TextTest() override
    {
        // A font must not be deleted while a device context has it selected, so the stock font
        // takes its place first. This runs before the base destructor, while dc still exists.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    // Length -1 means the text runs to its terminating null. The check is EXPECT because gtest's
    // ASSERT macros can't be used in a function that returns a value.
    SIZE extent(const char* text)
    {
        SIZE s;
        EXPECT_TRUE(GetTextExtentPoint32(dc, text, -1, &s));
        return s;
    }
    TEXTMETRIC metrics()
    {
        TEXTMETRIC tm;
        EXPECT_TRUE(GetTextMetrics(dc, &tm));
        return tm;
    }
    // Returns a copy of the whole surface, so two drawings can be compared pixel for pixel. The
    // drawing also stays on the surface, so inkBounds() and changedIn() can be called right after.
    // The rectangle is taken by value, so the caller's box stays as it was whatever DrawText
    // writes to it.
    std::vector<std::uint32_t> drawn(const char* text, RECT r, UINT format)
    {
        clear();
        DrawText(dc, text, -1, &r, format);
        return surface.pixels;
    }
    void clear() { std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop); }

    HFONT font = nullptr;
};

struct FaceCase {
    const char* requested;
    const char* resolved;
};

// Case doesn't matter in the request, and the result has the installed family's spelling. An empty
// name and an unknown one end differently: the first gives the dialog font's family, the second
// DejaVu Sans.
const FaceCase kFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"DejaVu Sans", "DejaVu Sans"},
    {"dejavu sans", "DejaVu Sans"},  // fontconfig's spelling
    {"Liberation Serif", "Liberation Serif"},
    {"No Such Face At All", "DejaVu Sans"},
};

TEST(FontResolution, FacesThatAreNotInstalledResolveThroughTheSubstitutionList)
{
    std::vector<std::string> installed;
    for (const auto& family : gdi::FontFamilies()) installed.push_back(family.name);
    for (const FaceCase& c : kFaces) {
        SCOPED_TRACE(c.requested);
        const std::string resolved = gdi::ResolveFaceName(c.requested);
        EXPECT_EQ(resolved, c.resolved);
        // A substitute is only of use if it is there, so the result must also be among the
        // installed families. The test therefore depends on the fonts of the machine it runs on.
        EXPECT_NE(std::find(installed.begin(), installed.end(), resolved), installed.end());
    }
}

TEST(FontResolution, FamiliesListTheirStyles)
{
    const auto families = gdi::FontFamilies();
    auto it = std::find_if(families.begin(), families.end(), [](const auto& f) { return f.name == "Liberation Sans"; });
    ASSERT_NE(it, families.end());
    bool regular = false, boldItalic = false;
    for (const auto& s : it->styles) {
        regular |= s.weight == FW_NORMAL && !s.italic;
        boldItalic |= s.weight == FW_BOLD && s.italic;
    }
    EXPECT_TRUE(regular);
    EXPECT_TRUE(boldItalic);
    EXPECT_TRUE(
        std::is_sorted(families.begin(), families.end(), [](const auto& a, const auto& b) { return a.name < b.name; }));
}

// fontconfig's fallback list for the dialog font: CJK comes from the CJK face
// the project installs; a private-use character no font has comes from none.
TEST(FontLinking, TheFallbackListNamesTheFirstFontThatHasTheCharacter)
{
    const std::string family = gdi::ResolveFaceName("MS Sans Serif");
    EXPECT_EQ(gdi::LinkedFaceFile(family, FW_NORMAL, false, U'\u4F60').family, "WenQuanYi Micro Hei");
    // Asking for bold italic still leads to the same family: having the character decides, not the
    // style.
    EXPECT_EQ(gdi::LinkedFaceFile(family, FW_BOLD, true, U'\u597D').family, "WenQuanYi Micro Hei");
    EXPECT_EQ(gdi::LinkedFaceFile(family, FW_NORMAL, false, 'A').family, family);  // the face itself comes first
    // An empty path is how the lookup says that no font has the character.
    EXPECT_TRUE(gdi::LinkedFaceFile(family, FW_NORMAL, false, 0xE000).path.empty());
}

// A character the selected font lacks is drawn and measured with the linked
// font's glyph, just as if that font were selected.
TEST_F(TextTest, CharactersTheFontLacksComeFromTheLinkedFont)
{
    const char* hello = "\xE4\xBD\xA0\xE5\xA5\xBD";   // "你好"
    const char* nobody = "\xEE\x80\x80\xEE\x80\x80";  // U+E000 twice: no font has it
    const SIZE linked = extent(hello);
    const auto drawnLinked = drawn(hello, RECT{4, 4, 150, 40}, DT_SINGLELINE | DT_NOPREFIX);
    const auto drawnMissing = drawn(nobody, RECT{4, 4, 150, 40}, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_NE(drawnLinked, drawnMissing);

    HFONT cjk = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "WenQuanYi Micro Hei");
    SelectObject(dc, cjk);
    EXPECT_EQ(extent(hello).cx, linked.cx);
    EXPECT_EQ(drawn(hello, RECT{4, 4, 150, 40}, DT_SINGLELINE | DT_NOPREFIX), drawnLinked);
    SelectObject(dc, font);
    DeleteObject(cjk);

    // Measured as drawn: the extent, DT_CALCRECT and the ink agree.
    const std::string mixed = std::string("a") + hello + "b";
    EXPECT_EQ(extent(mixed.c_str()).cx, extent("a").cx + linked.cx + extent("b").cx);
    RECT calc{0, 0, 0, 0};
    DrawText(dc, mixed.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, extent(mixed.c_str()).cx);
    clear();
    TextOut(dc, 10, 10, hello, -1);
    const RECT ink = inkBounds();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + linked.cx);
    EXPECT_GT(ink.right - ink.left, linked.cx / 2);
    // What no font has is this font's missing-glyph box, the same for each such character.
    EXPECT_EQ(extent(nobody).cx, extent("\xEE\x80\x81\xEE\x80\x82").cx);
    EXPECT_GT(extent(nobody).cx, 0);
}

// Emoji come from the colour emoji font first (it is installed with the
// project), other characters from it only after every other font.
TEST(FontLinking, EmojiComeFromTheColourFontOtherCharactersAfterTheOthers)
{
    const std::string family = gdi::ResolveFaceName("MS Sans Serif");
    for (char32_t emoji : {U'\U0001F44D', U'\U0001F3FD', U'\U0001F1E9'})
        EXPECT_EQ(gdi::LinkedFaceFile(family, FW_NORMAL, false, emoji).family, "Noto Color Emoji")
            << static_cast<unsigned>(emoji);
    // Shown as text by default, and in regular fonts too.
    for (char32_t text : {U'\u2139', U'\u2194'})
        EXPECT_NE(gdi::LinkedFaceFile(family, FW_NORMAL, false, text).family, "Noto Color Emoji")
            << static_cast<unsigned>(text);
}

// A colour emoji is drawn in its own colours, whatever the text colour, at
// about the text's size, within its measured extent; it keeps them at twice
// the size too.
TEST_F(TextTest, ColourEmojiAreDrawnInTheirColoursAtTheTextSize)
{
    const char* thumb = "\U0001F44D";
    const int em = 11;
    for (const int height : {-em, -2 * em}) {
        SCOPED_TRACE(height);
        HFONT sized = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        SelectObject(dc, sized);
        const SIZE size = extent(thumb);
        EXPECT_GE(size.cx, -height * 3 / 4);
        EXPECT_LE(size.cx, -height * 2);
        clear();
        TextOut(dc, 10, 4, thumb, -1);
        const RECT ink = inkBounds();
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 10 + size.cx + 1);
        EXPECT_GE(ink.bottom - ink.top, -height / 2);
        EXPECT_LE(ink.bottom - ink.top, -height * 3 / 2);
        int inked = 0, warm = 0;  // the thumb is yellow; the ink black
        for (int y = ink.top; y < ink.bottom; ++y) {
            for (int x = ink.left; x < ink.right; ++x) {
                if (untouched(x, y)) continue;
                ++inked;
                const COLORREF c = at(x, y);
                warm += GetRValue(c) > 150 && GetRValue(c) - GetBValue(c) > 80;
            }
        }
        EXPECT_GT(warm, inked / 4) << warm << " warm pixels of " << inked;
        SelectObject(dc, font);
        DeleteObject(sized);
    }
}

// A glyph of colour layers (COLR) has each layer in its palette colour: the
// test font's square is red on the left, blue on the right.
TEST(ColourGlyphs, LayersAreDrawnInTheirPaletteColours)
{
    const gdi::FaceFile file{MQ_COLOUR_LAYERS_FONT, 0, "Colour Layers Test"};
    for (const LONG height : {-20L, -41L}) {
        SCOPED_TRACE(height);
        const gdi::Glyph& g = gdi::FontFace::Get(file, file.family, gdi::FaceRequest{height})->glyph(0xE000);
        ASSERT_EQ(g.color.size(), static_cast<std::size_t>(g.width) * g.height);
        ASSERT_GT(g.width, -height / 2);
        const auto pixel = [&](double fx, double fy) {
            return g.color[static_cast<std::size_t>(fy * g.height) * g.width + static_cast<std::size_t>(fx * g.width)];
        };
        EXPECT_EQ(pixel(0.25, 0.5), 0xFFFF0000u);
        EXPECT_EQ(pixel(0.75, 0.5), 0xFF0000FFu);
        EXPECT_EQ(g.advance, -height);  // one em, as its metrics say
    }
}

TEST_F(TextTest, MetricsFollowTheRequestedHeight)
{
    TEXTMETRIC tm = metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // Internal leading is the part of the cell above the character height, so cell height less
    // leading gives back the 11 asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);  // negative height: the character height
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(extent("Ag").cy, tm.tmHeight);

    HFONT cell = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, cell);
    EXPECT_EQ(metrics().tmHeight, 20);  // positive height: the whole cell
    SelectObject(dc, font);
    DeleteObject(cell);

    LOGFONT lf;
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    // The font object keeps the name it was created with, not the family that name resolves to.
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
}

// Sizes of one font file share the file: each draws at its own size, in
// whatever order they are used. The characters are drawn here first, so
// that no glyph comes from a cache.
TEST_F(TextTest, SizesOfOneFileEachDrawAtTheirOwnSize)
{
    HFONT big = CreateFont(-37, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    const int smallHeight = metrics().tmHeight;
    SelectObject(dc, big);
    const int bigHeight = metrics().tmHeight;
    // The checks below use the small cell height as the dividing line, so the big font has to be
    // well clear of it for its capitals to rise above it.
    ASSERT_GT(bigHeight, 2 * smallHeight);
    const auto inkHeight = [this](const char* text) {
        clear();
        TextOut(dc, 2, 2, text, -1);
        const RECT ink = inkBounds();
        return static_cast<int>(ink.bottom - ink.top);
    };
    const char* kFirst = "\xD0\x96";   // "Ж"
    const char* kSecond = "\xD0\xA9";  // "Щ"
    const char* kThird = "\xD0\xAE";   // "Ю"
    EXPECT_GT(inkHeight(kFirst), smallHeight);
    SelectObject(dc, font);
    EXPECT_LE(inkHeight(kSecond), smallHeight);
    SelectObject(dc, big);
    // Back to the big size after the small one was used: this fails if the shared file is still
    // set to the small size.
    EXPECT_GT(inkHeight(kThird), smallHeight);
    SelectObject(dc, font);
    DeleteObject(big);
}

TEST_F(TextTest, ExtentsAddUpAndMatchWhatIsDrawn)
{
    const SIZE hello = extent("Hello");
    // Holds only if advances are whole and no kerning is applied between the "e" and the "l".
    EXPECT_EQ(extent("He").cx + extent("llo").cx, hello.cx);
    EXPECT_EQ(extent("").cx, 0);
    TextOut(dc, 7, 9, "Hello", 5);
    const RECT ink = inkBounds();
    const TEXTMETRIC tm = metrics();
    EXPECT_GE(ink.left, 7);
    EXPECT_LE(ink.left, 8);  // 'H' has a small left bearing
    EXPECT_LE(ink.right, 7 + hello.cx);
    // Allows for up to two empty columns at the right of the "o".
    EXPECT_GE(ink.right, 7 + hello.cx - 2);
    EXPECT_GE(ink.top, 9);
    // The given y is the top of the cell, so the baseline lies tmAscent below it. Rectangle
    // bottoms are exclusive, so equality means the last inked row is the one just above the
    // baseline.
    EXPECT_EQ(ink.bottom, 9 + tm.tmAscent);  // "Hello" stands on the baseline
    EXPECT_LT(ink.top, 9 + tm.tmInternalLeading + 2);
}

TEST_F(TextTest, GlyphsAreBlendedOverWhatIsThere)
{
    TextOut(dc, 2, 2, "Wave", -1);
    int solid = 0, between = 0;
    for (std::uint32_t p : surface.pixels) {
        if (p == 0) ++solid;
        else if (p != kBackdrop) ++between;
    }
    EXPECT_GT(solid, 0);
    EXPECT_GT(between, 0);  // anti-aliased edges mix ink and backdrop
}

TEST_F(TextTest, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 0, 0));
    TextOut(dc, 4, 5, "Opaque", -1);
    const SIZE s = extent("Opaque");
    const RECT cell{4, 5, 4 + s.cx, 5 + s.cy};
    EXPECT_EQ(inkBounds(), cell);
    // Every pixel of the cell must change, be it background, ink or a mix of both. Equal bounds
    // alone would not show a hole inside.
    EXPECT_EQ(changedIn(cell), s.cx * s.cy);
    EXPECT_EQ(at(4, 5), RGB(255, 0, 0));
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessTold)
{
    const RECT box{10, 10, 40, 30};
    const char* text = "A long name that does not fit";
    drawn(text, box, DT_SINGLELINE);
    const RECT ink = inkBounds();
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    // The right edge is exclusive and at most 40, so this accepts 38 to 40. It shows that the text
    // was cut at the box and not dropped or shortened before it.
    EXPECT_GT(ink.right, box.right - 3);  // reaches the cut
    drawn(text, box, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(inkBounds().right, box.right + 20);
}

TEST_F(TextTest, DrawTextPlacesTheLineByItsFlags)
{
    const RECT box{20, 5, 140, 55};
    const SIZE s = extent("Mid");
    const TEXTMETRIC tm = metrics();
    // What DrawText returns is the offset from the box's top to the text's bottom.
    struct Case {
        const char* name;
        UINT format;
        POINT cellTopLeft;
        int returned;
    } cases[] = {
        {"left top", DT_SINGLELINE, {20, 5}, s.cy},
        {"center", DT_SINGLELINE | DT_CENTER, {20 + (120 - s.cx) / 2, 5}, s.cy},
        {"right", DT_SINGLELINE | DT_RIGHT, {140 - s.cx, 5}, s.cy},
        {"vcenter", DT_SINGLELINE | DT_VCENTER, {20, 5 + (50 - s.cy) / 2}, (50 - s.cy) / 2 + s.cy},
        {"bottom", DT_SINGLELINE | DT_BOTTOM, {20, 55 - s.cy}, 50},
        {"vcenter needs single line", DT_VCENTER, {20, 5}, s.cy},
        {"bottom needs single line", DT_BOTTOM, {20, 5}, s.cy},
    };
    clear();
    TextOut(dc, 0, 0, "Mid", -1);
    const RECT atOrigin = inkBounds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        RECT r = box;
        EXPECT_EQ(DrawText(dc, "Mid", -1, &r, c.format), c.returned);
        EXPECT_EQ(inkBounds(),
                  (RECT{atOrigin.left + c.cellTopLeft.x, atOrigin.top + c.cellTopLeft.y,
                        atOrigin.right + c.cellTopLeft.x, atOrigin.bottom + c.cellTopLeft.y}));
    }
    RECT twoLines = box;
    EXPECT_EQ(DrawText(dc, "Mid\nMid", -1, &twoLines, DT_CENTER), 2 * s.cy);
    RECT tooLow = box;
    EXPECT_EQ(DrawText(dc, "Mid", -1, &tooLow, DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP), 50);
    RECT calc{3, 4, 5, 6};
    EXPECT_EQ(DrawText(dc, "Mid", -1, &calc, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
    EXPECT_EQ(calc, (RECT{3, 4, 3 + s.cx, 4 + s.cy}));
}

TEST_F(TextTest, AmpersandMarksTheNextCharacterForUnderlining)
{
    const RECT box{10, 10, 150, 40};
    const auto plain = drawn("File", box, DT_SINGLELINE);
    const auto marked = drawn("&File", box, DT_SINGLELINE);
    // The underline has to stay within the advance width of the marked character.
    const int fWidth = extent("F").cx;
    int differing = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 160 + x;
            if (plain[i] == marked[i]) continue;
            ++differing;
            EXPECT_GE(x, box.left);
            EXPECT_LT(x, box.left + fWidth);  // only under the F
            EXPECT_EQ(AsColorRef(marked[i]), kInk);
        }
    }
    // Without a lower bound the loop would also pass if no underline were drawn at all.
    EXPECT_GE(differing, fWidth / 2);
    EXPECT_EQ(drawn("&File", box, DT_SINGLELINE | DT_HIDEPREFIX), plain);

    // "&&" shows one ampersand; DT_NOPREFIX shows the text as it is.
    clear();
    // TextOut gives "&" no special meaning, so it supplies the reference picture for both
    // spellings.
    TextOut(dc, 10, 10, "A&B", -1);
    const auto oneAmpersand = surface.pixels;
    EXPECT_EQ(drawn("A&&B", box, DT_SINGLELINE), oneAmpersand);
    EXPECT_EQ(drawn("A&B", box, DT_SINGLELINE | DT_NOPREFIX), oneAmpersand);
    RECT calc = box;
    DrawText(dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right - calc.left, extent("A&B").cx);
}

TEST_F(TextTest, WordBreakWrapsAtSpacesWithinTheWidth)
{
    const char* text = "one two three four five six";
    const TEXTMETRIC tm = metrics();
    // Room for "one two" and two pixels more, so the six words need at least three lines.
    RECT calc{0, 0, extent("one two").cx + 2, 0};
    const int height = DrawText(dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_GE(height / tm.tmHeight, 3);
    EXPECT_LE(calc.right, extent("one two").cx + 2);
    EXPECT_EQ(calc.bottom, height);
    RECT lines{0, 0, 160, 0};
    // "\r\n" counts as one line break, which makes three lines and not four.
    EXPECT_EQ(DrawText(dc, "a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
    RECT single{0, 0, 160, 0};
    // With DT_SINGLELINE a new line character starts no new line, so the height stays that of one.
    EXPECT_EQ(DrawText(dc, "a\nb", -1, &single, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
}

// A word wider than the line stands alone and is clipped; with DT_EDITCONTROL
// it breaks inside, between whole characters, as if the text held new lines there.
TEST_F(TextTest, EditControlBreaksAnOverLongWordBetweenCharacters)
{
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "\xC3\xA9";          // "é", two bytes each
    const std::string word = ten + ten + ten.substr(0, 10);  // 25 characters
    const TEXTMETRIC tm = metrics();
    const RECT box{0, 0, extent(ten.c_str()).cx + 1, 60};
    RECT calc = box;
    EXPECT_EQ(DrawText(dc, word.c_str(), -1, &calc, DT_WORDBREAK | DT_CALCRECT), tm.tmHeight);
    calc = box;
    EXPECT_EQ(DrawText(dc, word.c_str(), -1, &calc, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(calc.right, extent(ten.c_str()).cx);
    const std::string broken = ten + "\n" + ten + "\n" + ten.substr(0, 10);
    EXPECT_EQ(drawn(word.c_str(), box, DT_WORDBREAK | DT_EDITCONTROL), drawn(broken.c_str(), box, DT_WORDBREAK));
}

// A tab moves the text after it to the next stop, every 8 average character
// widths from the line's start; without DT_EXPANDTABS it is a character.
TEST_F(TextTest, ExpandTabsMovesTheTextToTheNextTabStop)
{
    const int stop = 8 * metrics().tmAveCharWidth;
    const int wide = extent("WWWWWWWWWW").cx;  // wider than one stop
    ASSERT_GT(wide, stop);
    struct Case {
        const char* text;
        const char* after;  // the text after the last tab
        // Measured from the line's start, not from the surface's edge. For the last case, with a
        // stop of 40 and a wide text of 90, it is (90 / 40 + 1) * 40 = 120: the first stop beyond
        // the text.
        int afterX;
    } cases[] = {
        {"a\tb", "b", stop},
        {"\tb", "b", stop},
        {"\t\tb", "b", 2 * stop},
        {"WWWWWWWWWW\tb", "b", (wide / stop + 1) * stop},
    };
    const RECT box{2, 2, 158, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RECT calc = box;
        DrawText(dc, c.text, -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
        EXPECT_EQ(calc.right - calc.left, c.afterX + extent(c.after).cx);
        // The text before the first tab and after the last are drawn just where
        // TextOut draws them, at the line's start and at the last stop.
        const std::string text = c.text;
        const std::string first = text.substr(0, text.find('\t'));
        clear();
        TextOut(dc, box.left, box.top, first.c_str(), -1);
        TextOut(dc, box.left + c.afterX, box.top, c.after, -1);
        const auto expected = surface.pixels;
        EXPECT_EQ(drawn(c.text, box, DT_SINGLELINE | DT_EXPANDTABS), expected);
    }
    RECT plain = box;
    DrawText(dc, "a\tb", -1, &plain, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(plain.right - plain.left, extent("a\tb").cx);
    // A mnemonic after a tab is underlined where its character is drawn.
    const auto marked = drawn("a\t&b", box, DT_SINGLELINE | DT_EXPANDTABS);
    const auto unmarked = drawn("a\tb", box, DT_SINGLELINE | DT_EXPANDTABS);
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * surface.width + x;
            if (marked[i] == unmarked[i]) continue;
            // Only the underline may differ, so each differing pixel must lie within the "b" after
            // the tab.
            EXPECT_GE(x, box.left + stop);
            EXPECT_LT(x, box.left + stop + extent("b").cx);
        }
    EXPECT_NE(marked, unmarked);
}

TEST_F(TextTest, EndEllipsisShortensTheLineToFit)
{
    const RECT box{0, 0, extent("Wide text here").cx / 2, 20};
    // DT_NOCLIP makes sure that shortening alone keeps the ink inside the box; clipping would hide
    // a line that is too long.
    drawn("Wide text here", box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(inkBounds().right, box.right);
    EXPECT_GT(changedIn(box), 0);
}

TEST_F(TextTest, InvalidUtf8DrawsReplacementCharacters)
{
    const char bad[] = "a\xFF\xC3z\xE2\x82";  // a stray byte, a cut sequence, a cut sequence at the end
    // One replacement character for each byte that can't be decoded: two before the "z" and two
    // for the unfinished pair at the end. The "z" after the cut sequence is kept.
    const char replaced[] = "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(extent(bad).cx, extent(replaced).cx);
    clear();
    TextOut(dc, 3, 3, bad, -1);
    const auto badPixels = surface.pixels;
    clear();
    TextOut(dc, 3, 3, replaced, -1);
    EXPECT_EQ(badPixels, surface.pixels);
    const char overlong[] = "\xC0\xAF";  // an overlong '/' is no character
    EXPECT_EQ(extent(overlong).cx, 2 * extent("\xEF\xBF\xBD").cx);
}

TEST_F(TextTest, StylesChangeTheDrawing)
{
    const SIZE normal = extent("Bold");
    HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, bold);
    EXPECT_GT(extent("Bold").cx, normal.cx);
    EXPECT_EQ(metrics().tmWeight, FW_BOLD);
    SelectObject(dc, font);
    DeleteObject(bold);

    HFONT underlined = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, underlined);
    TextOut(dc, 5, 5, "ab", -1);
    const TEXTMETRIC tm = metrics();
    const RECT ink = inkBounds();
    EXPECT_GT(ink.bottom, 5 + tm.tmAscent);  // the line under the baseline
    EXPECT_LE(ink.bottom, 5 + tm.tmHeight);
    // The line starts right at the text's origin, without the small gap a glyph may have at its
    // left.
    EXPECT_EQ(ink.left, 5);
    SelectObject(dc, font);
    DeleteObject(underlined);
}

TEST_F(TextTest, ExtTextOutClipsToItsRectangleAndTakesAdvances)
{
    const RECT cut{0, 0, 20, 60};
    ExtTextOut(dc, 5, 5, ETO_CLIPPED, &cut, "Clipped words", 13, nullptr);
    EXPECT_LE(inkBounds().right, 20);
    EXPECT_GT(inkBounds().right, 15);
    // The reported dirty area is cut by the clip rectangle too, yet must still cover the ink.
    const RECT dirty = gdi::DirtyBounds(dc);
    EXPECT_LE(dirty.right, 20);
    EXPECT_LE(dirty.left, inkBounds().left);

    // Each character placed by its own advance.
    clear();
    const int dx[] = {30, 30, 30};
    ExtTextOut(dc, 10, 5, 0, nullptr, "lll", 3, dx);
    const RECT spread = inkBounds();
    clear();
    TextOut(dc, 10, 5, "l", 1);
    const RECT one = inkBounds();
    EXPECT_EQ(spread.left, one.left);
    // The third "l" starts after two advances, 2 * 30 = 60. The last advance only moves the end
    // position and shows nowhere.
    EXPECT_EQ(spread.right, one.right + 60);
}

TEST_F(TextTest, MisuseIsRefused)
{
    SIZE s;
    EXPECT_FALSE(GetTextExtentPoint32(dc, nullptr, 3, &s));
    EXPECT_FALSE(GetTextExtentPoint32(dc, "x", 1, nullptr));
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "x", 1));
    EXPECT_EQ(DrawText(dc, "x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(dc, nullptr, 2, nullptr, 0), 0);
    EXPECT_FALSE(GetTextMetrics(dc, nullptr));
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    // Absurd heights are drawn at the largest size there is, not attempted.
    HFONT huge = CreateFont(INT32_MIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    ASSERT_NE(huge, nullptr);
    SelectObject(dc, huge);
    EXPECT_EQ(metrics().tmHeight - metrics().tmInternalLeading, 2048);
    SelectObject(dc, font);
    DeleteObject(huge);
    // None of the refused calls left a mark, and selecting or measuring the huge font draws
    // nothing.
    EXPECT_EQ(changedIn(RECT{0, 0, 160, 60}), 0);
}

}  // namespace
}  // namespace gdi_test

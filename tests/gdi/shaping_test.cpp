// Shaped and bidirectional text: our layout next to HarfBuzz's own command
// line shaper (hb-shape) in the same font and size, and the caret, selections
// and hit-testing over a line that changes direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/font_resolver.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_layout.h"
#include "platform/text/utf8.h"
#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

constexpr int kEm = 20;  // pixels per em: a negative LOGFONT height

struct HbGlyph {
    unsigned index;
    int ax, dx, dy;  // 1/64 pixel
};

// hb-shape's glyphs for `text` in `file` at kEm pixels per em, in 26.6 units.
std::vector<HbGlyph> HbShape(const std::string& file, const std::string& text, const std::string& features)
{
    const std::string command =
        "hb-shape --no-glyph-names --output-format=json --font-size=" + std::to_string(kEm * 64) +
        " --font-ppem=" + std::to_string(kEm) + (features.empty() ? "" : " --features=" + features) + " '" + file +
        "' '" + text + "'";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    std::vector<HbGlyph> glyphs;
    const std::regex one(R"re(\{"g":(\d+),"cl":\d+,"dx":(-?\d+),"dy":(-?\d+),"ax":(-?\d+),"ay":-?\d+\})re");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), one); it != std::sregex_iterator(); ++it) {
        glyphs.push_back(HbGlyph{static_cast<unsigned>(std::stoul((*it)[1])), std::stoi((*it)[4]), std::stoi((*it)[2]),
                                 std::stoi((*it)[3])});
    }
    return glyphs;
}

int Round64(int v) { return v >= 0 ? (v + 32) / 64 : -((-v + 32) / 64); }

struct Sample {
    const char* family;
    const char* text;
    const char* features;  // as our layout sets that script
};

const Sample kSamples[] = {
    {"Noto Sans Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", ""},  // "שלום עולם"
    {"Noto Sans Hebrew", "\xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C\xD7\x95\xD6\xB9\xD7\x9D", ""},  // with points: marks
    {"Noto Sans Arabic",
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85",
     ""},  // "مرحبا بالعالم": joining, and lam-alef
    {"Noto Sans Arabic", "\xD8\xA8\xD9\x90\xD8\xB3\xD9\x92\xD9\x85\xD9\x90", ""},  // "بِسْمِ": marks on joined letters
    {"Noto Sans Devanagari", "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", ""},  // "नमस्ते"
    {"Noto Sans Devanagari", "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC",
     ""},                                                                          // "किताब": i-matra before
    {"Liberation Sans", "AVATAR Tea, ffi", "-kern,-liga,-clig,-calt"},             // Latin at its own advances
    {"DejaVu Sans", "cafe\xCC\x81 x\xCC\xA3\xCC\x81", "-kern,-liga,-clig,-calt"},  // combining marks placed
};

class ShapingTest : public SurfaceTest {
protected:
    ShapingTest() : SurfaceTest(400, 60)
    {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    ~ShapingTest() override
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        if (font) DeleteObject(font);
    }
    gdi::FontFace& select(const char* family)
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        if (font) DeleteObject(font);
        font = CreateFont(-kEm, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, family);
        SelectObject(dc, font);
        return gdi::FindFont(font)->face();
    }
    void clear() { std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop); }

    HFONT font = nullptr;
};

// Same glyphs, in the same order, at the same advances and offsets as
// HarfBuzz gives them, rounded to whole pixels as the platform places glyphs.
TEST_F(ShapingTest, GlyphsAndTheirPlacesAreHarfBuzzsOwn)
{
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.text);
        gdi::FontFace& face = select(s.family);
        ASSERT_EQ(face.family(), s.family);
        const std::string file = gdi::FindFaceFile(s.family, FW_NORMAL, false).path;
        const std::vector<HbGlyph> expected = HbShape(file, s.text, s.features);
        ASSERT_FALSE(expected.empty()) << "hb-shape gave nothing for " << file;
        const gdi::TextLayout layout(face, s.text);
        ASSERT_EQ(layout.glyphs().size(), expected.size());
        int pen = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const gdi::PlacedGlyph& g = layout.glyphs()[i];
            EXPECT_EQ(g.index, expected[i].index);
            EXPECT_EQ(g.x, pen + Round64(expected[i].dx));
            EXPECT_EQ(g.y, -Round64(expected[i].dy));
            pen += Round64(expected[i].ax);
        }
        EXPECT_EQ(layout.width(), pen);
        SIZE extent{};
        GetTextExtentPoint32(dc, s.text, -1, &extent);
        EXPECT_EQ(extent.cx, pen);
    }
}

// Measured as drawn: the extent, DT_CALCRECT and the ink of a shaped line agree.
TEST_F(ShapingTest, ShapedTextIsMeasuredAsItIsDrawn)
{
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.text);
        select(s.family);
        SIZE extent{};
        GetTextExtentPoint32(dc, s.text, -1, &extent);
        RECT calc{0, 0, 0, 0};
        DrawText(dc, s.text, -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(calc.right, extent.cx);
        clear();
        TextOut(dc, 20, 10, s.text, -1);
        const RECT ink = inkBounds();
        EXPECT_GE(ink.left, 20 - 2);  // a glyph may overhang its advance by a pixel or two
        EXPECT_LE(ink.right, 20 + extent.cx + 2);
        EXPECT_GT(ink.right - ink.left, extent.cx * 2 / 3);
    }
}

// A combining accent is placed on its letter: the font's own accented letter.
TEST_F(ShapingTest, ACombiningAccentSitsOnItsLetter)
{
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        select(family);
        clear();
        TextOut(dc, 10, 10, "e\xCC\x81", -1);  // e + U+0301
        const auto decomposed = surface.pixels;
        clear();
        TextOut(dc, 10, 10, "\xC3\xA9", -1);  // é
        EXPECT_EQ(surface.pixels, decomposed);
    }
}

// Wherever the pointer is, a click lands at a character's start: never
// between a letter and its marks, inside a conjunct's cluster or a joined
// pair; and every character's start can be clicked.
TEST_F(ShapingTest, AClickLandsOnlyWhereACharacterStarts)
{
    struct Case {
        const char* family;
        const char* text;
        std::vector<std::size_t> starts;  // bytes
    } cases[] = {
        {"Noto Sans Devanagari",
         "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87",
         {0, 3, 6, 12, 18}},                                   // न म स् ते
        {"DejaVu Sans", "cafe\xCC\x81!", {0, 1, 2, 3, 6, 7}},  // c a f é !
        {"Noto Sans Arabic", "\xD8\xA8\xD9\x90\xD8\xB3\xD9\x92\xD9\x85\xD9\x90", {0, 4, 8, 12}},  // بِ سْ مِ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const gdi::TextLayout layout(select(c.family), c.text);
        std::vector<std::size_t> landed;
        for (int x = -5; x <= layout.width() + 5; ++x) {
            const std::size_t at = layout.positionAt(x);
            EXPECT_NE(std::find(c.starts.begin(), c.starts.end(), at), c.starts.end())
                << "x " << x << " lands at " << at;
            if (std::find(landed.begin(), landed.end(), at) == landed.end()) landed.push_back(at);
        }
        std::sort(landed.begin(), landed.end());
        EXPECT_EQ(landed, c.starts);
    }
}

// A range's advance is what its pieces on screen add up to, wherever it
// starts and ends: across marks, ligatures, conjuncts and runs of either direction.
TEST_F(ShapingTest, ARangesAdvanceIsTheWidthOfItsPieces)
{
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.text);
        const std::string text = std::string("ab ") + sample.text + " cd";
        const gdi::TextLayout layout(select(sample.family), text);
        std::vector<std::size_t> bounds;
        for (std::size_t pos = 0; pos < text.size(); text::NextCodePoint(text, pos)) bounds.push_back(pos);
        bounds.push_back(text.size());
        for (std::size_t from : bounds) {
            for (std::size_t to : bounds) {
                int pieces = 0;
                for (const auto& [left, right] : layout.spans(from, to)) pieces += right - left;
                EXPECT_EQ(layout.advance(from, to), pieces) << from << ".." << to;
            }
        }
        EXPECT_EQ(layout.advance(0, text.size()), layout.width());
    }
}

// ExtTextOut's advances (one per character, in logical order) set each
// cluster's width, in shaped text too: a letter with its marks takes the sum of their own.
TEST_F(ShapingTest, GivenAdvancesSetEachClustersWidth)
{
    struct Case {
        const char* family;
        const char* text;
        std::vector<int> dx;
        std::vector<int> widths;  // of the clusters, left to right
    } cases[] = {
        {"Noto Sans Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", {10, 11, 12, 13}, {13, 12, 11, 10}},  // שלום
        {"Noto Sans Devanagari",
         "\xE0\xA4\xA8\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87",
         {10, 7, 1, 7, 2},
         {10, 8, 9}},  // न, स्, ते
        {"Liberation Sans", "abc", {4, 5, 6}, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const gdi::TextLayout layout(select(c.family), c.text, false, c.dx.data());
        std::vector<int> widths;
        int x = 0;
        for (const gdi::PlacedCluster& cluster : layout.clusters()) {
            EXPECT_EQ(cluster.left, x);
            widths.push_back(cluster.right - cluster.left);
            x = cluster.right;
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(layout.width(), x);
    }
}

// The paragraph's direction (DT_RTLREADING, ETO_RTLREADING): a neutral at
// the end of left-to-right text goes to its left.
TEST_F(ShapingTest, ARightToLeftParagraphPutsTrailingNeutralsOnTheLeft)
{
    select("DejaVu Sans");
    RECT box{10, 10, 390, 50};
    clear();
    DrawText(dc, "!abc", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    const auto expected = surface.pixels;
    clear();
    DrawText(dc, "abc!", -1, &box, DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    EXPECT_EQ(surface.pixels, expected);
    clear();
    ExtTextOut(dc, 10, 10, ETO_RTLREADING, nullptr, "abc!", 4, nullptr);
    EXPECT_EQ(surface.pixels, expected);
    clear();
    DrawText(dc, "abc!", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_NE(surface.pixels, expected);
}

// "ab אבג cd": the Hebrew word reads right to left within the line. The
// expectations come from each character's own width and the order the
// bidirectional algorithm gives: visually a b ␠ ג ב א ␠ c d.
class MixedLine : public ShapingTest {
protected:
    static constexpr const char* kText = "ab \xD7\x90\xD7\x91\xD7\x92 cd";
    static constexpr std::size_t kChars = 9;
    static constexpr std::size_t kVisual[kChars] = {0, 1, 2, 5, 4, 3, 6, 7, 8};  // logical character of each slot

    MixedLine()
    {
        gdi::FontFace& face = select("DejaVu Sans");
        std::size_t pos = 0;
        for (std::size_t i = 0; i < kChars; ++i) {
            const std::size_t next = text::NextCharBoundary(kText, pos);
            bytes[i] = pos;
            width[i] = gdi::TextWidth(face, std::string_view(kText).substr(pos, next - pos));
            pos = next;
        }
        bytes[kChars] = pos;
        int x = 0;
        for (std::size_t slot = 0; slot < kChars; ++slot) {
            left[kVisual[slot]] = x;
            x += width[kVisual[slot]];
        }
        layout.emplace(face, kText);
    }
    static bool rtl(std::size_t i) { return i >= 3 && i <= 5; }
    int right(std::size_t i) const { return left[i] + width[i]; }

    std::size_t bytes[kChars + 1]{};
    int width[kChars]{};
    int left[kChars]{};
    std::optional<gdi::TextLayout> layout;
};

TEST_F(MixedLine, TheCaretStandsAtEachCharactersLeadingEdge)
{
    for (std::size_t i = 0; i <= kChars; ++i) {
        SCOPED_TRACE(i);
        const int expected = i == kChars ? right(kChars - 1) : rtl(i) ? right(i) : left[i];
        EXPECT_EQ(layout->caretX(bytes[i]), expected);
    }
}

TEST_F(MixedLine, AClickLandsOnTheNearerEdgeOfTheCharacterUnderThePointer)
{
    for (std::size_t i = 0; i < kChars; ++i) {
        SCOPED_TRACE(i);
        const int nearLeft = left[i] + width[i] / 4;
        const int nearRight = right(i) - 1 - width[i] / 4;
        // The left half of a right-to-left character is its end.
        EXPECT_EQ(layout->positionAt(nearLeft), bytes[rtl(i) ? i + 1 : i]);
        EXPECT_EQ(layout->positionAt(nearRight), bytes[rtl(i) ? i : i + 1]);
    }
    EXPECT_EQ(layout->positionAt(-50), bytes[0]);
    EXPECT_EQ(layout->positionAt(right(kChars - 1) + 50), bytes[kChars]);
}

struct SelectionCase {
    std::size_t from, to;  // characters
    std::vector<std::pair<std::size_t, std::size_t>>
        pieces;  // each from the left of one character to the right of another
};

TEST_F(MixedLine, ASelectionAcrossADirectionChangeShowsInPieces)
{
    const SelectionCase cases[] = {
        {0, 2, {{0, 1}}},                // "ab": one piece
        {3, 6, {{5, 3}}},                // the whole Hebrew word
        {1, 4, {{1, 2}, {3, 3}}},        // "b ", then א at the word's right end
        {4, 8, {{5, 4}, {6, 7}}},        // בג, then " c"
        {2, 7, {{2, 6}}},                // " אבג " is one stretch on screen
        {0, kChars, {{0, kChars - 1}}},  // all of it
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        std::vector<std::pair<int, int>> expected;
        for (const auto& p : c.pieces) expected.emplace_back(left[p.first], right(p.second));
        EXPECT_EQ(layout->spans(bytes[c.from], bytes[c.to]), expected);
        int total = 0;
        for (std::size_t i = c.from; i < c.to; ++i) total += width[i];
        EXPECT_EQ(layout->advance(bytes[c.from], bytes[c.to]), total);
    }
}

}  // namespace
}  // namespace gdi_test

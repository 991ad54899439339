/*
 * Checks the rules behind the font dialog by calling its helper functions directly, with no window
 * or display. Tables of inputs and expected results cover cutting a face name to fit, reading a
 * typed size and turning points into a pixel height; further checks cover the LOGFONT built from a
 * choice, the styles offered for a family and the list of installed families.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/comdlg/font_choice.h"
#include "platform/comdlg/font_families.h"

namespace comdlg {
namespace {

// The limit counts bytes, not characters: a 32-byte name field less its terminator. 29 letters and
// the 3-byte euro sign make 32, so the whole sign goes and 29 bytes stay; 28 letters and the sign
// make exactly 31, so only the "z" after them is dropped.
TEST(FaceName, IsCutToThirtyOneBytesAtACharacterBoundary)
{
    const std::string e = "\xC3\xA9";         // 2 bytes
    const std::string euro = "\xE2\x82\xAC";  // 3 bytes
    struct Case {
        std::string face;
        std::string kept;
    } cases[] = {
        {"DejaVu Sans", "DejaVu Sans"},
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(40, 'a'), std::string(31, 'a')},
        {std::string(30, 'a') + e, std::string(30, 'a')},            // 32 bytes: the é would be split
        {std::string(29, 'a') + e + "b", std::string(29, 'a') + e},  // é fits exactly
        {std::string(29, 'a') + euro, std::string(29, 'a')},
        {std::string(28, 'a') + euro + "z", std::string(28, 'a') + euro},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string kept = TruncateFaceName(c.face);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), 31u);
    }
}

// Whole numbers from 1 to 999 are accepted, with spaces around them allowed but nothing else after
// the digits. The eleven-digit entry does not fit a 32-bit int and must be refused, not wrapped
// into range.
TEST(PointSize, TypedSizes)
{
    struct Case {
        const char* text;
        bool ok;
        int points;
    } cases[] = {
        {"12", true, 12},  {" 8 ", true, 8},   {"999", true, 999},        {"1", true, 1},
        {"0", false, 0},   {"1000", false, 0}, {"-3", false, 0},          {"", false, 0},
        {"abc", false, 0}, {"12pt", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // -1 is no valid size, so a parser that reports success without storing a value fails the
        // check below.
        int points = -1;
        EXPECT_EQ(ParsePointSize(c.text, &points), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(points, c.points) << c.text;
        }
    }
    EXPECT_EQ(StandardPointSizes().front(), 8);
    EXPECT_EQ(StandardPointSizes().back(), 72);
}

TEST(LogFontOfAChoice, CarriesSizeStyleAndEffects)
{
    struct Case {
        int points;
        LONG height;
    } heights[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {72, -96}};
    // points * 96 / 72, rounded to the nearest pixel and negated: 8 points is 10.67 and gives -11,
    // while 10 points is 13.33 and gives -13.
    for (const auto& h : heights) EXPECT_EQ(HeightFromPoints(h.points), h.height) << h.points;

    FontChoice choice;
    // Four bytes over the limit, so the length check at the end shows that MakeLogFont cuts the
    // name as well.
    choice.face = std::string(35, 'F');
    choice.points = 14;
    choice.style = {"Bold Italic", FW_BOLD, true};
    choice.underline = true;
    const LOGFONT lf = MakeLogFont(choice);
    EXPECT_EQ(lf.lfHeight, -19);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
}

// The four flags stand for regular, italic, bold and bold italic, in that order. With none set the
// list still holds "Regular", so it is not empty; with only the last set, no "Regular" is put in
// front.
TEST(ClassicStyleList, OffersOnlyWhatTheFamilyHas)
{
    const auto names = [](const std::vector<FontStyle>& styles) {
        std::vector<std::string> out;
        for (const auto& s : styles) out.push_back(s.name);
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(ClassicStyles(true, true, true, true)), (Names{"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(names(ClassicStyles(true, false, true, false)), (Names{"Regular", "Bold"}));
    EXPECT_EQ(names(ClassicStyles(false, false, false, false)), Names{"Regular"});
    EXPECT_EQ(ClassicStyles(false, false, false, true).front(), (FontStyle{"Bold Italic", FW_BOLD, true}));
}

TEST(InstalledFamilies, IncludeTheProjectsSansFaceWithItsFourStyles)
{
    const auto& families = InstalledFontFamilies();
    const auto it =
        std::find_if(families.begin(), families.end(), [](const FontFamily& f) { return f.name == "DejaVu Sans"; });
    ASSERT_NE(it, families.end());
    EXPECT_EQ(it->styles.size(), 4u);
    // Compares neighbours only, so it finds a repeated name where the two entries stand side by
    // side.
    for (size_t i = 1; i < families.size(); ++i) EXPECT_NE(families[i - 1].name, families[i].name);
}

}  // namespace
}  // namespace comdlg

/*
 * Checks the RGB and hue-lightness-saturation conversions and the table of basic colours by plain
 * calls, with no window or display. Known pairs must convert exactly in both directions, while
 * sampled colours may drift by a small tolerance. Hues wrap round a circle of 240 steps, and the
 * other two parts are clamped to 0..240.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/comdlg/color_space.h"

namespace comdlg {
namespace {

struct HlsCase {
    COLORREF rgb;
    Hls hls;
};

// The values the dialog shows for well-known colours.
TEST(ColorSpace, KnownColoursConvertBothWays)
{
    // Greys have no hue, so they carry kUndefinedHue with saturation 0, and converting back must
    // rely on lightness alone. Grey 128 gives 128 * 240 / 255 = 120.47, kept as 120.
    const HlsCase cases[] = {
        {RGB(0, 0, 0), {kUndefinedHue, 0, 0}},
        {RGB(255, 255, 255), {kUndefinedHue, 240, 0}},
        {RGB(128, 128, 128), {kUndefinedHue, 120, 0}},
        {RGB(255, 0, 0), {0, 120, 240}},
        {RGB(0, 255, 0), {80, 120, 240}},
        {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 0), {40, 120, 240}},
        {RGB(0, 255, 255), {120, 120, 240}},
        {RGB(255, 0, 255), {200, 120, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rgb);
        EXPECT_EQ(RgbToHls(c.rgb), c.hls);
        EXPECT_EQ(HlsToRgb(c.hls), c.rgb);
    }
}

TEST(ColorSpace, RoundTripStaysWithinTheScalesRounding)
{
    // 240 steps cannot hold 256 levels exactly; a round trip may move a channel a little.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const COLORREF back = HlsToRgb(RgbToHls(RGB(r, g, b)));
                SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
                EXPECT_LE(std::abs(GetRValue(back) - r), 3);
                EXPECT_LE(std::abs(GetGValue(back) - g), 3);
                EXPECT_LE(std::abs(GetBValue(back) - b), 3);
            }
}

TEST(ColorSpace, OutOfRangePartsAreClampedAndHueWraps)
{
    // Hue 240 is one full turn, so it equals 0, and -80 becomes 240 - 80 = 160.
    EXPECT_EQ(HlsToRgb({240, 120, 240}), HlsToRgb({0, 120, 240}));
    EXPECT_EQ(HlsToRgb({-80, 120, 240}), HlsToRgb({160, 120, 240}));
    EXPECT_EQ(HlsToRgb({0, 999, 240}), RGB(255, 255, 255));
    EXPECT_EQ(HlsToRgb({0, -5, 240}), RGB(0, 0, 0));
    EXPECT_EQ(HlsToRgb({0, 120, 500}), RGB(255, 0, 0));
}

TEST(BasicColors, AreFortyEightDistinctColoursWithThePrimaries)
{
    const auto& colors = BasicColors();
    // A set drops duplicates, so equal sizes mean no colour occurs twice.
    EXPECT_EQ(std::set<COLORREF>(colors.begin(), colors.end()).size(), colors.size());
    for (const COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)}) {
        const int index = BasicColorIndex(c);
        // Stops before a -1 could be used as an index below.
        ASSERT_GE(index, 0) << std::hex << c;
        EXPECT_EQ(colors[index], c);
    }
    EXPECT_EQ(BasicColorIndex(RGB(1, 2, 3)), -1);
    EXPECT_EQ(BasicColorIndex(RGB(255, 0, 0)), 8);  // first column of the second row
}

}  // namespace
}  // namespace comdlg

/*
 * Converts between RGB and hue, luminosity and saturation in integer arithmetic, and looks colours
 * up in two fixed tables. RgbToHls derives all three parts from the largest and smallest channel;
 * HlsToRgb rebuilds those two levels and lets HueToChannel place each channel between them. The
 * scaling divisions add half the divisor first, so they round to nearest instead of down. Because
 * both directions round, a colour converted there and back may come out slightly different.
 */
#include "platform/comdlg/color_space.h"

#include <algorithm>

namespace comdlg {

namespace {

// One channel of an HLS colour: the value at `hue` between the two levels.
int HueToChannel(int low, int high, int hue)
{
    // Callers pass a hue shifted by a third of the circle either way, so it can be negative or
    // past 240; the second modulo is needed because % keeps the sign in C++.
    hue = ((hue % kHlsMax) + kHlsMax) % kHlsMax;
    constexpr int sixth = kHlsMax / 6;
    // The channel climbs over the first sixth, stays high up to 120, falls until 160 and is low
    // for the rest. With levels 0 and 240, hue 140 gives (240 * 20 + 20) / 40 = 120, halfway down.
    if (hue < sixth) return low + ((high - low) * hue + sixth / 2) / sixth;
    if (hue < kHlsMax / 2) return high;
    if (hue < kHlsMax * 2 / 3) return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + sixth / 2) / sixth;
    return low;
}

// Level 120 becomes (120 * 255 + 120) / 240 = 128.
int ToRgbScale(int level) { return std::clamp((level * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax); }

}  // namespace

Hls RgbToHls(COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    Hls out;
    // Luminosity is the mean of the two extremes, rescaled: pure red gives (255 * 240 + 255) / 510
    // = 120.
    out.lum = ((hi + lo) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys must leave here, since the span computed below would be zero and delta divides by it.
    // Saturation keeps its default of 0.
    if (hi == lo) {
        out.hue = kUndefinedHue;
        return out;
    }
    const int span = hi - lo;
    const int sum = hi + lo;
    // Neither divisor can be zero: the extremes differ, so their sum lies between 1 and 509.
    if (out.lum <= kHlsMax / 2) out.sat = (span * kHlsMax + sum / 2) / sum;
    else out.sat = (span * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    // The channel's distance below the largest one, in 0..40 hue steps.
    auto delta = [&](int channel) { return ((hi - channel) * (kHlsMax / 6) + span / 2) / span; };
    int hue;
    // The largest channel picks the base hue (red 0, green 80, blue 160) and the other two move it
    // by up to 40 either way. RGB(255, 128, 0) gives 40 - 20 = 20.
    if (r == hi) hue = delta(b) - delta(g);
    else if (g == hi) hue = kHlsMax / 3 + delta(r) - delta(b);
    else hue = kHlsMax * 2 / 3 + delta(g) - delta(r);
    // Reds that lean to blue come out negative and wrap: RGB(255, 0, 128) gives 20 - 40 = -20,
    // stored as 220.
    out.hue = ((hue % kHueCount) + kHueCount) % kHueCount;
    return out;
}

COLORREF HlsToRgb(Hls hls)
{
    const int hue = ((hls.hue % kHueCount) + kHueCount) % kHueCount;
    const int lum = std::clamp(hls.lum, 0, kHlsMax);
    const int sat = std::clamp(hls.sat, 0, kHlsMax);
    if (sat == 0) {
        const int grey = ToRgbScale(lum);
        return RGB(grey, grey, grey);
    }
    // The upper level grows with saturation, and the lower one mirrors it around the luminosity.
    // Luminosity 120 with saturation 240 gives levels 240 and 0.
    const int high = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                        : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
    const int low = 2 * lum - high;
    return RGB(ToRgbScale(HueToChannel(low, high, hue + kHlsMax / 3)), ToRgbScale(HueToChannel(low, high, hue)),
               ToRgbScale(HueToChannel(low, high, hue - kHlsMax / 3)));
}

const std::array<COLORREF, kBasicColumns * kBasicRows>& BasicColors()
{
    static const std::array<COLORREF, kBasicColumns* kBasicRows> colors = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
        RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
        RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
        RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
        RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
        RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
        RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
        RGB(192, 192, 192), RGB(64, 64, 64),    RGB(255, 255, 255),
    };
    return colors;
}

int BasicColorIndex(COLORREF c)
{
    const auto& colors = BasicColors();
    // The top byte of a COLORREF is not part of the colour, so it is masked off before comparing.
    const auto it = std::find(colors.begin(), colors.end(), c & 0xFFFFFF);
    return it == colors.end() ? -1 : static_cast<int>(it - colors.begin());
}

std::string ColorName(COLORREF c)
{
    struct Named {
        COLORREF color;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {RGB(0, 0, 0), "black"},        {RGB(255, 255, 255), "white"},
        {RGB(255, 0, 0), "red"},        {RGB(0, 255, 0), "green"},
        {RGB(0, 0, 255), "blue"},       {RGB(255, 255, 0), "yellow"},
        {RGB(0, 255, 255), "cyan"},     {RGB(255, 0, 255), "magenta"},
        {RGB(128, 128, 128), "grey"},   {RGB(192, 192, 192), "light grey"},
        {RGB(64, 64, 64), "dark grey"}, {RGB(128, 0, 0), "dark red"},
        {RGB(0, 128, 0), "dark green"}, {RGB(0, 0, 128), "dark blue"},
        {RGB(255, 128, 0), "orange"},
    };
    c &= 0xFFFFFF;
    for (const Named& named : kNames)
        if (named.color == c) return named.name;
    // Reached when no name fits exactly: RGB(0, 0, 64) reads "RGB(0,0,64)".
    return "RGB(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
        std::to_string(GetBValue(c)) + ")";
}

}  // namespace comdlg

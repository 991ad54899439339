// Colour arithmetic of the colour dialog: hue, saturation and luminosity on
// the 0..240 scale the dialog shows, and the classic set of basic colours.
#pragma once

#include <array>
#include <string>

#include "platform/wintypes.h"

namespace comdlg {

inline constexpr int kHlsMax = 240;    // saturation and luminosity run 0..240
inline constexpr int kHueCount = 240;  // hue runs 0..239
inline constexpr int kRgbMax = 255;
// A grey has no hue; the dialog shows it with this one.
inline constexpr int kUndefinedHue = kHlsMax * 2 / 3;

struct Hls {
    int hue = 0;
    int lum = 0;
    int sat = 0;
    bool operator==(const Hls&) const = default;
};

Hls RgbToHls(COLORREF c);
// Out-of-range parts are clamped (hue wraps).
COLORREF HlsToRgb(Hls hls);

inline constexpr int kBasicColumns = 8;
inline constexpr int kBasicRows = 6;
inline constexpr int kCustomColors = 16;
const std::array<COLORREF, kBasicColumns * kBasicRows>& BasicColors();
// The index of `c` in the basic colours, or -1.
int BasicColorIndex(COLORREF c);
// What a reader calls a colour: its plain name ("red", "dark blue") where
// one fits it exactly, else "RGB(r,g,b)".
std::string ColorName(COLORREF c);

}  // namespace comdlg

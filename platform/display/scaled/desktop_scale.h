// The device scale a HiDPI screen asks for: whole device pixels to a logical
// (96-dpi) pixel. MORROWQUILL_SCALE=N decides where it is set; otherwise the
// desktop's Xft.dpi (read by the X side: x11/x11_root.h), rounded to the nearest whole factor from 144 dpi up.
#pragma once

#include <optional>

namespace display {

inline constexpr int kLargestScale = 4;

// 96 and below 144 give 1, 144 to 239 give 2, and so on up to kLargestScale.
int ScaleFromDpi(double dpi);
// MORROWQUILL_SCALE's value: nullopt when unset or empty, 0 when it is not a
// whole number from 1 to kLargestScale.
std::optional<int> ScaleFromEnvironment(const char* value);

}  // namespace display

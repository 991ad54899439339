/*
 * Turns a dpi figure or the text of an environment value into a whole scale factor, capped or
 * checked against kLargestScale.
 */
#include "platform/display/scaled/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace display {

int ScaleFromDpi(double dpi)
{
    if (!(dpi >= 144)) return 1;  // NaN too
    // Halves round up: 144 / 96 + 0.5 is 2.0, so 2; 239 gives 2.98, still 2.
    return static_cast<int>(std::clamp<double>(std::floor(dpi / 96 + 0.5), 1, kLargestScale));
}

std::optional<int> ScaleFromEnvironment(const char* value)
{
    if (!value || !*value) return std::nullopt;
    const std::string_view v = value;
    int n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Text after the digits, as in "2x", is refused too.
    if (error != std::errc{} || end != v.data() + v.size() || n < 1 || n > kLargestScale) return 0;
    return n;
}

}  // namespace display

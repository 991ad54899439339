/*
 * Turns a dpi number, X resource text or an environment string into a whole scale factor. The
 * resource parser passes the dpi it finds to ScaleFromDpi, which rounds and caps it; the
 * environment string is parsed apart, and weighing the two is left to the caller.
 */
#include "platform/display/scaled/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace display {
namespace {

std::string_view Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

int ScaleFromDpi(double dpi)
{
    if (!(dpi >= 144)) return 1;  // NaN too
    // 239 gives floor(2.99) = 2 and 240 gives 3. Clamping before the cast keeps a huge dpi within
    // int.
    return static_cast<int>(std::clamp<double>(std::floor(dpi / 96 + 0.5), 1, kLargestScale));
}

int ScaleFromResources(std::string_view resources)
{
    while (!resources.empty()) {
        const std::size_t end = std::min(resources.find('\n'), resources.size());
        const std::string_view line = resources.substr(0, end);
        // A last line without a newline has end at the size, so end + 1 must be cut back.
        resources.remove_prefix(std::min(end + 1, resources.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        const double dpi = std::strtod(value.c_str(), &stop);
        // The first Xft.dpi line decides, even when malformed: "96x" gives 1.
        return stop != value.c_str() && *stop == '\0' ? ScaleFromDpi(dpi) : 1;
    }
    return 1;
}

std::optional<int> ScaleFromEnvironment(const char* value)
{
    if (!value || !*value) return std::nullopt;
    const std::string_view v = value;
    int n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (error != std::errc{} || end != v.data() + v.size() || n < 1 || n > kLargestScale) return 0;
    return n;
}

}  // namespace display

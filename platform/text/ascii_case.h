// Case folding of ASCII letters only, as the platform's comparisons "without
// regard to case" do: every other byte, multi-byte characters included,
// compares by value.
#pragma once

#include <string>
#include <string_view>

namespace text {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// <0, 0 or >0 as `a` orders before, with or after `b`, letters folded to lower case.
constexpr int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

inline std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

}  // namespace text

// UTF-8 decoding for text drawing: bad bytes become U+FFFD, one per byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace gdi {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `pos`; moves `pos` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace gdi

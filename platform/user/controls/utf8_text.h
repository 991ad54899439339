// Stepping through UTF-8 text by whole characters. A stray byte that starts
// no valid sequence counts as one character, so every position stays reachable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace user::controls {

// The position after the character that starts at `pos` (text.size() at the end).
std::size_t NextCharBoundary(std::string_view text, std::size_t pos);
// The position where the character before `pos` starts (0 at the start).
std::size_t PrevCharBoundary(std::string_view text, std::size_t pos);
// `pos` moved back to the start of the character that holds it.
std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos);
// The UTF-8 form of a code point; empty for a surrogate or a value past U+10FFFF.
std::string EncodeUtf8(std::uint32_t codePoint);

}  // namespace user::controls

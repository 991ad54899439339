// Whole characters as the user sees them (extended grapheme clusters): a
// letter with its combining marks, an emoji with its modifiers and the emoji
// it is joined to, a flag's pair of regional indicators, a Hangul syllable, an
// Indic consonant with a virama and the consonant it joins. A caret stops only
// at their boundaries.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// The first boundary after `pos` (text.size() at the end). `pos` need not be
// a boundary itself.
std::size_t NextClusterBoundary(std::string_view text, std::size_t pos);
// The last boundary before `pos` (0 at the start).
std::size_t PrevClusterBoundary(std::string_view text, std::size_t pos);
// True when a cluster starts (or the text ends) at `pos`.
bool IsClusterBoundary(std::string_view text, std::size_t pos);

// True for a character shown as an emoji (in colour) unless asked otherwise.
bool HasEmojiPresentation(char32_t codePoint);

}  // namespace text

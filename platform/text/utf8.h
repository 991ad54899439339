// UTF-8, the platform's only text encoding, decoded one way for everyone.
// Decoding is strict: an overlong form, a surrogate or a value past U+10FFFF
// is no character. Each byte that starts no character counts as a character
// of its own and reads as U+FFFD, so every byte stays reachable and none is
// lost; a boundary never falls inside a well-formed character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Bytes of the well-formed character that starts at `pos`; 0 when none does.
std::size_t SequenceLength(std::string_view text, std::size_t pos);

// The code point that starts at `pos` (U+FFFD for a stray byte); moves `pos` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// The position after the character at `pos` (text.size() at the end).
std::size_t NextCharBoundary(std::string_view text, std::size_t pos);
// Where the character before `pos` starts (0 at the start).
std::size_t PrevCharBoundary(std::string_view text, std::size_t pos);
// `pos` moved back to the start of the character that holds it.
std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos);

// Characters in `text`, and the byte where character `index` starts
// (text.size() when there are not that many).
std::size_t CharCount(std::string_view text);
std::size_t ByteOfChar(std::string_view text, std::size_t index);

// `text` with each byte that is no character replaced by U+FFFD, for peers
// that take only well-formed UTF-8; it has as many characters as `text`.
std::string WellFormed(std::string_view text);

// The UTF-8 form of a code point; empty for a surrogate or a value past U+10FFFF.
std::string EncodeUtf8(char32_t codePoint);

// Latin-1 (X's STRING) both ways: what Latin-1 cannot hold, and bytes that
// are no character, become '?'.
std::string Utf8ToLatin1(std::string_view text);
std::string Latin1ToUtf8(std::string_view latin1);

// Copies as much of `text` as fits into `room` bytes as a NUL-ended text,
// cut at a character boundary; returns the bytes copied. Nothing is written
// when `out` is null or `room` is 0.
std::size_t CopyText(std::string_view text, char* out, std::size_t room);

// What another program or library said, fit for one line of ours: each line
// break a space, no trailing space, at most `most` bytes cut at a character
// boundary.
std::string OneLine(std::string_view text, std::size_t most = std::string_view::npos);

}  // namespace text

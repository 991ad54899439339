/*
 * Finds where characters start and end in a byte string, and converts, copies and repairs text on
 * top of that. SequenceLength alone judges what is well formed: the walkers, the counters and the
 * conversions from UTF-8 ask it directly or through one another, so they agree on every boundary.
 * Positions are byte offsets, and nothing is kept between calls.
 */
#include "platform/text/utf8.h"

#include <algorithm>
#include <cstring>

namespace text {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// Builds the value while checking the bytes, then refuses it if a shorter form could have held it.
// C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is not below 0x80, so the length is 2; C0 80
// gives 0 and is refused.
std::size_t SequenceLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    char32_t cp;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // The subtraction cannot wrap, as pos is inside the text here. Without this test the loop
    // would read past a character cut off by the end.
    if (text.size() - pos < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    if (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        return static_cast<unsigned char>(text[pos++]);
    const std::size_t length = SequenceLength(text, pos);
    if (length == 0) {
        // Moves on even though nothing was decoded, so a loop over stray bytes ends. It does so at
        // the end of the text too, so callers test pos against the size first.
        ++pos;
        return kReplacementCharacter;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
    pos += length;
    return cp;
}

std::size_t NextCharBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    // At least one byte, or the loops in CharCount and ByteOfChar would stand still on a stray
    // byte.
    return pos + std::max<std::size_t>(1, SequenceLength(text, pos));
}

// Looks back for a character long enough to reach over pos; failing that, pos itself is the
// answer. In 61 C3 A9, pos 2 finds a length of 2 one byte back and gives 1.
std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    // A character that holds `pos` starts at most three bytes before it.
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back)
        if (SequenceLength(text, pos - back) > back) return pos - back;
    return pos;
}

std::size_t PrevCharBoundary(std::string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    return pos == 0 ? 0 : CharBoundaryAtOrBefore(text, pos - 1);
}

std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCharBoundary(text, pos)) ++count;
    return count;
}

std::size_t ByteOfChar(std::string_view text, std::size_t index)
{
    std::size_t pos = 0;
    for (; index > 0 && pos < text.size(); --index) pos = NextCharBoundary(text, pos);
    return pos;
}

std::string WellFormed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceLength(text, pos);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++pos;
        } else {
            out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

std::string EncodeUtf8(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return out;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t CopyText(std::string_view text, char* out, std::size_t room)
{
    if (!out || room == 0) return 0;
    // One byte is kept for the NUL, so a text of exactly room bytes is cut too: 61 C3 A9 with room
    // 3 asks for the boundary at or before 2, gets 1 and copies one byte.
    const std::size_t n = text.size() < room ? text.size() : CharBoundaryAtOrBefore(text, room - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n;
}

std::string OneLine(std::string_view text, std::size_t most)
{
    std::string line(text.substr(0, text.size() <= most ? text.size() : CharBoundaryAtOrBefore(text, most)));
    // Done before the trim, so line breaks at the end vanish as well; a CR LF pair inside becomes
    // two spaces.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string Utf8ToLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        const bool character = SequenceLength(text, start) > 0;
        out += character && cp < 0x100 ? static_cast<char>(cp) : '?';
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    // The loop variable is unsigned because a signed char would turn 0xE9 into a huge code point,
    // for which EncodeUtf8 gives nothing.
    for (unsigned char ch : latin1) out += EncodeUtf8(ch);
    return out;
}

}  // namespace text

/*
 * Finds character boundaries in UTF-8 bytes and encodes single code points. NextCharBoundary takes
 * a length from the lead byte and stops early when continuation bytes run out. The backward
 * functions look for a possible lead byte and then ask NextCharBoundary how far it reaches, so
 * both directions follow one rule.
 */
#include "platform/user/controls/utf8_text.h"

namespace user::controls {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes a sequence that starts with `lead` claims (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they count as stray bytes, as do 0xF5 and
    // above.
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

std::size_t NextCharBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    std::size_t len = SequenceLength(static_cast<unsigned char>(text[pos]));
    // A cut-off sequence ends where its continuation bytes do: E2 82 followed by "A" is one
    // character of two bytes.
    std::size_t end = pos + 1;
    while (end < pos + len && end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    return end;
}

std::size_t PrevCharBoundary(std::string_view text, std::size_t pos)
{
    if (pos == 0) return 0;
    if (pos > text.size()) return text.size();
    // Step back over up to three continuation bytes, then check that the lead
    // byte found really claims them; otherwise the byte before is a char alone.
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    if (NextCharBoundary(text, start) == pos) return start;
    // For 41 80 80 and pos 3 the scan reaches 41, which claims only itself, so the last 80 stands
    // alone and the result is 2.
    return pos - 1;
}

std::size_t CharBoundaryAtOrBefore(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    std::size_t start = pos;
    while (start > 0 && pos - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    // In E2 82 AC, pos 2 moves back to 0, because that character ends at 3, past pos.
    if (start != pos && NextCharBoundary(text, start) > pos) return start;
    return pos;
}

std::string EncodeUtf8(std::uint32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return out;
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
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

}  // namespace user::controls

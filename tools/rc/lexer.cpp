/*
 * Splits one logical line of script text into strings, numbers, identifiers and punctuation.
 * LexLine chooses the kind of token from the character at `i`; LexString and LexNumber take `i` by
 * reference and leave it just behind what they consumed, so scanning resumes there. A block
 * comment may run over several lines, so the caller keeps inComment and passes it in again for the
 * next line of the same file. A malformed string or number ends in a ScriptError at the given
 * place.
 */
#include <cctype>

#include "platform/text/ascii_case.h"
#include "tools/rc/token.h"

namespace rc {
namespace {

// The cast matters: the <cctype> functions have undefined behaviour for negative values, and bytes
// of UTF-8 text are negative where char is signed.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A quoted string from `i` (at the opening quote). A doubled quote stands
// for one quote, as in the original compiler; C escapes are understood too.
std::string LexString(std::string_view line, std::size_t& i, const SourcePlace& place)
{
    std::string out;
    ++i;
    for (;;) {
        if (i >= line.size()) throw ScriptError(place, "string not closed before the end of the line");
        char c = line[i++];
        if (c == '"') {
            if (i < line.size() && line[i] == '"') {
                out += '"';
                ++i;
                continue;
            }
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash was the last character of the line, so there is nothing left to escape;
        // without this test the next read would run past the view.
        if (i >= line.size()) throw ScriptError(place, "string not closed before the end of the line");
        c = line[i++];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case '0': out += '\0'; break;
        case 'x': {
            unsigned v = 0;
            int digits = 0;
            // Two digits at most, so that the value fits one byte: \x41B gives 4 * 16 + 1 = 65,
            // the letter A, and the B stays ordinary text.
            while (i < line.size() && digits < 2 && std::isxdigit(static_cast<unsigned char>(line[i]))) {
                v = v * 16 +
                    static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(line[i]))
                                              ? line[i] - '0'
                                              : text::AsciiLower(line[i]) - 'a' + 10);
                ++i;
                ++digits;
            }
            if (digits == 0) throw ScriptError(place, "\\x needs hexadecimal digits");
            out += static_cast<char>(v);
            break;
        }
        default: out += c; break;  // \\ \" \' and anything else stand for themselves
        }
    }
}

Token LexNumber(std::string_view line, std::size_t& i, const SourcePlace& place)
{
    const std::size_t start = i;
    // Wider than the 32-bit result, so that overflow can be seen. Before a step v is at most
    // 0xFFFFFFFF, and v * 16 + 15 still fits 64 bits.
    std::uint64_t v = 0;
    const bool hex = line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X');
    if (hex) {
        i += 2;
        if (i >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i])))
            throw ScriptError(place, "hexadecimal number without digits");
    }
    while (i < line.size() && std::isalnum(static_cast<unsigned char>(line[i]))) {
        const char c = text::AsciiLower(line[i]);
        int digit = -1;
        if (std::isdigit(static_cast<unsigned char>(c))) digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        // A letter that is no digit in this base ends the value; it may be a suffix, which the
        // loop below takes.
        if (digit < 0) break;
        v = v * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (v > 0xFFFFFFFFull)
            throw ScriptError(place, "number too large: " + std::string(line.substr(start, i + 1 - start)));
        ++i;
    }
    Token t;
    t.kind = TokenKind::Number;
    t.number = static_cast<std::uint32_t>(v);
    t.place = place;
    // Suffixes may come in either case and in a mixed order, as in 10UL. An L is remembered in
    // isLong, while a U leaves no trace except in the text.
    while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        if (line[i] == 'L' || line[i] == 'l') t.isLong = true;
        ++i;
    }
    // Refuses to split a word such as 12ab into a number and an identifier; the message quotes it
    // up to the first bad character, here 12a.
    if (i < line.size() && IsIdentChar(line[i]))
        throw ScriptError(place, "malformed number: " + std::string(line.substr(start, i + 1 - start)));
    t.text = std::string(line.substr(start, i - start));
    return t;
}

}  // namespace

// The kind is tested too, so a quoted "ICON" is not taken for the keyword, while icon and Icon
// are.
bool Token::isKeyword(std::string_view word) const
{
    return kind == TokenKind::Identifier && text::EqualsNoCase(text, word);
}

std::vector<Token> LexLine(std::string_view line, const SourcePlace& place, bool& inComment)
{
    static constexpr std::string_view kTwoCharPuncts[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (inComment) {
            const auto end = line.find("*/", i);
            // The comment goes on past this line: inComment stays true for the caller's next call.
            if (end == std::string_view::npos) return out;
            inComment = false;
            i = end + 2;
            continue;
        }
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (line.substr(i, 2) == "//") {
            break;
        } else if (line.substr(i, 2) == "/*") {
            inComment = true;
            i += 2;
        } else if (c == '"') {
            Token t;
            t.kind = TokenKind::String;
            t.place = place;
            t.text = LexString(line, i, place);
            out.push_back(std::move(t));
        } else if (c == 'L' && i + 1 < line.size() && line[i + 1] == '"') {
            ++i;  // a wide string: every text is stored as UTF-16 anyway
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            out.push_back(LexNumber(line, i, place));
        } else if (IsIdentStart(c)) {
            const std::size_t start = i;
            while (i < line.size() && IsIdentChar(line[i])) ++i;
            Token t;
            t.kind = TokenKind::Identifier;
            t.text = std::string(line.substr(start, i - start));
            t.place = place;
            out.push_back(std::move(t));
        } else {
            Token t;
            t.kind = TokenKind::Punct;
            t.place = place;
            t.text = std::string(1, c);
            // A two-character operator replaces the single character, so << becomes one token and
            // not two. At the end of the line substr just returns less and nothing matches.
            for (auto two : kTwoCharPuncts)
                if (line.substr(i, 2) == two) t.text = std::string(two);
            i += t.text.size();
            out.push_back(std::move(t));
        }
    }
    return out;
}

}  // namespace rc

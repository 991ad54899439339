// The tokens of a resource script and the lexer that makes them, one line at
// a time (the preprocessor works on lines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/script_error.h"

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;  // the identifier, the string's contents (UTF-8), the punctuator
    std::uint32_t number = 0;
    bool isLong = false;  // a number with the L suffix (a DWORD in version values)
    SourcePlace place;

    bool is(std::string_view punct) const { return kind == TokenKind::Punct && text == punct; }
    // Keywords are matched without regard to case, as the original compiler does.
    bool isKeyword(std::string_view word) const;
};

// Lexes one logical line. `inComment` carries a /* comment */ across lines.
std::vector<Token> LexLine(std::string_view line, const SourcePlace& place, bool& inComment);

}  // namespace rc

// Reading through a token list, and the integer expressions of scripts:
// | & ^ ~ + - * / % << >> ( ), comparisons and logic for #if, and NOT, which
// in a style removes bits from the style's defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/rc/token.h"

namespace rc {

class TokenCursor {
public:
    // `end` stands in for the missing token at the end, for error places.
    TokenCursor(const std::vector<Token>& tokens, SourcePlace end) : tokens_(tokens), end_(std::move(end)) {}

    bool atEnd() const { return pos_ >= tokens_.size(); }
    const Token* peek(std::size_t ahead = 0) const
    {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    const Token& next(std::string_view what);  // fails with "expected <what>" at the end
    bool take(std::string_view punct);         // consumes the punctuator when it is next
    bool takeKeyword(std::string_view word);
    void expect(std::string_view punct);
    const SourcePlace& place() const { return atEnd() ? end_ : tokens_[pos_].place; }

private:
    const std::vector<Token>& tokens_;
    SourcePlace end_;
    std::size_t pos_ = 0;
};

// Gives the value of an identifier, or throws ScriptError when it has none.
using NameValue = std::function<std::uint32_t(const Token& identifier)>;

std::uint32_t EvaluateExpression(TokenCursor& in, const NameValue& names);
// A style: terms joined by |, where a term "NOT x" clears x from the value
// so far, starting from `defaults`.
std::uint32_t EvaluateStyle(TokenCursor& in, const NameValue& names, std::uint32_t defaults);

}  // namespace rc

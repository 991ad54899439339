/*
 * Walks a token list and computes 32-bit unsigned values from it. The cursor's tests consume a
 * token only on a match, while next and expect throw ScriptError when the script falls short. The
 * evaluator descends one precedence level per call down to single values, and asks the caller's
 * function for the value of an identifier. Styles reuse it term by term, leaving the joining | to
 * their own loop.
 */
#include "tools/rc/expression.h"

namespace rc {

const Token& TokenCursor::next(std::string_view what)
{
    if (atEnd()) throw ScriptError(end_, "expected " + std::string(what) + " before the end of the script");
    return tokens_[pos_++];
}

bool TokenCursor::take(std::string_view punct)
{
    if (!atEnd() && tokens_[pos_].is(punct)) {
        ++pos_;
        return true;
    }
    return false;
}

bool TokenCursor::takeKeyword(std::string_view word)
{
    if (!atEnd() && tokens_[pos_].isKeyword(word)) {
        ++pos_;
        return true;
    }
    return false;
}

void TokenCursor::expect(std::string_view punct)
{
    // Taken before next() advances, so the error names the place of the wrong token.
    const SourcePlace where = place();
    const Token& t = next("'" + std::string(punct) + "'");
    if (!t.is(punct)) throw ScriptError(where, "expected '" + std::string(punct) + "' but found '" + t.text + "'");
}

namespace {

// Binary operators from the loosest to the tightest binding.
constexpr std::string_view kLevels[][5] = {
    {"||"},       {"&&"},     {"|"},           {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
    {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"},
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
constexpr int kAboveOr = 3;  // the level just inside "|"

class Evaluator {
public:
    Evaluator(TokenCursor& in, const NameValue& names) : in_(in), names_(names) {}

    // Reads operands from the next tighter level and folds them from the left, so 10 - 4 - 3 is
    // (10 - 4) - 3 = 3, while 1 + 2 * 3 reads 2 * 3 as one operand and gives 7.
    std::uint32_t binary(int level)
    {
        if (level == kLevelCount) return unary();
        std::uint32_t left = binary(level + 1);
        for (;;) {
            const Token* t = in_.peek();
            std::string_view op;
            // Rows with fewer than five operators are padded with empty views, which must not
            // match.
            if (t && t->kind == TokenKind::Punct)
                for (auto candidate : kLevels[level])
                    if (!candidate.empty() && t->text == candidate) op = candidate;
            if (op.empty()) return left;
            const SourcePlace where = t->place;
            in_.next("operator");
            // The right side is always evaluated, even for && and ||, so 0 && 1 / 0 still reports
            // a division by zero.
            left = apply(op, left, binary(level + 1), where);
        }
    }

    std::uint32_t unary()
    {
        const SourcePlace where = in_.place();
        const Token& t = in_.next("a value");
        // Negation wraps: -1 becomes 0xFFFFFFFF.
        if (t.is("-")) return 0u - unary();
        if (t.is("+")) return unary();
        if (t.is("~") || t.isKeyword("NOT")) return ~unary();
        if (t.is("!")) return unary() == 0 ? 1u : 0u;
        if (t.is("(")) {
            const std::uint32_t v = binary(0);
            in_.expect(")");
            return v;
        }
        if (t.kind == TokenKind::Number) return t.number;
        if (t.kind == TokenKind::Identifier) return names_(t);
        throw ScriptError(where, "expected a value but found '" + t.text + "'");
    }

private:
    static std::uint32_t apply(std::string_view op, std::uint32_t a, std::uint32_t b, const SourcePlace& where)
    {
        if (op == "||") return (a || b) ? 1 : 0;
        if (op == "&&") return (a && b) ? 1 : 0;
        if (op == "|") return a | b;
        if (op == "^") return a ^ b;
        if (op == "&") return a & b;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        // Ordering compares as signed, so -1 < 0 holds although -1 is stored as 0xFFFFFFFF.
        if (op == "<") return static_cast<std::int32_t>(a) < static_cast<std::int32_t>(b);
        if (op == ">") return static_cast<std::int32_t>(a) > static_cast<std::int32_t>(b);
        if (op == "<=") return static_cast<std::int32_t>(a) <= static_cast<std::int32_t>(b);
        if (op == ">=") return static_cast<std::int32_t>(a) >= static_cast<std::int32_t>(b);
        // Shifting a 32-bit value by 32 or more is undefined in C++, so it is given the result 0.
        if (op == "<<") return b < 32 ? a << b : 0;
        if (op == ">>") return b < 32 ? a >> b : 0;
        if (op == "+") return a + b;
        if (op == "-") return a - b;
        if (op == "*") return a * b;
        // Only / and % get this far.
        if (b == 0) throw ScriptError(where, "division by zero");
        return op == "/" ? a / b : a % b;
    }

    TokenCursor& in_;
    const NameValue& names_;
};

}  // namespace

std::uint32_t EvaluateExpression(TokenCursor& in, const NameValue& names) { return Evaluator(in, names).binary(0); }

std::uint32_t EvaluateStyle(TokenCursor& in, const NameValue& names, std::uint32_t defaults)
{
    Evaluator eval(in, names);
    std::uint32_t style = defaults;
    do {
        // Each term stops before |, which would otherwise be swallowed into what NOT clears. With
        // defaults 0x11, NOT 0x10 | 0x2 clears 0x10 alone and gives 0x3.
        if (in.takeKeyword("NOT")) style &= ~eval.binary(kAboveOr);
        else style |= eval.binary(kAboveOr);
    } while (in.take("|"));
    return style;
}

}  // namespace rc

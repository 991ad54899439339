// The rules are Unicode's (UAX #29, version 15.1, whose conjunct rule reads
// classes derived from the 15.0 database by tools/gen_grapheme_table.py).
#include "platform/text/grapheme.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/text/utf8.h"

namespace text {
namespace {

enum class GraphemeClass : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
    Linker,     // a virama that joins consonants; otherwise an Extend
    Consonant,  // a consonant a virama may join to the one before it
};

struct GraphemeRange {
    char32_t first;
    char32_t last;
    GraphemeClass cls;
};

struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "platform/text/grapheme_table.inc"

using C = GraphemeClass;

// The range of a sorted table that holds `cp`, or null.
template <class Range, std::size_t N> const Range* RangeHolding(const Range (&table)[N], char32_t cp)
{
    const Range* r = std::upper_bound(std::begin(table), std::end(table), cp,
                                      [](char32_t c, const Range& range) { return c < range.first; });
    return r != std::begin(table) && cp <= (r - 1)->last ? r - 1 : nullptr;
}

C ClassOf(char32_t cp)
{
    if (cp >= 0x20 && cp < 0x7F) return C::Other;  // ASCII text, the common case, without a search
    const GraphemeRange* r = RangeHolding(kGraphemeRanges, cp);
    return r ? r->cls : C::Other;
}

bool IsExtend(C c) { return c == C::Extend || c == C::Linker; }
bool IsControl(C c) { return c == C::Control || c == C::CR || c == C::LF; }

// What the rules that look further back than the character before need to know.
struct Context {
    enum class Emoji : std::uint8_t { None, Pictographic, Joined } emoji = Emoji::None;
    enum class Conjunct : std::uint8_t { None, Consonant, Linked } conjunct = Conjunct::None;
    bool oddIndicators = false;  // an odd number of regional indicators ends the text so far

    void take(C c)
    {
        using E = Emoji;
        emoji = c == C::ExtendedPictographic          ? E::Pictographic
            : IsExtend(c) && emoji == E::Pictographic ? E::Pictographic
            : c == C::ZWJ && emoji == E::Pictographic ? E::Joined
                                                      : E::None;
        using K = Conjunct;
        if (c == C::Consonant) conjunct = K::Consonant;
        else if (c == C::Linker) conjunct = conjunct == K::None ? K::None : K::Linked;
        else if (c != C::Extend && c != C::ZWJ) conjunct = K::None;
        oddIndicators = c == C::RegionalIndicator && !oddIndicators;
    }
};

// The pairs that the character before alone does not decide.
bool NeedsContext(C a, C b)
{
    return (a == C::ZWJ && b == C::ExtendedPictographic) || (a == C::RegionalIndicator && b == C::RegionalIndicator) ||
        ((IsExtend(a) || a == C::ZWJ) && b == C::Consonant);
}

bool BreakBetween(C a, C b, const Context& before)
{
    if (a == C::CR && b == C::LF) return false;
    if (IsControl(a) || IsControl(b)) return true;
    if (a == C::L && (b == C::L || b == C::V || b == C::LV || b == C::LVT)) return false;
    if ((a == C::LV || a == C::V) && (b == C::V || b == C::T)) return false;
    if ((a == C::LVT || a == C::T) && b == C::T) return false;
    if (IsExtend(b) || b == C::ZWJ || b == C::SpacingMark || a == C::Prepend) return false;
    if (b == C::Consonant && before.conjunct == Context::Conjunct::Linked) return false;
    if (a == C::ZWJ && b == C::ExtendedPictographic && before.emoji == Context::Emoji::Joined) return false;
    if (a == C::RegionalIndicator && b == C::RegionalIndicator && before.oddIndicators) return false;
    return true;
}

C ClassAt(std::string_view text, std::size_t pos) { return ClassOf(NextCodePoint(text, pos)); }

// A boundary at or before `pos` that no earlier text can move: where the two
// characters around it break whatever came before them.
std::size_t SureBoundaryAtOrBefore(std::string_view text, std::size_t pos)
{
    while (pos > 0 && pos < text.size()) {
        const std::size_t before = PrevCharBoundary(text, pos);
        const C a = ClassAt(text, before);
        const C b = ClassAt(text, pos);
        if (!NeedsContext(a, b) && BreakBetween(a, b, Context{})) break;
        pos = before;
    }
    return std::min(pos, text.size());
}

// The end of the cluster that starts at the boundary `start`.
std::size_t ClusterEnd(std::string_view text, std::size_t start)
{
    if (start >= text.size()) return text.size();
    std::size_t pos = start;
    C a = ClassOf(NextCodePoint(text, pos));
    Context context;
    context.take(a);
    while (pos < text.size()) {
        std::size_t next = pos;
        const C b = ClassOf(NextCodePoint(text, next));
        if (BreakBetween(a, b, context)) break;
        context.take(b);
        a = b;
        pos = next;
    }
    return pos;
}

}  // namespace

std::size_t NextClusterBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    std::size_t at = SureBoundaryAtOrBefore(text, CharBoundaryAtOrBefore(text, pos));
    do at = ClusterEnd(text, at);
    while (at <= pos);
    return at;
}

std::size_t PrevClusterBoundary(std::string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    if (pos == 0) return 0;
    std::size_t at = SureBoundaryAtOrBefore(text, PrevCharBoundary(text, pos));
    for (std::size_t end = ClusterEnd(text, at); end < pos; end = ClusterEnd(text, at)) at = end;
    return at;
}

bool HasEmojiPresentation(char32_t codePoint) { return RangeHolding(kEmojiPresentation, codePoint) != nullptr; }

bool IsClusterBoundary(std::string_view text, std::size_t pos)
{
    if (pos == 0 || pos >= text.size()) return pos <= text.size();
    return PrevClusterBoundary(text, NextCharBoundary(text, pos)) == pos;
}

}  // namespace text

#include "platform/gdi/text_layout.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <numeric>
#include <string>

#include "platform/gdi/shaping_calls.h"
#include "platform/module/program_module.h"
#include "platform/text/utf8.h"

namespace gdi {
namespace {

// Below U+0300 (Latin, its supplements and spacing modifiers) no character
// is a mark, joins, reorders or reads right to left: such text is each
// character's own glyph at its own advance, which is what shaping gives it.
constexpr char32_t kFirstShaped = 0x300;
// A line laid out is at most this many code points, far more than a screen
// shows, so that a megabyte on one line costs a bounded time and memory.
constexpr std::size_t kMostLaidOut = 1 << 15;

// Where the line's text is not well formed, each stray byte is a character
// of its own (utf8.h); `starts` gets each one's byte, then the end of the last.
std::u32string Decode(std::string_view text, std::vector<std::size_t>& starts)
{
    std::u32string out;
    out.reserve(std::min(text.size(), kMostLaidOut));
    starts.reserve(out.capacity() + 1);
    std::size_t pos = 0;
    while (pos < text.size() && out.size() < kMostLaidOut) {
        starts.push_back(pos);
        out.push_back(text::NextCodePoint(text, pos));
    }
    starts.push_back(pos);
    return out;
}

// Whether a character may read right to left or embed a run that does:
// Hebrew, Arabic and the other right-to-left blocks, and the explicit
// direction controls. A left-to-right paragraph without one is all at level
// 0 by the bidirectional algorithm, so it needs no reordering.
bool MayReadRightToLeft(char32_t cp)
{
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
        (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF) || cp == 0x200F ||
        (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint8_t level = 0;
    std::uint32_t script = 0;
    FontFace* face = nullptr;
};

// The face each code point is drawn in: the selected one when it has the
// character, else a linked one; a mark stays in its base's face when that has it.
std::vector<FontFace*> Faces(const ShapingCalls& calls, FontFace& face, std::u32string_view text)
{
    std::vector<FontFace*> faces(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        FontFace* own = face.charGlyph(text[i]).face;
        if (i > 0 && own != faces[i - 1] && calls.joinsPrevious(text[i]) && faces[i - 1]->has(text[i]))
            own = faces[i - 1];
        faces[i] = own;
    }
    return faces;
}

// The visual order, left to right, of runs at `levels`: from the highest
// level down to the lowest odd one, each stretch at that level or above is
// reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels)
{
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    if (levels.empty()) return order;
    const int highest = *std::max_element(levels.begin(), levels.end());
    int lowestOdd = highest + 1;
    for (std::uint8_t l : levels)
        if (l % 2) lowestOdd = std::min<int>(lowestOdd, l);
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace

const ShapingCalls* Shaping()
{
    static const ShapingCalls* const calls = [] {
        const ShapingCalls* loaded = modules::Load<ShapingCalls>(MQ_SHAPING_MODULE);
        if (!loaded)
            std::fprintf(stderr, "%s: %s is missing: text is drawn unshaped, in the order it is stored\n",
                         program_invocation_short_name, MQ_SHAPING_MODULE);
        return loaded;
    }();
    return calls;
}

TextLayout::TextLayout(FontFace& face, std::string_view text, bool rtl, const int* dx)
{
    const std::u32string chars = Decode(text, starts_);
    continues_.assign(chars.size(), false);
    if (NeedsLayout(text, rtl)) layShaped(face, chars, rtl, dx);
    else layNominal(face, chars, dx);
    charsUpTo_.assign(chars.size() + 1, 0);
    for (std::size_t i = 0; i < chars.size(); ++i) charsUpTo_[i + 1] = charsUpTo_[i] + (continues_[i] ? 0 : 1);
    clusterOf_.resize(chars.size());
    for (std::size_t c = 0; c < clusters_.size(); ++c) {
        for (std::size_t i = clusters_[c].first; i < clusters_[c].last; ++i) clusterOf_[i] = c;
    }
    // A range's advance is the sum of its code points' pieces (those of one
    // cluster add up to the cluster's share), so a running sum answers it at once.
    advanceUpTo_.assign(chars.size() + 1, 0);
    for (std::size_t i = 0; i < chars.size() && !clusters_.empty(); ++i) {
        const PlacedCluster& c = clusters_[clusterOf_[i]];
        const auto [left, right] = c.last - c.first == 1 ? std::pair{c.left, c.right} : piece(c, i, i + 1);
        advanceUpTo_[i + 1] = advanceUpTo_[i] + right - left;
    }
}

void TextLayout::layNominal(FontFace& face, std::u32string_view text, const int* dx)
{
    glyphs_.reserve(text.size());
    clusters_.reserve(text.size());
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const CharGlyph& g = face.charGlyph(text[i]);
        glyphs_.push_back(PlacedGlyph{g.face, g.index, g.glyph, x, 0});
        const int advance = dx ? dx[i] : g.glyph->advance;
        clusters_.push_back(PlacedCluster{i, i + 1, x, x + advance, false, glyphs_.size()});
        x += advance;
    }
    width_ = x;
}

void TextLayout::layShaped(FontFace& face, std::u32string_view text, bool rtl, const int* dx)
{
    const ShapingCalls* calls = Shaping();
    if (!calls) return layNominal(face, text, dx);
    const std::vector<std::uint8_t> levels = rtl || std::any_of(text.begin(), text.end(), MayReadRightToLeft)
        ? calls->bidiLevels(text, rtl)
        : std::vector<std::uint8_t>(text.size(), 0);
    const std::vector<std::uint32_t> scripts = calls->scripts(text);
    const std::vector<FontFace*> faces = Faces(*calls, face, text);
    for (std::size_t i = 0; i < text.size(); ++i) continues_[i] = calls->joinsPrevious(text[i]);
    std::vector<Run> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (runs.empty() || levels[i] != runs.back().level || scripts[i] != runs.back().script ||
            faces[i] != runs.back().face) {
            runs.push_back(Run{i, i, levels[i], scripts[i], faces[i]});
        }
        runs.back().end = i + 1;
    }
    std::vector<std::uint8_t> runLevels;
    for (const Run& r : runs) runLevels.push_back(r.level);

    int x = 0;
    std::vector<ShapedGlyph> shaped;
    for (std::size_t r : VisualOrder(runLevels)) {
        const Run& run = runs[r];
        const bool runRtl = run.level % 2 != 0;
        shaped.clear();
        calls->shape(run.face->shaping(*calls).font(), text, run.begin, run.end, runRtl, run.script, shaped);
        // Glyphs of one cluster are neighbours, the clusters in logical
        // order left to right (right to left in a right-to-left run); a
        // cluster's code points run to where the next one in logical order starts.
        const std::size_t firstCluster = clusters_.size();
        for (std::size_t g = 0; g < shaped.size();) {
            const int left = x;
            const std::size_t cluster = shaped[g].cluster;
            for (; g < shaped.size() && shaped[g].cluster == cluster; ++g) {
                const ShapedGlyph& s = shaped[g];
                glyphs_.push_back(
                    PlacedGlyph{run.face, s.index, &run.face->glyphAt(s.index), x + s.xOffset, -s.yOffset});
                x += s.advance;
            }
            clusters_.push_back(PlacedCluster{cluster, run.end, left, x, runRtl, glyphs_.size()});
        }
        for (std::size_t c = firstCluster; c < clusters_.size(); ++c) {
            if (!runRtl && c + 1 < clusters_.size()) clusters_[c].last = clusters_[c + 1].first;
            if (runRtl && c > firstCluster) clusters_[c].last = clusters_[c - 1].first;
        }
    }
    width_ = x;
    if (dx) applyDx(dx);
}

// Each cluster as wide as its code points' advances, its glyphs where they
// were within it.
void TextLayout::applyDx(const int* dx)
{
    int x = 0;
    std::size_t g = 0;
    for (PlacedCluster& c : clusters_) {
        int width = 0;
        for (std::size_t i = c.first; i < c.last; ++i) width += dx[i];
        const int shift = x - c.left;
        for (; g < c.glyphEnd; ++g) glyphs_[g].x += shift;
        c.left = x;
        c.right = x += width;
    }
    width_ = x;
}

std::size_t TextLayout::indexOf(std::size_t pos) const
{
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

// A cluster of several characters (a ligature, a conjunct) is shared out
// evenly among them; a mark or joiner goes with the character before it.
std::size_t TextLayout::charsBefore(const PlacedCluster& c, std::size_t upTo) const
{
    if (upTo <= c.first) return 0;
    return charsUpTo_[upTo] - charsUpTo_[c.first] + (continues_[c.first] ? 1 : 0);
}

std::pair<int, int> TextLayout::piece(const PlacedCluster& c, std::size_t from, std::size_t to) const
{
    const auto n = static_cast<int>(charsBefore(c, c.last));
    const int w = c.right - c.left;
    const int a = static_cast<int>(charsBefore(c, from)) * w / n;
    const int b = static_cast<int>(charsBefore(c, to)) * w / n;
    return c.rtl ? std::pair{c.right - b, c.right - a} : std::pair{c.left + a, c.left + b};
}

int TextLayout::caretX(std::size_t pos) const
{
    if (clusters_.empty()) return 0;
    const std::size_t count = starts_.size() - 1;
    if (pos >= starts_.back()) {
        const PlacedCluster& c = clusters_[clusterOf_[count - 1]];
        return c.rtl ? c.left : c.right;
    }
    const std::size_t i = indexOf(pos);
    const PlacedCluster& c = clusters_[clusterOf_[i]];
    const auto [left, right] = piece(c, i, i);
    return c.rtl ? right : left;
}

std::size_t TextLayout::positionAt(int x) const
{
    if (clusters_.empty()) return 0;
    auto it = std::upper_bound(clusters_.begin(), clusters_.end(), x,
                               [](int v, const PlacedCluster& c) { return v < c.left; });
    const PlacedCluster& c = *(it == clusters_.begin() ? it : it - 1);
    const int w = std::max(c.right - c.left, 1);
    const auto n = static_cast<int>(charsBefore(c, c.last));
    const int into = std::clamp(c.rtl ? c.right - x : x - c.left, 0, w);
    const int nearest = (into * 2 * n + w) / (2 * w);
    std::size_t i = c.first;
    for (int k = 0; k < nearest && i < c.last; ++k) {
        ++i;
        while (i < c.last && continues_[i]) ++i;
    }
    return starts_[i];
}

std::vector<std::pair<int, int>> TextLayout::spans(std::size_t from, std::size_t to) const
{
    std::vector<std::pair<int, int>> out;
    if (from >= to) return out;
    const std::size_t a = indexOf(std::min(from, starts_.back()));
    const std::size_t b = to >= starts_.back() ? starts_.size() - 1 : indexOf(to);
    for (const PlacedCluster& c : clusters_) {
        const std::size_t s = std::max(a, c.first);
        const std::size_t e = std::min(b, c.last);
        if (s >= e) continue;
        const std::pair<int, int> p = piece(c, s, e);
        if (!out.empty() && out.back().second == p.first) out.back().second = p.second;
        else out.push_back(p);
    }
    return out;
}

int TextLayout::advance(std::size_t from, std::size_t to) const
{
    if (from >= to) return 0;
    const std::size_t a = indexOf(std::min(from, starts_.back()));
    const std::size_t b = to >= starts_.back() ? starts_.size() - 1 : indexOf(to);
    return a < b ? advanceUpTo_[b] - advanceUpTo_[a] : 0;
}

std::size_t TextLayout::fitting(int width) const
{
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) {
        // A left-to-right character the edge cuts shows in part; a right-to-left
        // one would push those before it, on its right, past the edge.
        const PlacedCluster& c = clusters_[clusterOf_[i]];
        if (advanceUpTo_[i + 1] > width) return starts_[c.rtl ? c.first : c.last];
    }
    return starts_.back();
}

bool NeedsLayout(std::string_view text, bool rtl)
{
    if (rtl) return true;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text::NextCodePoint(text, pos) >= kFirstShaped) return true;
    }
    return false;
}

std::optional<int> NominalWidth(FontFace& face, std::string_view text, bool rtl, const int* dx)
{
    if (rtl) return std::nullopt;
    int width = 0;
    for (std::size_t pos = 0, i = 0; pos < text.size(); ++i) {
        const char32_t cp = text::NextCodePoint(text, pos);
        if (cp >= kFirstShaped) return std::nullopt;
        width += dx ? dx[i] : face.glyph(cp).advance;
    }
    return width;
}

int TextWidth(FontFace& face, std::string_view text, bool rtl)
{
    if (const std::optional<int> width = NominalWidth(face, text, rtl)) return *width;
    return TextLayout(face, text, rtl).width();
}

}  // namespace gdi

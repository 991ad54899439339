// One line of text laid out as it is shown: shaped per run of one font,
// script and direction, the runs in the order the bidirectional algorithm
// shows them, left to right. Positions into the text are byte offsets of its
// logical order; x is in logical pixels from the line's left. Measuring,
// drawing, the caret, selections and hit-testing all read this one layout,
// so they agree. A line is laid out in its first 32,768 code points.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/font_face.h"

namespace gdi {

struct PlacedGlyph {
    FontFace* face = nullptr;  // the selected font's face, or a linked one
    unsigned index = 0;
    const Glyph* glyph = nullptr;
    int x = 0;  // its origin, from the line's left
    int y = 0;  // its origin below the baseline (a raised mark is negative)
};

// What one cluster of glyphs shows: code points [first, last), whole or,
// for a ligature or conjunct, shared out evenly among its characters.
struct PlacedCluster {
    std::size_t first = 0;
    std::size_t last = 0;
    int left = 0;
    int right = 0;
    bool rtl = false;
    std::size_t glyphEnd = 0;  // its glyphs: from the cluster before's glyphEnd up to this
};

class TextLayout {
public:
    // `rtl`: the paragraph reads right to left. `dx`, when given, is each
    // code point's advance in logical order (ExtTextOut's), a cluster taking
    // the sum of its own.
    TextLayout(FontFace& face, std::string_view text, bool rtl = false, const int* dx = nullptr);

    int width() const { return width_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<PlacedCluster>& clusters() const { return clusters_; }  // left to right

    // The caret before the character at `pos`: at its leading edge (its
    // right in a right-to-left run); at the end, the last character's trailing edge.
    int caretX(std::size_t pos) const;
    // The character boundary nearest to `x` within the cluster under it.
    std::size_t positionAt(int x) const;
    // Where [from, to) shows: left to right pieces [left, right), several
    // where the range crosses a change of direction.
    std::vector<std::pair<int, int>> spans(std::size_t from, std::size_t to) const;
    // The width [from, to) takes, wherever its pieces are.
    int advance(std::size_t from, std::size_t to) const;
    // The end of the characters from the start, in logical order, that fit
    // `width`, with the cluster that the edge cuts when it reads left to right.
    std::size_t fitting(int width) const;

private:
    void layNominal(FontFace& face, std::u32string_view text, const int* dx);
    void layShaped(FontFace& face, std::u32string_view text, bool rtl, const int* dx);
    void applyDx(const int* dx);
    std::size_t indexOf(std::size_t pos) const;  // the code point that holds byte `pos`
    // Where code points [from, to) of `c`'s own lie.
    std::pair<int, int> piece(const PlacedCluster& c, std::size_t from, std::size_t to) const;
    std::size_t charsBefore(const PlacedCluster& c, std::size_t upTo) const;

    std::vector<std::size_t> starts_;  // each code point's byte, then the text's size
    std::vector<PlacedGlyph> glyphs_;
    std::vector<PlacedCluster> clusters_;
    std::vector<std::size_t> clusterOf_;  // each code point's cluster
    std::vector<bool> continues_;         // each code point: a mark or joiner, part of the character before
    std::vector<std::size_t> charsUpTo_;  // characters that start before each code point
    std::vector<int> advanceUpTo_;        // the advance of the code points before each, in logical order
    int width_ = 0;
};

// Whether `text` needs shaping or reordering. Text that needs neither is each
// code point's own glyph at its own advance, one after another, to any
// length; measuring and drawing take it so without laying it out.
bool NeedsLayout(std::string_view text, bool rtl);
// The width of `text` when it needs no layout (`dx`, when given, each code
// point's advance), found in the same one pass that finds whether it does;
// nothing when it does.
std::optional<int> NominalWidth(FontFace& face, std::string_view text, bool rtl, const int* dx = nullptr);

// `text` laid out in the font selected into `hdc` (the system font's face
// when `hdc` is no device context).
TextLayout LayoutInContext(HDC hdc, std::string_view text, bool rtl);
// ExtTextOut (ETO_OPAQUE and ETO_CLIPPED) of a line LayoutInContext laid out
// in the font still selected: drawn as laid out, not laid out again.
BOOL ExtTextOutLaidOut(HDC hdc, int x, int y, UINT options, const RECT* rc, const TextLayout& layout);

// The width of `text` as TextLayout lays it out.
int TextWidth(FontFace& face, std::string_view text, bool rtl = false);

}  // namespace gdi

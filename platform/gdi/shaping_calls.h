// What the text layout asks of HarfBuzz (shaping) and FriBidi (the
// bidirectional algorithm). A module of the program's own answers
// (libmq_shaping.so, which links both), loaded the first time a line needs
// shaping or reordering: a start whose text is all Latin loads neither, nor
// the libraries HarfBuzz brings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gdi {

struct ShapedGlyph {
    unsigned index = 0;       // the glyph in the font
    std::size_t cluster = 0;  // the first code point it shows, as an index into the paragraph
    int advance = 0;          // whole pixels, as the platform advances
    int xOffset = 0;          // whole pixels right of the pen
    int yOffset = 0;          // whole pixels above the baseline
};

struct ShapingCalls {
    // A font file's face at one size for HarfBuzz; `em64` is the size
    // FreeType was given, pixels per em in 26.6. The bytes stay the caller's.
    void* (*openFont)(const void* bytes, std::size_t size, unsigned faceIndex, long em64);
    void (*closeFont)(void* font);
    // Shapes code points [begin, end) of `paragraph` (the rest is context,
    // for joining across runs) in one script and direction, appending the
    // glyphs in visual order, left to right.
    void (*shape)(void* font, std::u32string_view paragraph, std::size_t begin, std::size_t end, bool rtl,
                  std::uint32_t script, std::vector<ShapedGlyph>& out);
    // Each code point's script (an OpenType script tag as HarfBuzz names it);
    // common and inherited characters (spaces, digits, marks) take the script
    // of the text around them.
    std::vector<std::uint32_t> (*scripts)(std::u32string_view text);
    // A mark, joiner or variation selector: drawn in its base character's
    // font when that font has it, so that the two are shaped together.
    bool (*joinsPrevious)(char32_t codePoint);
    // The resolved embedding level of each code point of a one-line
    // paragraph whose base direction is right-to-left when `rtl` (an odd
    // level reads right to left), with the line rules applied (trailing
    // blanks at the paragraph's level).
    std::vector<std::uint8_t> (*bidiLevels)(std::u32string_view text, bool rtl);
};

// The module's calls, loaded at the first use; null when it cannot be loaded.
const ShapingCalls* Shaping();

// A face at one size for the module's shaping, closed with it.
class ShapingFont {
public:
    ShapingFont(const ShapingCalls& calls, const void* bytes, std::size_t size, unsigned faceIndex, long em64)
            : calls_(calls), font_(calls.openFont(bytes, size, faceIndex, em64))
    {
    }
    ~ShapingFont() { calls_.closeFont(font_); }
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;
    void* font() const { return font_; }

private:
    const ShapingCalls& calls_;
    void* font_;
};

}  // namespace gdi

// One font file rendered at one size, with its glyphs cached: a full repaint
// renders each glyph once, not once per row. A character the file lacks is
// taken from the first font of fontconfig's fallback list that has it, and
// cached with the face's own glyphs, so measuring and drawing agree and the
// choice is made once per face and code point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_resolver.h"
#include "platform/wintypes.h"

namespace gdi {

class FontFile;
class FontFace;
class ShapingFont;
struct ShapingCalls;
struct FreeTypeCalls;

struct Glyph {
    int left = 0;  // bitmap's left edge from the pen position
    int top = 0;   // bitmap's top row above the baseline
    int width = 0;
    int height = 0;
    int advance = 0;                     // whole pixels
    std::vector<std::uint8_t> coverage;  // width * height, 0..255
    // A colour glyph's own pixels instead (an emoji): width * height,
    // 0xAARRGGBB with the colour already multiplied by its opacity.
    std::vector<std::uint32_t> color;
    bool operator==(const Glyph&) const = default;
};

// The glyph that draws a character: this face's, or a linked face's when this
// one lacks it.
struct CharGlyph {
    FontFace* face = nullptr;
    unsigned index = 0;
    const Glyph* glyph = nullptr;
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineOffset = 1;  // rows below the baseline
    int underlineThickness = 1;
    int strikeoutOffset = 3;  // rows above the baseline
    int strikeoutThickness = 1;
};

struct FaceRequest {
    LONG height = 0;  // LOGFONT rule: negative character height, positive cell height, 0 default
    LONG weight = FW_NORMAL;
    bool italic = false;
};

class FontFace {
public:
    // The face for a LOGFONT's family (already resolved), height, weight and
    // slant; shared by every font that asks for the same. Never null: a file
    // that cannot be drawn with gives way to the next that fits, and when
    // none can, the last-resort face is used.
    static std::shared_ptr<FontFace> Get(const std::string& family, const FaceRequest& request);
    static std::shared_ptr<FontFace> Get(const FaceFile& file, const std::string& family, const FaceRequest& request);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const Glyph& glyph(char32_t codePoint) { return *charGlyph(codePoint).glyph; }
    const CharGlyph& charGlyph(char32_t codePoint);
    // This face's own glyph `index` (rendered in an earlier run when the
    // stored glyphs hold it), and whether it has one for `codePoint`.
    const Glyph& glyphAt(unsigned index);
    // What its glyphs are filed under in the stored glyphs (glyph_store.h);
    // empty for a face with no file.
    const std::string& glyphStoreKey();
    bool has(char32_t codePoint) const;
    // This face for the shaping module, made at the first use.
    const ShapingFont& shaping(const ShapingCalls& calls);
    // The same face at `scale` times its size, for drawing on a scaled surface.
    FontFace& atScale(int scale);
    const FaceMetrics& metrics() const { return metrics_; }
    int height() const { return metrics_.ascent + metrics_.descent; }
    const std::string& family() const { return family_; }
    bool isFixedPitch() const { return fixedPitch_; }

private:
    static std::shared_ptr<FontFile> Open(const FaceFile& file);
    static std::shared_ptr<FontFile> OpenFitting(FaceFile& file, const std::string& family, const FaceRequest& request);
    FontFace(std::shared_ptr<FontFile> open, std::string family, const FaceRequest& request, const FaceFile& file);
    void computeMetrics(LONG height);
    CharGlyph find(char32_t codePoint);  // from a linked font when this one lacks it
    CharGlyph own(char32_t codePoint);
    Glyph render(unsigned index);
    Glyph storedOrRendered(unsigned index);

    // The file is opened once for all its sizes (FreeType's tables are read
    // and held once); each face has a size of its own in it.
    std::shared_ptr<FontFile> file_;     // null when no file could be opened
    const FreeTypeCalls* ft_ = nullptr;  // the file's calls; null with it
    void* face_ = nullptr;  // FT_Face and FT_Size, opaque so that users of this header need no FreeType headers
    void* size_ = nullptr;
    std::string family_;
    FaceFile faceFile_;  // what was opened: the scaled face opens the same, so glyph indices agree
    FaceRequest request_;
    std::shared_ptr<FontFace> scaled_;  // the last atScale asked for
    bool embolden_ = false;
    bool oblique_ = false;
    bool fixedPitch_ = false;
    double bitmapScale_ = 1;  // a font of bitmaps only: its strike's size to the size asked for
    long em64_ = 0;           // the size FreeType was given, pixels per em in 26.6
    FaceMetrics metrics_;
    std::vector<CharGlyph> ascii_;  // the common case without hashing
    std::unordered_map<char32_t, CharGlyph> others_;
    std::unordered_map<unsigned, Glyph> glyphs_;  // by index; nodes stay put, so CharGlyph may point at them
    std::unique_ptr<ShapingFont> shaping_;
    std::string storeKey_;  // made at the first glyph
};

}  // namespace gdi

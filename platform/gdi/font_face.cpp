#include "platform/gdi/font_face.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/gdi/font_answer_store.h"
#include "platform/gdi/font_file.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/freetype_calls.h"
#include "platform/gdi/glyph_store.h"
#include "platform/gdi/shaping_calls.h"

namespace gdi {

namespace {

constexpr const char* kLastResortFamily = "DejaVu Sans";
constexpr LONG kDefaultHeight = -11;   // 8 points at 96 dpi, the dialog font's size
constexpr LONG kLargestHeight = 2048;  // pixels; larger requests are drawn at this size
constexpr char32_t kAsciiEnd = 128;
// OpenFitting() therefore tries at most five files for a family: the one it was given and four
// replacements.
constexpr std::size_t kMostPassedOver = 4;
// Stored glyphs are filed under it with the font file and size: what render()
// asks of FreeType (its load flags, which follow from the file, and render
// mode) and does with the result. Any change there that changes pixels changes it.
constexpr int kRenderVersion = 1;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// A colour bitmap (premultiplied blue, green, red, alpha bytes) as a glyph's
// pixels, `scale` times its size: each pixel the mean of those it covers.
void ColourGlyph(const FT_Bitmap& bm, int left, int top, double scale, Glyph& g)
{
    const int srcW = static_cast<int>(bm.width);
    const int srcH = static_cast<int>(bm.rows);
    g.left = Round(left * scale);
    g.top = Round(top * scale);
    // A bitmap that has pixels keeps at least one after scaling down; an empty one stays empty,
    // and the loops below then never divide by zero.
    g.width = std::max(srcW > 0 ? 1 : 0, Round(srcW * scale));
    g.height = std::max(srcH > 0 ? 1 : 0, Round(srcH * scale));
    g.color.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        // Output row y covers source rows y0 up to but not including y1. Shrinking 5 rows to 2
        // gives rows 0-1 and 2-4; enlarging 2 rows to 3 gives rows 0, 0 and 1, where the max()
        // keeps each range from being empty.
        const int y0 = y * srcH / g.height;
        const int y1 = std::max(y0 + 1, (y + 1) * srcH / g.height);
        for (int x = 0; x < g.width; ++x) {
            const int x0 = x * srcW / g.width;
            const int x1 = std::max(x0 + 1, (x + 1) * srcW / g.width);
            // The channels can be averaged separately because they are premultiplied: a
            // transparent pixel adds no colour, only lowers the opacity.
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* p = bm.buffer + static_cast<std::ptrdiff_t>(sy) * bm.pitch + x0 * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2, not
            // 1.
            const auto mean = [&](int c) { return (sum[c] + n / 2) / n; };
            g.color[static_cast<std::size_t>(y) * g.width + x] = mean(3) << 24 | mean(2) << 16 | mean(1) << 8 | mean(0);
        }
    }
}

}  // namespace

// Null when the file cannot be drawn with, after one line that says why.
std::shared_ptr<FontFile> FontFace::Open(const FaceFile& file)
{
    // Holds a reference to what it opened, so a font file stays open and mapped until the program
    // ends, even when no face uses it.
    static std::map<std::string, std::shared_ptr<FontFile>> files;
    const std::string key = file.path + '#' + std::to_string(file.index);
    if (auto it = files.find(key); it != files.end()) return it->second;
    std::string fault;
    // An empty path gives null with no fault, so nothing is printed for it.
    std::shared_ptr<FontFile> open = file.path.empty() ? nullptr : FontFile::Open(file, fault);
    if (!fault.empty())
        std::fprintf(stderr, "%s: the font file %s %s, so it is passed over\n", program_invocation_short_name,
                     file.path.c_str(), fault.c_str());
    // A failure is kept too, as null: the file is not tried again and its message appears once.
    files.emplace(key, open);
    return open;
}

// `file` of `family`, or when it cannot be drawn with the next that fits (a
// few at most); `file` becomes the one opened.
std::shared_ptr<FontFile> FontFace::OpenFitting(FaceFile& file, const std::string& family, const FaceRequest& request)
{
    std::shared_ptr<FontFile> open = Open(file);
    // Stops at the first file that opens, when the resolver has no candidate left (an empty path),
    // or at the limit. `file` is then the last one tried, even if that failed.
    for (std::vector<std::string> passed; !open && !file.path.empty() && passed.size() < kMostPassedOver;) {
        passed.push_back(file.path);
        // The resolver also records this as its answer for the family, weight and slant, so later
        // look-ups start from the replacement instead of the file that failed.
        file = FindFaceFileOtherThan(family, request.weight, request.italic, passed);
        open = Open(file);
    }
    return open;
}

std::shared_ptr<FontFace> FontFace::Get(const std::string& family, const FaceRequest& request)
{
    return Get(FindFaceFile(family, request.weight, request.italic), family, request);
}

// The cache key is the file as found, not the one finally opened, so a repeated request for an
// unusable file skips the search. Weight counts only as below or from FW_SEMIBOLD (400 and 500
// share a face, as do 600 and 700). The family is not in the key: two families that lead to the
// same file share a face, which keeps the first one's name.
std::shared_ptr<FontFace> FontFace::Get(const FaceFile& found, const std::string& family, const FaceRequest& request)
{
    FaceFile file = found;
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    const std::string key = file.path + '#' + std::to_string(file.index) + '#' + std::to_string(request.height) + '#' +
        std::to_string(request.weight >= FW_SEMIBOLD) + std::to_string(request.italic);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string loadedFamily = family;
    std::shared_ptr<FontFile> open;
    // Without FreeType no file is read (its loader has said so) and the face draws empty cells.
    if (FreeType()) {
        open = OpenFitting(file, family, request);
        if (!open) {
            file = FindFaceFile(kLastResortFamily, request.weight, request.italic);
            loadedFamily = kLastResortFamily;
            open = OpenFitting(file, loadedFamily, request);
        }
        if (!open) {
            static bool said = false;  // once: text comes out as empty cells from here on
            if (!said)
                std::fprintf(stderr,
                             "%s: no font can be opened, so no text can be shown (fontconfig finds none that can)\n",
                             program_invocation_short_name);
            said = true;
        }
    }
    // Constructing may come back into Get(), when computeMetrics() measures an 'x' that the file
    // lacks, so no iterator into the cache is held across this line. The constructor is private,
    // hence no make_shared.
    std::shared_ptr<FontFace> made(new FontFace(std::move(open), loadedFamily, request, file));
    // The cache never lets go of a face, which keeps the plain pointers in CharGlyph and the
    // references from atScale() valid.
    cache.emplace(key, made);
    return made;
}

FontFace::FontFace(std::shared_ptr<FontFile> open, std::string family, const FaceRequest& request, const FaceFile& file)
        : file_(std::move(open)), family_(std::move(family)), faceFile_(file), request_(request), ascii_(kAsciiEnd)
{
    if (file_) {
        FT_Size size = nullptr;
        ft_ = &file_->ft();
        // face_ and size_ are set together or not at all: the other methods test face_ alone and
        // then rely on size_ and ft_. If no size can be made, the face behaves like one without a
        // file.
        if (ft_->New_Size(file_->face(), &size) == 0) {
            face_ = file_->face();
            size_ = size;
        }
    }
    // Styles the file lacks are synthesised, as the original platform does.
    embolden_ = request.weight >= FW_SEMIBOLD && !file.bold;
    oblique_ = request.italic && !file.italic;
    const LONG height =
        request.height == 0 ? kDefaultHeight : std::clamp(request.height, -kLargestHeight, kLargestHeight);
    // Must come after embolden_ and oblique_ are set: it may render a glyph, whose pixels and
    // store key depend on both.
    computeMetrics(height);
}

FontFace::~FontFace()
{
    // Runs while file_ still holds the FT_Face; the members are released only after this body.
    if (size_) ft_->Done_Size(static_cast<FT_Size>(size_));
}

void FontFace::computeMetrics(LONG height)
{
    auto* face = static_cast<FT_Face>(face_);
    if (!face) {
        // Invented metrics for a face without a file: a height of -11 gives ascent 8, descent 3
        // and an average width of 5.
        const int cell = height < 0 ? -height : height;
        metrics_.ascent = cell * 4 / 5;
        metrics_.descent = cell - metrics_.ascent;
        metrics_.aveCharWidth = metrics_.maxCharWidth = std::max(1, cell / 2);
        return;
    }
    const double upem = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(ft_->Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(ft_->Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // The cell is usWinAscent + usWinDescent of the OS/2 table, as on the original platform.
    const double cellAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
    // Tests usWinAscent, as the ascent does, so that both come from the same source. FreeType's
    // descender is negative below the baseline, hence the sign.
    const double cellDescent = os2 && os2->usWinAscent ? os2->usWinDescent : -face->descender;
    // A negative height is the em itself; a positive one is the whole cell. With 1000 units per em
    // and a cell of 900 + 300 units, a height of 20 gives an em of 20 * 1000 / 1200 = 16.67
    // pixels.
    const double em = height < 0 ? -height : height * upem / (cellAscent + cellDescent);
    // The sizing calls below change the FT_Face's active size; without this they would resize
    // another face of the same file.
    ft_->Activate_Size(static_cast<FT_Size>(size_));
    em64_ = std::lround(em * 64);
    if (FT_IS_SCALABLE(face) || face->num_fixed_sizes == 0) {
        // At 72 dpi a point is a pixel, so the em can be passed as it is; a width of 0 means the
        // same as the height.
        ft_->Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(em64_), 72, 72);
    } else {
        // Bitmaps only (colour emoji): the smallest strike at least as large,
        // else the largest, scaled to the size when drawn.
        const auto ppem = [&](int i) { return face->available_sizes[i].y_ppem / 64.0; };
        int strike = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            const bool fits = ppem(i) >= em;
            const bool chosenFits = ppem(strike) >= em;
            // For an em of 40 and strikes of 20, 109 and 64: 109 replaces 20 because it is large
            // enough, then 64 replaces 109 as the smaller that still is. bitmapScale_ becomes 40 /
            // 64 = 0.625.
            if (fits ? !chosenFits || ppem(i) < ppem(strike) : !chosenFits && ppem(i) > ppem(strike)) strike = i;
        }
        ft_->Select_Size(face, strike);
        bitmapScale_ = em / ppem(strike);
    }
    const double scale = em / upem;

    FaceMetrics& m = metrics_;
    m.ascent = Round(cellAscent * scale);
    // For a cell height the descent is what the ascent leaves, so the two add up to the height
    // asked for. Rounded apart, 8.5 and 2.5 would make 9 + 3 = 12 in a cell of 11.
    m.descent = height > 0 ? std::max(0, static_cast<int>(height) - m.ascent) : Round(cellDescent * scale);
    m.internalLeading = std::max(0, m.ascent + m.descent - Round(em));
    if (hhea) {
        const double line = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        m.externalLeading = std::max(0, Round((line - cellAscent - cellDescent) * scale));
    }
    m.maxCharWidth = std::max(1, Round(face->max_advance_width * scale));
    // Without a width in the OS/2 table an 'x' is measured. That loads a glyph during
    // construction, so the size, em64_ and bitmapScale_ must be settled by now.
    m.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale) : glyph('x').advance;
    m.underlineOffset = std::max(1, Round(-face->underline_position * scale));
    m.underlineThickness = std::max(1, Round(face->underline_thickness * scale));
    if (os2 && os2->yStrikeoutSize > 0) {
        m.strikeoutOffset = Round(os2->yStrikeoutPosition * scale);
        m.strikeoutThickness = std::max(1, Round(os2->yStrikeoutSize * scale));
    } else {
        m.strikeoutOffset = m.ascent / 3;
    }
    fixedPitch_ = FT_IS_FIXED_WIDTH(face);
}

FontFace& FontFace::atScale(int scale)
{
    if (scale <= 1) return *this;
    // The default is put in before multiplying, since 0 times a scale would still ask for the
    // default: height 0 at scale 2 becomes -22.
    const LONG height =
        (request_.height == 0 ? kDefaultHeight : std::clamp(request_.height, -kLargestHeight, kLargestHeight)) * scale;
    if (!scaled_ || scaled_->request_.height != height)
        scaled_ = Get(faceFile_, family_, FaceRequest{height, request_.weight, request_.italic});
    return *scaled_;
}

const CharGlyph& FontFace::charGlyph(char32_t codePoint)
{
    if (codePoint < kAsciiEnd) {
        CharGlyph& slot = ascii_[codePoint];
        // A null glyph marks a slot not looked up yet; own() always sets the pointer, so a
        // character is searched for once.
        if (!slot.glyph) slot = find(codePoint);
        return slot;
    }
    auto it = others_.find(codePoint);
    if (it == others_.end()) it = others_.emplace(codePoint, find(codePoint)).first;
    return it->second;
}

const Glyph& FontFace::glyphAt(unsigned index)
{
    auto it = glyphs_.find(index);
    if (it == glyphs_.end()) it = glyphs_.emplace(index, storedOrRendered(index)).first;
    return it->second;
}

Glyph FontFace::storedOrRendered(unsigned index)
{
    const std::string& key = glyphStoreKey();
    // Only a face without a file has an empty key; its blank cells are not stored.
    if (key.empty()) return render(index);
    if (const Glyph* stored = StoredGlyphs().find(key, index)) return *stored;
    Glyph g = render(index);
    StoredGlyphs().add(key, index, g);
    return g;
}

// Built once and then kept, so it must not be called before computeMetrics() has settled the size.
// Whatever can change a glyph's pixels belongs in it, or glyphs stored under other conditions
// would be taken for this face's.
const std::string& FontFace::glyphStoreKey()
{
    auto* face = static_cast<FT_Face>(face_);
    if (!storeKey_.empty() || !face) return storeKey_;
    FT_Int major = 0, minor = 0, patch = 0;
    ft_->Library_Version(face->glyph->library, &major, &minor, &patch);
    const PathStamp stamp = StampOf(faceFile_.path);
    const char* properties = std::getenv("FREETYPE_PROPERTIES");  // hinting settings, read by FreeType
    char scale[32];
    // Hexadecimal floating point writes the value exactly, so scales that differ only in the last
    // digits get different keys.
    std::snprintf(scale, sizeof scale, "%a", bitmapScale_);
    storeKey_ = faceFile_.path + '\t' + std::to_string(faceFile_.index) + '\t' + std::to_string(stamp.modifiedNs) +
        ' ' + std::to_string(stamp.size) + ' ' + std::to_string(stamp.inode) + "\tFreeType " + std::to_string(major) +
        '.' + std::to_string(minor) + '.' + std::to_string(patch) + ' ' + (properties ? properties : "") + '\t' +
        std::to_string(em64_) + ' ' + std::to_string(embolden_) + std::to_string(oblique_) + ' ' + scale + " render " +
        std::to_string(kRenderVersion);
    return storeKey_;
}

bool FontFace::has(char32_t codePoint) const
{
    auto* face = static_cast<FT_Face>(face_);
    return face && ft_->Get_Char_Index(face, codePoint) != 0;
}

const ShapingFont& FontFace::shaping(const ShapingCalls& calls)
{
    // `calls` matters only at the first use; later calls return the object already made. It reads
    // bytes that file_ keeps mapped, and is declared after file_, so it is destroyed first.
    if (!shaping_) {
        auto* face = static_cast<FT_Face>(face_);
        // The file is in memory (font_file.h), so HarfBuzz reads the same bytes FreeType does.
        shaping_ = face ? std::make_unique<ShapingFont>(calls, face->stream->base, face->stream->size,
                                                        static_cast<unsigned>(face->face_index & 0xFFFF), em64_)
                        : std::make_unique<ShapingFont>(calls, nullptr, 0, 0, 0);
    }
    return *shaping_;
}

CharGlyph FontFace::find(char32_t codePoint)
{
    auto* face = static_cast<FT_Face>(face_);
    // Control characters are not looked for in other fonts; they get this face's glyph 0 if it
    // lacks them.
    if (face && codePoint >= 0x20 && ft_->Get_Char_Index(face, codePoint) == 0) {
        // Only when no font has the character does it show as this face's missing-glyph box.
        const FaceFile linked = LinkedFaceFile(family_, request_.weight, request_.italic, codePoint);
        // Asks the linked face for own(), not charGlyph(), so the search ends there instead of
        // going on through that face's links. The result names the linked face, whose glyph
        // numbering the index follows.
        if (!linked.path.empty()) return Get(linked, linked.family, request_)->own(codePoint);
    }
    return own(codePoint);
}

CharGlyph FontFace::own(char32_t codePoint)
{
    auto* face = static_cast<FT_Face>(face_);
    // Index 0 is the font's missing-glyph box, or a blank cell when there is no file.
    const unsigned index = face ? ft_->Get_Char_Index(face, codePoint) : 0;
    return CharGlyph{this, index, &glyphAt(index)};
}

Glyph FontFace::render(unsigned index)
{
    Glyph g;
    auto* face = static_cast<FT_Face>(face_);
    if (!face) {
        g.advance = metrics_.aveCharWidth;
        return g;
    }
    ft_->Activate_Size(static_cast<FT_Size>(size_));
    // A colour font's glyphs in colour: its bitmaps (CBDT), or its layers
    // (COLR) blended by FreeType; other fonts' embedded bitmaps are passed over.
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (FT_HAS_COLOR(face)) flags |= FT_LOAD_COLOR;
    if (FT_IS_SCALABLE(face)) flags |= FT_LOAD_NO_BITMAP;
    // A glyph that fails to load is blank with no advance; one that fails to render further down
    // keeps its advance.
    if (ft_->Load_Glyph(face, index, flags) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    // Both need the outline, so they come before Render_Glyph turns it into a bitmap, and before
    // the advance is read, which emboldening widens.
    if (embolden_ && outline) ft_->GlyphSlot_Embolden(slot);
    if (oblique_ && outline) ft_->GlyphSlot_Oblique(slot);
    // The advance is in 64ths of a pixel at the strike's size: 5120 is 80 pixels, and 50 at a
    // scale of 0.625. Scalable fonts have a scale of 1.
    g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0 * bitmapScale_));
    if (ft_->Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
        ColourGlyph(bm, slot->bitmap_left, slot->bitmap_top, bitmapScale_, g);
        return g;
    }
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        // Rows are `pitch` bytes apart, which can be more than the width; coverage is packed
        // without the padding.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    }
    return g;
}

}  // namespace gdi

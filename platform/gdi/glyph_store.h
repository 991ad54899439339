// Glyphs rendered in earlier runs, kept in a file between runs: hinting and
// rasterising the dialog's text costs the first frame about half a
// millisecond, and the same faces at the same sizes give the same pixels
// every time. Each face is filed under a key that names all its pixels depend
// on (the font file and its stamp, the rasteriser's version and settings, the
// size and the synthesised styles, our render code's version): a face whose
// key has changed finds nothing and renders anew.
//
// The file is read at the first glyph asked for, and written whole, through
// a new file renamed over it, only when glyphs were rendered since; runs that
// write at once leave one of them whole. A file that is not whole and ours
// (cut short, of another version, changed by anything but us) holds nothing.
// It is bounded: past a number of faces, glyphs or bytes, the faces used
// longest ago go first.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_face.h"

namespace gdi {

class GlyphStore {
public:
    // The file's bounds; the dialog's glyphs take a few kilobytes.
    static constexpr std::size_t kMostFaces = 64;
    static constexpr std::size_t kMostGlyphs = 8192;
    static constexpr long long kMostBytes = 256 << 10;

    // An empty path: a store that keeps nothing.
    explicit GlyphStore(std::string path);

    // The glyph `index` of the face filed under `key`; null when it is not stored.
    const Glyph* find(const std::string& key, unsigned index);
    // A glyph just rendered, kept for the next save. Colour glyphs are not kept.
    void add(const std::string& key, unsigned index, const Glyph& glyph);
    // Writes the file when glyphs were added since it was read or last
    // written, keeping the faces other runs saved there meanwhile.
    void save();

    struct Face {
        std::string key;
        std::vector<std::pair<unsigned, Glyph>> glyphs;  // in the order they were rendered
        std::unordered_map<unsigned, std::size_t> at;    // index -> position in glyphs
        std::uint64_t lastUse = 0;                       // 0: not used in this run
    };

private:
    Face* faceOf(const std::string& key, bool make);

    std::string path_;
    bool read_ = false;
    bool added_ = false;
    std::uint64_t uses_ = 0;
    std::unordered_map<std::string, Face> faces_;
};

// The program's store: keeps nothing until UseStoredGlyphs names a file.
GlyphStore& StoredGlyphs();
// From here on faces take their glyphs from the file at `path` and give it
// theirs, written by SaveStoredGlyphs.
void UseStoredGlyphs(const std::string& path);
void SaveStoredGlyphs();

}  // namespace gdi

#include "platform/gdi/glyph_store.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/gdi/regular_file.h"

namespace gdi {
namespace {

// The header names the format; then a checksum of all after it, the number
// of faces, and each face: its key, the number of its glyphs, and each glyph:
// index, left, top, width, height, advance, then width * height coverage
// bytes. Numbers are 32 bits (the checksum 64), least significant byte first.
constexpr std::string_view kHeader = "morrowquill glyphs 1\n";
constexpr std::size_t kMostFaces = GlyphStore::kMostFaces;
constexpr std::size_t kMostGlyphs = GlyphStore::kMostGlyphs;
constexpr long long kMaxSize = GlyphStore::kMostBytes;
constexpr std::size_t kGlyphHeader = 6 * 4;

std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;  // 64-bit FNV-1a
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}

void Put(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// Reads the file's numbers and bytes in order; once anything is missing it
// stays failed and gives zeros.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }
    std::uint64_t number(int size)
    {
        const std::string_view b = take(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        for (std::size_t i = b.size(); i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[i]);
        return v;
    }
    std::int32_t signedNumber() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(number(4))); }
    std::string_view take(std::size_t n)
    {
        if (failed_ || n > left()) {
            failed_ = true;
            return {};
        }
        at_ += n;
        return bytes_.substr(at_ - n, n);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// The faces of a file of ours, oldest first; nullopt when it is not one whole.
std::optional<std::vector<GlyphStore::Face>> Parse(std::string_view bytes)
{
    if (bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    Reader in(bytes.substr(kHeader.size()));
    const std::uint64_t sum = in.number(8);
    if (in.failed() || sum != Checksum(bytes.substr(kHeader.size() + 8))) return std::nullopt;
    const std::uint64_t faceCount = in.number(4);
    if (faceCount > kMostFaces) return std::nullopt;
    std::vector<GlyphStore::Face> faces(faceCount);
    std::size_t glyphCount = 0;
    for (GlyphStore::Face& face : faces) {
        face.key = in.take(in.number(4));
        const std::uint64_t count = in.number(4);
        glyphCount += count;
        if (in.failed() || count > in.left() / kGlyphHeader || glyphCount > kMostGlyphs) return std::nullopt;
        face.glyphs.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto index = static_cast<unsigned>(in.number(4));
            Glyph g;
            g.left = in.signedNumber();
            g.top = in.signedNumber();
            const std::uint64_t width = in.number(4), height = in.number(4);
            g.advance = in.signedNumber();
            if (in.failed() || width > 0xFFFF || height > 0xFFFF || width * height > in.left() ||
                !face.at.emplace(index, face.glyphs.size()).second)
                return std::nullopt;
            g.width = static_cast<int>(width);
            g.height = static_cast<int>(height);
            const std::string_view coverage = in.take(width * height);
            g.coverage.assign(coverage.begin(), coverage.end());
            face.glyphs.emplace_back(index, std::move(g));
        }
    }
    if (in.failed() || !in.atEnd()) return std::nullopt;
    return faces;
}

std::size_t GlyphBytes(const Glyph& g) { return kGlyphHeader + g.coverage.size(); }

// `faces`, oldest first, in the file's form: the newest within the bounds.
std::string Serialised(const std::vector<const GlyphStore::Face*>& faces)
{
    // From the newest back: how many glyphs (the newest) of each face fit.
    std::vector<std::size_t> kept(faces.size(), 0);
    std::size_t size = kHeader.size() + 8 + 4, glyphs = 0, faceCount = 0;
    for (std::size_t f = faces.size(); f-- > 0 && faceCount < kMostFaces;) {
        const GlyphStore::Face& face = *faces[f];
        size += 8 + face.key.size();
        if (size > kMaxSize) break;
        ++faceCount;
        for (auto g = face.glyphs.rbegin(); g != face.glyphs.rend(); ++g) {
            if (glyphs == kMostGlyphs || size + GlyphBytes(g->second) > kMaxSize) break;
            size += GlyphBytes(g->second);
            ++glyphs;
            ++kept[f];
        }
        if (kept[f] < face.glyphs.size()) break;  // full: older faces would keep nothing
    }
    std::string body;
    Put(body, faceCount, 4);
    for (std::size_t f = faces.size() - faceCount; f < faces.size(); ++f) {
        const GlyphStore::Face& face = *faces[f];
        Put(body, face.key.size(), 4);
        body += face.key;
        Put(body, kept[f], 4);
        for (auto g = face.glyphs.end() - static_cast<std::ptrdiff_t>(kept[f]); g != face.glyphs.end(); ++g) {
            const Glyph& glyph = g->second;
            Put(body, g->first, 4);
            for (const int v : {glyph.left, glyph.top, glyph.width, glyph.height, glyph.advance})
                Put(body, static_cast<std::uint32_t>(v), 4);
            body.append(glyph.coverage.begin(), glyph.coverage.end());
        }
    }
    std::string text(kHeader);
    Put(text, Checksum(body), 8);
    return text + body;
}

std::optional<std::vector<GlyphStore::Face>> ReadFaces(const std::string& path)
{
    // Never a link: we write it only by renaming a file of our own over it.
    const std::optional<std::string> bytes = RegularFile(path, kMaxSize, RegularFile::Links::Refuse).read();
    return bytes ? Parse(*bytes) : std::nullopt;
}

}  // namespace

GlyphStore::GlyphStore(std::string path) : path_(std::move(path)) {}

GlyphStore::Face* GlyphStore::faceOf(const std::string& key, bool make)
{
    if (!read_ && !path_.empty()) {
        read_ = true;
        if (std::optional<std::vector<Face>> stored = ReadFaces(path_))
            for (Face& face : *stored) faces_.emplace(face.key, std::move(face));
    }
    auto it = faces_.find(key);
    if (it == faces_.end() && make) it = faces_.emplace(key, Face{key, {}, {}, 0}).first;
    return it == faces_.end() ? nullptr : &it->second;
}

const Glyph* GlyphStore::find(const std::string& key, unsigned index)
{
    Face* face = faceOf(key, false);
    if (!face) return nullptr;
    const auto it = face->at.find(index);
    if (it == face->at.end()) return nullptr;
    face->lastUse = ++uses_;
    return &face->glyphs[it->second].second;
}

void GlyphStore::add(const std::string& key, unsigned index, const Glyph& glyph)
{
    if (path_.empty() || !glyph.color.empty()) return;
    Face& face = *faceOf(key, true);
    if (!face.at.emplace(index, face.glyphs.size()).second) return;
    face.glyphs.emplace_back(index, glyph);
    face.lastUse = ++uses_;
    added_ = true;
}

void GlyphStore::save()
{
    if (!added_) return;
    added_ = false;
    // The file as it is now, with the faces this run used put last (newest).
    const std::vector<Face> now = ReadFaces(path_).value_or(std::vector<Face>{});
    std::vector<const Face*> order;
    for (const Face& face : now) {
        const auto own = faces_.find(face.key);
        if (own == faces_.end() || own->second.lastUse == 0) order.push_back(&face);
    }
    std::vector<const Face*> used;
    for (const auto& [key, face] : faces_)
        if (face.lastUse != 0) used.push_back(&face);
    std::sort(used.begin(), used.end(), [](const Face* a, const Face* b) { return a->lastUse < b->lastUse; });
    order.insert(order.end(), used.begin(), used.end());
    WriteWholeFile(path_, Serialised(order));
}

GlyphStore& StoredGlyphs()
{
    static GlyphStore store("");
    return store;
}

void UseStoredGlyphs(const std::string& path) { StoredGlyphs() = GlyphStore(path); }

void SaveStoredGlyphs() { StoredGlyphs().save(); }

}  // namespace gdi

// Loads arbitrary stored-glyph files that carry a right checksum (what a
// damaged file almost never does, so that the fuzzer reaches the parser):
// whatever the faces and glyphs say, loading must neither read nor write out
// of bounds, and a glyph added after it must be saved whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/gdi/glyph_store.h"

namespace {

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

// The file's form: its header, the checksum of the rest (64-bit FNV-1a, least significant byte first), the rest.
std::string FileOf(std::string_view body)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    std::string file = "morrowquill glyphs 1\n";
    for (int i = 0; i < 8; ++i) file += static_cast<char>(h >> (8 * i) & 0xFF);
    return file.append(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/glyph_file_fuzz." + std::to_string(getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << FileOf(std::string_view(reinterpret_cast<const char*>(data), size));
    gdi::Glyph added;
    added.width = added.height = 1;
    added.coverage = {7};
    {
        gdi::GlyphStore store(path);
        if (const gdi::Glyph* g = store.find("fuzz", 0))
            Require(g->coverage.size() == static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height));
        store.add("added", 1, added);
        store.save();
    }
    gdi::GlyphStore next(path);
    const gdi::Glyph* saved = next.find("added", 1);
    Require(saved && *saved == added);
    unlink(path.c_str());
    return 0;
}

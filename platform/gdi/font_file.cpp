#include "platform/gdi/font_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/gdi/regular_file.h"

namespace gdi {

struct FontFile::Library {
    const FreeTypeCalls& ft;
    FT_Library handle = nullptr;
    explicit Library(const FreeTypeCalls& calls) : ft(calls) { ft.Init_FreeType(&handle); }
    ~Library() { ft.Done_FreeType(handle); }
};

namespace {

// The largest fonts installed (CJK collections) are tens of megabytes.
constexpr long long kMaxSize = 512LL << 20;

std::uint32_t Be32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

constexpr std::uint32_t Tag(const char (&t)[5]) { return std::uint32_t(t[0]) << 24 | t[1] << 16 | t[2] << 8 | t[3]; }

// How far the tables of a TrueType or OpenType font reach into its file:
// all of them, and those that hold its outlines (FreeType drops a table
// that runs past the file's end). Nothing for another kind of font.
struct TableEnds {
    std::uint64_t all = 0;
    std::uint64_t outlines = 0;
};
std::optional<TableEnds> EndsOfTables(const unsigned char* data, std::uint64_t size, int index)
{
    const auto cut = [](std::uint64_t needed) { return TableEnds{needed, needed}; };
    if (size < 4) return std::nullopt;
    std::uint64_t directory = 0;
    if (Be32(data) == Tag("ttcf")) {
        // A collection: the face's directory is named by its entry; fontconfig
        // puts a variable font's instance in the index's upper half.
        const std::uint64_t entry = 12 + 4 * std::uint64_t(index & 0xFFFF);
        if (entry + 4 > size) return cut(entry + 4);
        directory = Be32(data + entry);
        if (directory + 4 > size) return cut(directory + 4);
    }
    const std::uint32_t version = Be32(data + directory);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) return std::nullopt;
    if (directory + 12 > size) return cut(directory + 12);
    const std::uint64_t count = std::uint64_t(data[directory + 4]) << 8 | data[directory + 5];
    const std::uint64_t records = directory + 12 + 16 * count;
    if (records > size) return cut(records);
    TableEnds ends{records, 0};
    for (std::uint64_t at = directory + 12; at < records; at += 16) {
        const std::uint64_t end = std::uint64_t(Be32(data + at + 8)) + Be32(data + at + 12);
        ends.all = std::max(ends.all, end);
        const std::uint32_t tag = Be32(data + at);
        if (tag == Tag("glyf") || tag == Tag("loca") || tag == Tag("CFF ") || tag == Tag("CFF2"))
            ends.outlines = std::max(ends.outlines, end);
    }
    return ends;
}

}  // namespace

std::shared_ptr<FontFile> FontFile::Open(const FaceFile& file, std::string& fault)
{
    const FreeTypeCalls* ft = FreeType();
    if (!ft) {
        fault = "cannot be read without FreeType";
        return nullptr;
    }
    static const auto library = std::make_shared<Library>(*ft);
    const RegularFile regular(file.path, kMaxSize, RegularFile::Links::Follow);
    if (!regular) {
        fault = regular.fault();
        return nullptr;
    }
    if (regular.size() == 0) {
        fault = "is empty";
        return nullptr;
    }
    std::shared_ptr<FontFile> font(new FontFile);
    font->ft_ = ft;
    font->library_ = library;
    // Mapped as FreeType maps a file it opens itself.
    void* bytes = mmap(nullptr, static_cast<std::size_t>(regular.size()), PROT_READ, MAP_PRIVATE, regular.fd(), 0);
    if (bytes == MAP_FAILED) {
        fault = std::string("cannot be mapped (") + std::strerror(errno) + ")";
        return nullptr;
    }
    font->bytes_ = bytes;
    font->size_ = static_cast<std::size_t>(regular.size());
    const auto* data = static_cast<const unsigned char*>(bytes);
    const std::optional<TableEnds> ends = EndsOfTables(data, font->size_, file.index);
    const FT_Error error =
        ft->New_Memory_Face(library->handle, data, static_cast<FT_Long>(font->size_), file.index, &font->face_);
    if (error == 0 && (!ends || ends->outlines <= font->size_)) return font;
    if (ends && ends->all > font->size_)
        fault = "is cut short: its tables run to byte " + std::to_string(ends->all) + ", the file ends at byte " +
            std::to_string(font->size_);
    else fault = "is not a font FreeType can read";
    return nullptr;
}

FontFile::~FontFile()
{
    if (face_) ft_->Done_Face(face_);
    if (bytes_) munmap(bytes_, size_);
}

}  // namespace gdi

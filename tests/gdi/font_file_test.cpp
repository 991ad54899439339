// Files that must be regular files of bounded size (the stored font answers,
// the fonts they name) and font files that cannot be drawn with: each is
// refused at once, without waiting or reading without end, and what is
// wrong is said.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/gdi/font_file.h"
#include "platform/gdi/regular_file.h"

namespace gdi_test {
namespace {

namespace fs = std::filesystem;
using gdi::RegularFile;

constexpr long long kCap = 1 << 20;
// The font has to be installed at this path; if it cannot be read, the size check in the font test
// fails before any damage function cuts or indexes an empty string.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A collection of two faces (the project installs it for the CJK tests).
constexpr const char* kCollection = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FileFixture : public ::testing::Test {
protected:
    FileFixture()
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/font_file_XXXXXX";
        root = mkdtemp(name);
    }
    ~FileFixture() override { fs::remove_all(root); }
    fs::path root;
};

struct PathCase {
    const char* what;
    RegularFile::Links links;
    std::function<std::string(const fs::path& root)> make;  // the path to open
    const char* fault;                                      // empty: it opens
};

const PathCase kPaths[] = {
    {"a regular file", RegularFile::Links::Refuse,
     [](const fs::path& r) {
         std::ofstream(r / "file") << "answers\n";
         return (r / "file").string();
     },
     ""},
    {"a link to a regular file, followed", RegularFile::Links::Follow,
     [](const fs::path& r) {
         std::ofstream(r / "file") << "answers\n";
         fs::create_symlink(r / "file", r / "link");
         return (r / "link").string();
     },
     ""},
    {"a FIFO with no writer", RegularFile::Links::Follow,
     [](const fs::path& r) {
         // Opening a FIFO for reading normally waits for a writer, and none comes here: a blocking
         // open would hang the test.
         mkfifo((r / "fifo").c_str(), 0600);
         return (r / "fifo").string();
     },
     "is a FIFO, not a regular file"},
    {"a link to /dev/zero, refused", RegularFile::Links::Refuse,
     [](const fs::path& r) {
         fs::create_symlink("/dev/zero", r / "link");
         return (r / "link").string();
     },
     "is a symbolic link, not a regular file"},
    {"a link to /dev/zero, followed", RegularFile::Links::Follow,
     [](const fs::path& r) {
         fs::create_symlink("/dev/zero", r / "link");
         return (r / "link").string();
     },
     "is a device, not a regular file"},
    {"a folder", RegularFile::Links::Follow, [](const fs::path& r) { return r.string(); },
     "is a folder, not a regular file"},
    {"a file one byte over the cap", RegularFile::Links::Follow,
     [](const fs::path& r) {
         std::ofstream(r / "big").close();
         // Growing the empty file sets its size without writing a megabyte of data. resize_file
         // needs the file to exist, hence the line before.
         fs::resize_file(r / "big", kCap + 1);
         return (r / "big").string();
     },
     "is larger than 1 MiB"},
    {"nothing there", RegularFile::Links::Follow, [](const fs::path& r) { return (r / "none").string(); },
     "cannot be read (No such file or directory)"},
};

TEST_F(FileFixture, OnlyARegularFileWithinTheCapIsOpenedAndNothingElseWaits)
{
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.what);
        // Cleared for each case: create_symlink throws if an earlier case's link is still there.
        fs::remove_all(root);
        fs::create_directories(root);
        const RegularFile file(c.make(root), kCap, c.links);
        EXPECT_EQ(file.fault(), c.fault);
        EXPECT_EQ(static_cast<bool>(file), *c.fault == '\0');
        // Each case that opens holds the same text, so one expectation serves them. A refused file
        // reads as nullopt, not as an empty string.
        EXPECT_EQ(file.read(), file ? std::optional<std::string>("answers\n") : std::nullopt);
    }
}

TEST_F(FileFixture, AFileThatGrowsPastTheCapOnceOpenIsNotRead)
{
    const std::string path = (root / "growing").string();
    std::ofstream(path) << "answers\n";
    const RegularFile file(path, kCap, RegularFile::Links::Refuse);
    ASSERT_TRUE(file);
    // The file passed the check at opening with eight bytes and grows while open, so reading has
    // to hold to the cap by itself.
    fs::resize_file(path, kCap + 1);
    EXPECT_EQ(file.read(), std::nullopt);
}

std::string Bytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The offset of `tag`'s record in a TrueType file's table directory.
std::size_t TableRecord(const std::string& font, const char* tag)
{
    // The table count is a big-endian 16-bit number at byte 4. Without the casts, a byte of 0x80
    // or more would be sign-extended where char is signed and spoil the result.
    const std::size_t count = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    // Records of 16 bytes follow the 12-byte header: tag at 0, checksum at 4, offset at 8, length
    // at 12. The second record is thus at byte 28.
    for (std::size_t at = 12; at < 12 + 16 * count; at += 16)
        if (font.compare(at, 4, tag) == 0) return at;
    ADD_FAILURE() << tag << " is not in the font";
    return 0;
}

struct FontCase {
    const char* what;
    const char* font;                                            // the file damaged
    int index;                                                   // the face in it
    std::function<std::string(const std::string& font)> damage;  // what the file holds
    std::function<std::string(const std::string& font)> fault;   // empty: it opens
};

std::string Nothing(const std::string&) { return ""; }
// The fault expected for a font cut to the given size. It takes the intact length as the end of
// the tables, so it fits only a font whose tables run to its last byte.
std::string CutShort(const std::string& font, std::size_t size)
{
    return "is cut short: its tables run to byte " + std::to_string(font.size()) + ", the file ends at byte " +
        std::to_string(size);
}

const FontCase kFonts[] = {
    {"intact", kFont, 0, [](const std::string& f) { return f; }, Nothing},
    // FreeType drops a table that runs past the end; the last is not one that draws.
    {"its last table cut short", kFont, 0, [](const std::string& f) { return f.substr(0, f.size() - 100); }, Nothing},
    {"cut in half", kFont, 0, [](const std::string& f) { return f.substr(0, f.size() / 2); },
     [](const std::string& f) { return CutShort(f, f.size() / 2); }},
    // FreeType opens it, and would draw every glyph empty.
    {"its outlines said to run past the end", kFont, 0,
     [](const std::string& f) {
         std::string damaged = f;
         // The length is the record's last field, 12 bytes in. Written high byte first (shifts of
         // 24, 16, 8 and 0), it becomes the whole file's size, which runs past the end from any
         // offset above 0.
         const std::size_t length = TableRecord(f, "glyf") + 12;
         for (int i = 0; i < 4; ++i) damaged[length + i] = static_cast<char>(f.size() >> (24 - 8 * i));
         return damaged;
     },
     [](const std::string& f) {
         std::size_t offset = 0;
         for (int i = 0; i < 4; ++i)
             offset = offset << 8 | static_cast<unsigned char>(f[TableRecord(f, "glyf") + 8 + i]);
         // Offset plus the false length: a table at byte 5000 of a 700000-byte file would be said
         // to run to byte 705000.
         return "is cut short: its tables run to byte " + std::to_string(offset + f.size()) +
             ", the file ends at byte " + std::to_string(f.size());
     }},
    {"a collection's second face", kCollection, 1, [](const std::string& f) { return f; }, Nothing},
    // Its second face's directory is the first thing past the collection's header.
    {"a collection cut before its second face's tables", kCollection, 1,
     [](const std::string& f) { return f.substr(0, 40); },
     [](const std::string& f) {
         // A collection's header has 12 bytes and then a 4-byte offset for each face, so the
         // second face's is at 16. It is read from the intact font, and the expected end is four
         // bytes into the directory it points to.
         std::size_t directory = 0;
         for (int i = 0; i < 4; ++i) directory = directory << 8 | static_cast<unsigned char>(f[16 + i]);
         return "is cut short: its tables run to byte " + std::to_string(directory + 4) + ", the file ends at byte 40";
     }},
    {"not a font", kFont, 0, [](const std::string&) { return std::string("plain text, not a font\n"); },
     [](const std::string&) { return std::string("is not a font FreeType can read"); }},
    {"empty", kFont, 0, [](const std::string&) { return std::string(); },
     [](const std::string&) { return std::string("is empty"); }},
};

TEST_F(FileFixture, AFontFileThatCannotBeDrawnWithIsRefusedSayingWhy)
{
    for (const FontCase& c : kFonts) {
        SCOPED_TRACE(c.what);
        const std::string font = Bytes(c.font);
        ASSERT_GT(font.size(), 1000u);
        const std::string path = (root / "font").string();
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before it is opened as a font. Truncating drops what the case before wrote.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.damage(font);
        std::string fault;
        const auto file = gdi::FontFile::Open(gdi::FaceFile{path, c.index, "the family"}, fault);
        EXPECT_EQ(fault, c.fault(font));
        // Exactly one of the two must come back: a file, or a fault that says why there is none.
        ASSERT_EQ(file != nullptr, fault.empty());
        if (file) {
            EXPECT_GT(file->face()->num_glyphs, 0);
        }
    }
}

TEST_F(FileFixture, AFontFileThatIsAFifoIsRefusedAtOnce)
{
    const std::string path = (root / "font.ttf").string();
    mkfifo(path.c_str(), 0600);
    std::string fault;
    // With no writer, a blocking open would never return. The fault has the same words as
    // RegularFile's own for a FIFO.
    EXPECT_EQ(gdi::FontFile::Open(gdi::FaceFile{path, 0, "DejaVu Sans"}, fault), nullptr);
    EXPECT_EQ(fault, "is a FIFO, not a regular file");
}

}  // namespace
}  // namespace gdi_test

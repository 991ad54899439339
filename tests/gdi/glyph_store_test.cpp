// Rendered glyphs kept between runs: what comes back is what was rendered,
// only a face of the same key takes it, a file that is not whole and ours
// holds nothing, and the file stays bounded and whole.
#include "platform/gdi/glyph_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_resolver.h"

namespace gdi_test {
namespace {

namespace fs = std::filesystem;
using gdi::FaceRequest;
using gdi::FontFace;
using gdi::Glyph;
using gdi::GlyphStore;

// The tests need this font installed: the fixture copies it, and copy_file throws if it is
// missing.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Binary mode keeps each byte as stored, which the tests that cut and change the file depend on. A
// file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed by the end of the statement, before a
// store opens the file.
void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A glyph no font renders, to tell a stored glyph from a rendered one.
Glyph Marked(int advance)
{
    Glyph g;
    g.left = -3;
    g.top = 9;
    g.width = 3;
    g.height = 2;
    g.advance = advance;
    // One byte for each pixel, so the size must be width times height: 3 x 2 = 6.
    g.coverage = {1, 2, 3, 250, 251, 252};
    return g;
}

// A folder of the test's own, with the store's file and a copy of a font
// file in it (a path no other test's faces have, so its faces are new here).
class GlyphStoreTest : public ::testing::Test {
protected:
    GlyphStoreTest()
    {
        // mkdtemp writes the folder's final name over the X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char name[] = "/tmp/glyph_store_XXXXXX";
        root = mkdtemp(name);
        fs::copy_file(kFont, font());
        // The "cache" folder is not made here, so the first save has to create it as well as the
        // file.
        gdi::UseStoredGlyphs(path().string());
    }
    ~GlyphStoreTest() override
    {
        // The path given to UseStoredGlyphs outlives the fixture, so it is replaced before the
        // folder it lies in is removed.
        gdi::UseStoredGlyphs("");
        fs::remove_all(root);
    }
    fs::path path() const { return root / "cache" / "glyphs"; }
    fs::path font() const { return root / "Face.ttf"; }
    // Heights follow LOGFONT: a negative one is the character height, a positive one the cell
    // height.
    std::shared_ptr<FontFace> face(LONG height, LONG weight = FW_NORMAL, bool italic = false) const
    {
        return FontFace::Get(gdi::FaceFile{font().string(), 0, "DejaVu Sans", false, false}, "DejaVu Sans",
                             FaceRequest{height, weight, italic});
    }
    // A file holding one glyph, `Marked(advance)`, of each of `keys`, saved in that order.
    void saveMarked(const std::vector<std::string>& keys, unsigned index = 7) const
    {
        GlyphStore s(path().string());
        for (std::size_t i = 0; i < keys.size(); ++i) s.add(keys[i], index, Marked(static_cast<int>(i)));
        s.save();
    }
    // Opens a new store on each call, so the answer comes from the file and not from glyphs
    // another store has in memory. The pointer found dies with that store and is only compared
    // with null.
    bool holds(const std::string& key, unsigned index = 7) const
    {
        return GlyphStore(path().string()).find(key, index) != nullptr;
    }

    fs::path root;
};

struct Style {
    const char* name;
    LONG height;
    LONG weight;
    bool italic;  // the file is upright and of normal weight: bold and italic are synthesised
    int scale;
};

TEST_F(GlyphStoreTest, StoredGlyphsAreThePixelsRendered)
{
    const Style styles[] = {
        {"the dialog's size", -11, FW_NORMAL, false, 1},
        {"bold", -11, FW_BOLD, false, 1},
        {"italic", -13, FW_NORMAL, true, 1},
        {"bold italic", -16, FW_BOLD, true, 1},
        {"a cell height", 14, FW_NORMAL, false, 1},
        {"twice the size", -11, FW_NORMAL, false, 2},
    };
    constexpr unsigned kGlyphs = 120;  // the notdef box, letters, figures, punctuation
    std::vector<FontFace*> faces;
    for (const Style& s : styles) {
        FontFace& f = face(s.height, s.weight, s.italic)->atScale(s.scale);
        for (unsigned i = 0; i < kGlyphs; ++i) f.glyphAt(i);  // rendered: nothing is stored yet
        faces.push_back(&f);
    }
    // Has to come before `next` is opened, which can only find what is in the file by then.
    gdi::SaveStoredGlyphs();

    GlyphStore next(path().string());
    for (std::size_t n = 0; n < faces.size(); ++n) {
        SCOPED_TRACE(styles[n].name);
        for (unsigned i = 0; i < kGlyphs; ++i) {
            const Glyph* stored = next.find(faces[n]->glyphStoreKey(), i);
            ASSERT_NE(stored, nullptr) << "glyph " << i;
            EXPECT_TRUE(*stored == faces[n]->glyphAt(i)) << "glyph " << i;
        }
    }
}

TEST_F(GlyphStoreTest, AFaceTakesTheGlyphsStoredUnderItsOwnKeyOnly)
{
    // Each of the others differs from `regular` in one thing: the height, the weight or the scale.
    const std::shared_ptr<FontFace> regular = face(-11), larger = face(-12), bold = face(-11, FW_BOLD);
    FontFace& twice = regular->atScale(2);
    std::vector<std::string> keys;
    for (FontFace* f : {regular.get(), larger.get(), bold.get(), &twice}) keys.push_back(f->glyphStoreKey());
    std::sort(keys.begin(), keys.end());
    // std::unique only finds equal neighbours, hence the sort; it returns the end when no key
    // occurs twice.
    ASSERT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "each size and style has a key of its own";

    saveMarked({regular->glyphStoreKey()}, 36);
    // The fixture named this path before the file existed; it is named again so that the faces
    // look in what was just saved.
    gdi::UseStoredGlyphs(path().string());
    // No face has been asked for glyph 36 until now, so none has a rendered one in memory that
    // would hide the stored one.
    EXPECT_EQ(regular->glyphAt(36).coverage, Marked(0).coverage);
    EXPECT_EQ(regular->glyphAt(36).advance, 0);
    for (FontFace* other : {larger.get(), bold.get(), &twice})
        EXPECT_NE(other->glyphAt(36).coverage, Marked(0).coverage);
}

TEST_F(GlyphStoreTest, AFileThatIsNotWholeAndOursHoldsNothing)
{
    saveMarked({"a face"});
    ASSERT_TRUE(holds("a face"));
    const std::string good = Read(path());
    std::vector<std::pair<std::string, std::string>> broken;
    // Each shorter length is tried, from the empty file to one byte missing.
    for (std::size_t n = 0; n < good.size(); ++n) broken.emplace_back("cut to " + std::to_string(n), good.substr(0, n));
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string changed = good;
        // Flipping one bit changes the byte whatever its value, such as 'a' (0x61) to 'A' (0x41).
        // Since each position is tried, no byte of the file may go unchecked.
        changed[n] = static_cast<char>(changed[n] ^ 0x20);
        broken.emplace_back("byte " + std::to_string(n) + " changed", changed);
    }
    // Every byte of the good file is still in place here, so the store has to notice that the file
    // goes on past its end.
    broken.emplace_back("something after it", good + '\0');
    std::string otherVersion = good;
    // Changes the last character of the first line. It must not be '9' already, or this would be
    // the good file and the loop below would fail.
    otherVersion[good.find('\n') - 1] = '9';
    broken.emplace_back("another version", otherVersion);
    for (const auto& [what, bytes] : broken) {
        Write(path(), bytes);
        EXPECT_FALSE(holds("a face")) << what;
    }
    // And the next save writes a whole file again.
    GlyphStore s(path().string());
    // The last broken file is still on disk, so this store starts from one it refused and must
    // replace it.
    s.add("a face", 7, Marked(0));
    s.save();
    EXPECT_TRUE(holds("a face"));
}

TEST_F(GlyphStoreTest, APathThatIsNotARegularFileHoldsNothing)
{
    saveMarked({"a face"});
    const fs::path good = root / "good";
    // The good file is moved, not deleted, so that the link leads to valid contents and is refused
    // for being a link.
    fs::rename(path(), good);
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"a link to a good file", [&] { fs::create_symlink(good, path()); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", path()); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path().c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(path()); }},
    };
    for (const auto& [what, make] : paths) {
        // Clears what the case before made, or what its save put there. Links are removed without
        // being followed, so `good` survives.
        fs::remove_all(path());
        make();
        GlyphStore s(path().string());
        // A plain read would hang on two of these: opening a FIFO waits for a writer, and
        // /dev/zero has no end.
        EXPECT_EQ(s.find("a face", 7), nullptr) << what;
        // Glyph 8 is new to the store, so the save below has something to write and does not
        // return early.
        s.add("a face", 8, Marked(0));
        s.save();  // fails or replaces it; never waits
    }
}

TEST_F(GlyphStoreTest, ARunThatRenderedNothingNewWritesNothing)
{
    saveMarked({"a face"});
    struct stat was {};
    ASSERT_EQ(stat(path().c_str(), &was), 0);
    GlyphStore s(path().string());
    ASSERT_NE(s.find("a face", 7), nullptr);
    s.add("a face", 7, Marked(5));  // stored already
    s.save();
    struct stat now {};
    ASSERT_EQ(stat(path().c_str(), &now), 0);
    // A save that puts a new file in place of the old one would change the inode number.
    EXPECT_EQ(now.st_ino, was.st_ino);
}

TEST_F(GlyphStoreTest, FacesOtherRunsSavedMeanwhileAreKept)
{
    GlyphStore first(path().string()), second(path().string());
    EXPECT_EQ(second.find("second's", 7), nullptr);  // read before the first saved
    first.add("first's", 7, Marked(1));
    first.save();
    second.add("second's", 7, Marked(2));
    // `second` has not seen the glyph `first` saved, so this save must take in what the file holds
    // now; writing only its own glyphs would lose "first's".
    second.save();
    EXPECT_TRUE(holds("first's"));
    EXPECT_TRUE(holds("second's"));
}

TEST_F(GlyphStoreTest, TheFileIsBoundedAndKeepsTheNewest)
{
    // More faces than it keeps, with more glyphs than it keeps, of more bytes than it keeps.
    constexpr int kFaces = 100, kGlyphs = 200;
    // 100 faces of 200 glyphs at 900 bytes each come to 18,000,000 bytes of coverage alone.
    Glyph large = Marked(0);
    large.width = large.height = 30;
    large.coverage.assign(900, 0x55);
    GlyphStore s(path().string());
    // The order of adding is the order of age: glyph 0 of face 0 is the oldest, glyph 199 of face
    // 99 the newest.
    for (int f = 0; f < kFaces; ++f)
        for (unsigned i = 0; i < kGlyphs; ++i) s.add("face " + std::to_string(f), i, large);
    s.save();
    EXPECT_LE(fs::file_size(path()), static_cast<std::uintmax_t>(GlyphStore::kMostBytes));
    GlyphStore next(path().string());
    EXPECT_NE(next.find("face " + std::to_string(kFaces - 1), kGlyphs - 1), nullptr) << "the newest";
    EXPECT_EQ(next.find("face 0", 0), nullptr) << "the oldest";
}

TEST_F(GlyphStoreTest, TwoProgramsSavingAtOnceLeaveOneWholeFile)
{
    // Glyph "0" is there before either child starts, and each save has to carry it along, so a
    // read that misses it has met a damaged or missing file.
    saveMarked({"0"});
    std::vector<pid_t> children;
    for (int c = 1; c <= 2; ++c) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned round = 0; round < 40; ++round) {
                // A new store in each round starts from the file as the other child may have left
                // it, so the two keep replacing each other's work.
                GlyphStore s(path().string());
                for (unsigned i = 0; i < 50; ++i) s.add(std::to_string(c), round * 50 + i, Marked(c));
                s.save();
            }
            // Ends the child without running the fixture's destructor, which would delete the
            // folder the others still use.
            _exit(0);
        }
        children.push_back(pid);
    }
    int reads = 0, whole = 0;
    // Reads the file again and again while the children write. WNOHANG keeps waitpid from
    // blocking, and a child leaves the list once it has ended.
    for (int status = 0; !children.empty();) {
        ++reads;
        whole += holds("0");
        if (waitpid(children.back(), &status, WNOHANG) == children.back()) children.pop_back();
    }
    EXPECT_EQ(whole, reads);
    // 40 rounds of 50 glyphs end at index 1999. Two saves that overlap may each miss the other's
    // newest glyphs, so one child's last glyph is enough.
    EXPECT_TRUE(holds("1", 40 * 50 - 1) || holds("2", 40 * 50 - 1)) << "the last save's";
}

}  // namespace
}  // namespace gdi_test

/*
 * Checks the logic beneath the file dialog without opening a window: parsing filters, matching
 * names, escaping them for display, listing folders and working on paths. Most tests are tables of
 * input and expected result, with the failing case named in the message. Only the listing tests
 * touch the disk, in a temporary folder made anew for each. The last test covers how a chosen path
 * is written back into the caller's OPENFILENAME.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/comdlg/comdlg_api.h"
#include "platform/comdlg/file_filter.h"
#include "platform/comdlg/file_path.h"
#include "platform/comdlg/folder_listing.h"

namespace comdlg {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(FilterText, ParsesPairsUpToTheEmptyText)
{
    // The second pair shows the clean-up: patterns split at semicolons, the blank before *.JPG is
    // trimmed, empty pieces are dropped and letter case is kept.
    const char text[] = "Gif Files (*.gif)\0*.gif\0Pictures\0*.png; *.JPG;;\0\0";
    const auto filters = ParseFilterText(text);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].name, "Gif Files (*.gif)");
    EXPECT_EQ(filters[0].patterns, Strings{"*.gif"});
    EXPECT_EQ(filters[1].name, "Pictures");
    EXPECT_EQ(filters[1].patterns, (Strings{"*.png", "*.JPG"}));
}

TEST(FilterText, EdgeCases)
{
    EXPECT_TRUE(ParseFilterText(nullptr).empty());
    // This is just an empty text, so the list ends before its first name.
    EXPECT_TRUE(ParseFilterText("\0").empty());
    // A name whose pattern text is empty ends the list there.
    const char dangling[] = "All\0*\0Broken\0\0Never\0*.x\0\0";
    // "Broken" is followed by an empty text, so it is dropped and the pair after it is not
    // reached.
    const auto filters = ParseFilterText(dangling);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].patterns, Strings{"*"});
}

// Matching ignores letter case and must cover the whole name. A star may stand for nothing, as in
// ".gif", and must be able to widen: in "abab" against "*ab" the first "ab" leaves text over, so
// the star has to take it. A question mark takes one character, not one byte, so it covers the two
// bytes C3 A9. "*.*" also accepts README, which has no dot.
TEST(PatternMatch, Table)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.gif", "*.gif", true},
        {"B.GIF", "*.gif", true},
        {"a.gif", "*.GIF", true},
        {"c.txt", "*.gif", false},
        {"a.gif.txt", "*.gif", false},
        {"gif", "*.gif", false},
        {".gif", "*.gif", true},
        {"a.gi", "*.gif", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a\xC3\xA9"
         "c",
         "a?c", true},
        {"README", "*.*", true},
        {"x.tar.gz", "*.*", true},
        {"x", "*", true},
        {"", "*", true},
        {"abab", "*ab", true},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"name", "NAME", true},
        {"nam", "name", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    EXPECT_TRUE(MatchesAny("x.png", {"*.gif", "*.png"}));
    EXPECT_FALSE(MatchesAny("x.bmp", {"*.gif", "*.png"}));
    // An empty pattern list means no filter, so it accepts everything.
    EXPECT_TRUE(MatchesAny("x.bmp", {}));
}

// Each byte of a rejected sequence is escaped on its own as \x and two capital hex digits, so C0
// AF becomes eight characters. Well-formed UTF-8 is not enough to pass: C2 85 decodes properly,
// but to a control character.
TEST(DisplayNameOfFiles, EscapesWhatCannotBeShownAndKeepsTheRest)
{
    struct Case {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"plain.gif", "plain.gif"},
        {"caf\xC3\xA9.gif", "caf\xC3\xA9.gif"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"bad\xFF.gif", "bad\\xFF.gif"},
        {"tab\there", "tab\\x09here"},
        {"nl\n", "nl\\x0A"},
        {"del\x7F", "del\\x7F"},
        {"cut\xC3", "cut\\xC3"},                    // a sequence broken off at the end
        {"over\xC0\xAF", "over\\xC0\\xAF"},         // overlong encoding of '/'
        {"sur\xED\xA0\x80", "sur\\xED\\xA0\\x80"},  // a surrogate
        {"c1\xC2\x85", "c1\\xC2\\x85"},             // a C1 control character
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayName(c.raw), c.shown) << c.shown;
}

class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/mq_comdlg_logic_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void touch(const std::string& name) { std::ofstream(root_ + "/" + name) << "x"; }
    std::string root_;
};

// Files and folders go to separate lists, and the patterns apply to files alone, so c.txt is
// dropped while the folder "sub" stays. A link to a folder counts as a folder. Names keep their
// raw bytes, as escaping is a separate job.
TEST_F(TempFolder, ListingShowsMatchingFilesAndFoldersWithoutHiddenOnesSorted)
{
    for (const char* f : {"c.txt", "B.GIF", "a.gif", ".hidden.gif", "bad\xFF.gif", "Zeta.gif"}) touch(f);
    for (const char* d : {"sub", "Alpha.gif", ".git"}) fs::create_directory(root_ + "/" + d);
    fs::create_directory_symlink(root_ + "/sub", root_ + "/link");

    const FolderListing listing = ListFolder(root_, {"*.gif"});
    ASSERT_TRUE(listing.readable);
    // Sorted without regard to case; in plain byte order B.GIF and Zeta.gif would come before
    // a.gif.
    EXPECT_EQ(listing.files, (Strings{"a.gif", "B.GIF", "bad\xFF.gif", "Zeta.gif"}));
    EXPECT_EQ(listing.folders, (Strings{"Alpha.gif", "link", "sub"}));

    // Six files were made; without patterns only the hidden one is left out.
    EXPECT_EQ(ListFolder(root_, {}).files.size(), 5u);
}

TEST_F(TempFolder, UnreadableFoldersSaySo)
{
    touch("file");
    // A missing path and a plain file both fail through the result, with readable false and a
    // message in error, and not by an exception.
    for (const std::string& path : {root_ + "/missing", root_ + "/file"}) {
        const FolderListing listing = ListFolder(path, {});
        EXPECT_FALSE(listing.readable) << path;
        EXPECT_FALSE(listing.error.empty()) << path;
    }
}

// Paths are resolved as text, so these folders need not exist. From "/tmp/x", "../y/./z" drops x,
// adds y, skips the dot and adds z, giving "/tmp/y/z". Going up from "/" stays there.
TEST(Paths, ResolveTypedText)
{
    const std::string home = HomeFolder();
    struct Case {
        const char* current;
        const char* typed;
        std::string resolved;
    } cases[] = {
        {"/tmp/x", "sub", "/tmp/x/sub"},
        {"/tmp/x", "sub/", "/tmp/x/sub"},
        {"/tmp/x", "..", "/tmp"},
        {"/tmp/x", "../y/./z", "/tmp/y/z"},
        {"/tmp/x", "/etc", "/etc"},
        {"/tmp/x", "/etc//", "/etc"},
        {"/", "..", "/"},
        {"/tmp", "../../..", "/"},
        {"/tmp", "/../a", "/a"},
        {"/tmp", "~", home},
        {"/tmp", "~/d", home == "/" ? "/d" : home + "/d"},
        {"/", "a", "/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.current, c.typed), c.resolved) << c.current << " + " << c.typed;
}

// The root is its own parent, a trailing slash is ignored, and joining to "/" adds no second
// slash.
TEST(Paths, ParentAndJoin)
{
    EXPECT_EQ(ParentFolder("/a/b"), "/a");
    EXPECT_EQ(ParentFolder("/a"), "/");
    EXPECT_EQ(ParentFolder("/"), "/");
    EXPECT_EQ(ParentFolder("/a/b/"), "/a");
    EXPECT_EQ(JoinPath("/", "x"), "/x");
    EXPECT_EQ(JoinPath("/a", "x"), "/a/x");
}

// Both offsets count from the start of the path. In "/x.tar.gz" the last dot is at 6, so the
// extension starts at 7.
TEST(Paths, OffsetsOfNameAndExtension)
{
    struct Case {
        const char* path;
        WORD file;
        WORD ext;
    } cases[] = {
        {"/tmp/a.gif", 5, 7},  {"/tmp/noext", 5, 10},  // no dot: the terminating NUL
        {"/tmp/dot.", 5, 0},                           // ends with a dot: 0
        {"/t.d/noext", 5, 10},                         // a dot in a folder is no extension
        {"/x.tar.gz", 1, 7},
    };
    for (const auto& c : cases) {
        const PathOffsets o = OffsetsOf(c.path);
        EXPECT_EQ(o.fileOffset, c.file) << c.path;
        EXPECT_EQ(o.extensionOffset, c.ext) << c.path;
    }
}

TEST(Paths, StorePathFillsTheBufferOrReportsTheSizeNeeded)
{
    const std::string path = "/tmp/folder/a.gif";  // 17 bytes, 18 with the NUL
    char buf[64];
    char title[4];
    OPENFILENAME ofn;
    ofn.lpstrFile = buf;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;

    ofn.nMaxFile = 18;
    // The filler makes every byte that StorePath writes, or leaves alone, visible.
    std::memset(buf, '#', sizeof buf);
    // 18 is the exact fit, and 17 below is one byte short.
    ASSERT_EQ(StorePath(ofn, path), 0u);
    EXPECT_STREQ(buf, path.c_str());
    EXPECT_EQ(ofn.nFileOffset, 12);
    EXPECT_EQ(ofn.nFileExtension, 14);
    // A short title buffer is no error: three characters and the NUL fill its four bytes.
    EXPECT_STREQ(title, "a.g");  // cut to its buffer

    ofn.nMaxFile = 17;
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(StorePath(ofn, path), FNERR_BUFFERTOOSMALL);
    WORD needed = 0;
    std::memcpy(&needed, buf, sizeof needed);
    EXPECT_EQ(needed, 18);
    EXPECT_EQ(buf[2], '#');  // nothing else written

    // The size takes two bytes, so a one-byte buffer must stay untouched.
    ofn.nMaxFile = 1;
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(StorePath(ofn, path), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(buf[0], '#');  // no room even for the size

    // A null buffer is reported as a bad call, not as one that is too small.
    ofn.lpstrFile = nullptr;
    ofn.nMaxFile = 64;
    EXPECT_EQ(StorePath(ofn, path), CDERR_INITIALIZATION);
}

}  // namespace
}  // namespace comdlg

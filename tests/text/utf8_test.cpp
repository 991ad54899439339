// The platform's one UTF-8 decoder and ASCII case folding: what counts as a
// character, where characters start, and how text is cut to fit a buffer.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/ascii_case.h"

namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes), "b"
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                           "b";

std::vector<char32_t> Decoded(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) out.push_back(text::NextCodePoint(text, pos));
    return out;
}

TEST(Utf8Test, DecodesStrictlyOneReplacementPerStrayByte)
{
    constexpr char32_t R = text::kReplacementCharacter;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> expected;
    } cases[] = {
        {"each length", kMixed, {'a', 0xE9, 0x20AC, 0x1D11E, 'b'}},
        {"smallest of each length", "\x7F\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", {0x7F, 0x80, 0x800, 0x10000}},
        {"largest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"U+FFFD itself", "\xEF\xBF\xBD", {R}},
        {"overlong 2 bytes", "\xC0\xAF", {R, R}},
        {"overlong 2 bytes, C1", "\xC1\xBF", {R, R}},
        {"overlong 3 bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong 4 bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"high surrogate", "\xED\xA0\x80", {R, R, R}},
        {"low surrogate", "\xED\xBF\xBF", {R, R, R}},
        {"just before the surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"no lead byte this large", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"lone continuation", "x\x80y", {'x', R, 'y'}},
        {"cut sequence before ASCII", "\xE2\x82z", {R, R, 'z'}},
        {"cut sequence at the end", "a\xE2\x82", {'a', R, R}},
        {"0xFF", "\xFF", {R}},
        {"NUL is a character", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, StepsOverWholeCharactersBothWays)
{
    const std::size_t starts[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
        EXPECT_EQ(text::NextCharBoundary(kMixed, starts[i]), starts[i + 1]) << i;
        EXPECT_EQ(text::PrevCharBoundary(kMixed, starts[i + 1]), starts[i]) << i;
    }
    EXPECT_EQ(text::NextCharBoundary(kMixed, kMixed.size()), kMixed.size());
    EXPECT_EQ(text::PrevCharBoundary(kMixed, 0), 0u);
    EXPECT_EQ(text::PrevCharBoundary(kMixed, 99), kMixed.size() - 1);  // from the end
}

TEST(Utf8Test, PositionInsideACharacterSnapsToItsStart)
{
    struct Case {
        std::size_t pos, expected;
    } cases[] = {{0, 0}, {2, 1}, {4, 3}, {5, 3}, {7, 6}, {9, 6}, {10, 10}, {99, kMixed.size()}};
    for (const Case& c : cases) EXPECT_EQ(text::CharBoundaryAtOrBefore(kMixed, c.pos), c.expected) << c.pos;
}

// Each byte that is no character is a character of its own: every byte is
// reachable by stepping, and stepping forward and back agree.
TEST(Utf8Test, StrayBytesAreCharactersOfTheirOwnBothWays)
{
    const std::string broken = "x\x82\xE2y\xC0\xAF\xED\xA0\x80\xF0\x9D\x84";
    std::vector<std::size_t> forward{0};
    while (forward.back() < broken.size()) forward.push_back(text::NextCharBoundary(broken, forward.back()));
    EXPECT_EQ(forward.size(), broken.size() + 1) << "every byte here is a character";
    for (std::size_t i = 1; i < forward.size(); ++i) {
        EXPECT_EQ(text::PrevCharBoundary(broken, forward[i]), forward[i - 1]) << i;
        EXPECT_EQ(text::CharBoundaryAtOrBefore(broken, forward[i - 1]), forward[i - 1]) << i;
    }
}

TEST(Utf8Test, CountsCharactersAndFindsWhereEachStarts)
{
    const std::string broken = "a\xFF\xC3\xA9\xE2\x82z";  // a, stray, é, two strays of a cut sequence, z
    EXPECT_EQ(text::CharCount(kMixed), 5u);
    EXPECT_EQ(text::CharCount(broken), 6u);
    EXPECT_EQ(text::CharCount(""), 0u);
    const std::size_t starts[] = {0, 1, 2, 4, 5, 6, 7};
    for (std::size_t i = 0; i < std::size(starts); ++i) EXPECT_EQ(text::ByteOfChar(broken, i), starts[i]) << i;
    EXPECT_EQ(text::ByteOfChar(broken, 99), broken.size());
}

// Each stray byte becomes U+FFFD, so the text is well-formed and has as many
// characters as before; well-formed text comes back as it was.
TEST(Utf8Test, WellFormedReplacesEachStrayByte)
{
    const std::string broken = "a\xFF\xC3\xA9\xE2\x82z\xED\xA0\x80";
    const std::string fixed = text::WellFormed(broken);
    EXPECT_EQ(fixed, "a\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(text::CharCount(fixed), text::CharCount(broken));
    for (std::size_t pos = 0; pos < fixed.size(); pos = text::NextCharBoundary(fixed, pos))
        EXPECT_GT(text::SequenceLength(fixed, pos), 0u) << pos;
    EXPECT_EQ(text::WellFormed(kMixed), kMixed);
}

TEST(Utf8Test, EncodesEachLengthAndRefusesSurrogatesAndTooLarge)
{
    EXPECT_EQ(text::EncodeUtf8('a'), "a");
    EXPECT_EQ(text::EncodeUtf8(0xE9), "\xC3\xA9");
    EXPECT_EQ(text::EncodeUtf8(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(text::EncodeUtf8(0x1D11E), "\xF0\x9D\x84\x9E");
    EXPECT_EQ(text::EncodeUtf8(0xD800), "");
    EXPECT_EQ(text::EncodeUtf8(0xDFFF), "");
    EXPECT_EQ(text::EncodeUtf8(0x110000), "");
    for (char32_t cp : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu})
        EXPECT_EQ(Decoded(text::EncodeUtf8(cp)), std::vector<char32_t>{cp});
}

TEST(Utf8Test, CopiesWholeCharactersThatFitAndEndsWithNul)
{
    const std::string ete = "\xC3\xA9t\xC3\xA9";  // "été"
    struct Case {
        std::string text;
        std::size_t room;
        std::string expected;
    } cases[] = {
        {ete, 1, ""},
        {ete, 2, ""},  // one byte of room: "é" does not fit, nor does half of it
        {ete, 3, "\xC3\xA9"},
        {ete, 4, "\xC3\xA9t"},
        {ete, 5, "\xC3\xA9t"},
        {ete, 6, ete},
        {ete, 60, ete},
        {"a\x80\x80", 3, "a\x80"},  // a stray byte is a character and is kept
        {"\xF0\x9D\x84\x9E", 4, ""},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::memset(buf, 'X', sizeof buf);
        EXPECT_EQ(text::CopyText(c.text, buf, c.room), c.expected.size()) << c.room;
        EXPECT_EQ(std::string(buf), c.expected) << c.room;
        EXPECT_EQ(buf[c.room], 'X') << "wrote past the room of " << c.room;
    }
    char untouched = 'X';
    EXPECT_EQ(text::CopyText(ete, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'X');
    EXPECT_EQ(text::CopyText(ete, nullptr, 8), 0u);
}

// Another program's words in one line of ours: no line break, no trailing
// space, and no more than the room, cut where a character starts.
TEST(Utf8Test, OneLineHasNoBreakAndFitsItsRoom)
{
    const std::string ete = "\xC3\xA9t\xC3\xA9";  // "été"
    const struct {
        std::string text;
        std::size_t most;
        std::string expected;
    } cases[] = {
        {"Socket name too long\n", 100, "Socket name too long"},
        {"two\nlines\r\n", 100, "two lines"},
        {"a\n\n \n", 100, "a"},
        {"", 100, ""},
        {ete + "\n", 6, ete},
        {ete, 4, "\xC3\xA9t"},
        {ete, 2, "\xC3\xA9"},
        {ete, 1, ""},
        {std::string(4 << 20, 'a') + "\n", 200, std::string(200, 'a')},
    };
    for (const auto& c : cases) EXPECT_EQ(text::OneLine(c.text, c.most), c.expected) << c.text.substr(0, 20);
    EXPECT_EQ(text::OneLine("no bound\n"), "no bound");
}

TEST(Utf8Test, Latin1BothWaysKeepsWhatLatin1HoldsAndMarksTheRest)
{
    const struct {
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},                             // "Grüße"
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},  // the top of Latin-1
        {"\xE2\x82\xAC", "?"},             // "€" is past Latin-1
        {"a\x80"
         "b",
         "a?b"},  // a stray byte is no character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
        if (c.latin1.find('?') == std::string::npos) {
            EXPECT_EQ(text::Latin1ToUtf8(c.latin1), c.utf8) << c.utf8;
        }
    }
}

TEST(AsciiCaseTest, FoldsAsciiLettersOnly)
{
    struct Case {
        std::string a, b;
        int order;
    } cases[] = {
        {"Liberation Sans", "liberation SANS", 0},
        {"abc", "ABD", -1},
        {"B", "a", 1},
        {"_", "a", -1},               // letters fold to lower case, so '_' stays before them
        {"ab", "AB ", -1},            // a prefix orders first
        {"\xC3\xA9", "\xC3\x89", 1},  // "é" and "É" differ: only ASCII letters fold
        {"\x80", "a", 1},             // bytes compare unsigned
        {"[", "{", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::CompareNoCase(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(text::CompareNoCase(c.b, c.a), -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(text::EqualsNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
    EXPECT_EQ(text::LowerAscii("MS Sans Serif \xC3\x89"), "ms sans serif \xC3\x89");
    EXPECT_EQ(text::AsciiUpper('z'), 'Z');
    EXPECT_EQ(text::AsciiUpper('{'), '{');
    EXPECT_EQ(text::AsciiLower('@'), '@');
}

}  // namespace

// Whole characters: Unicode's own break tests, and the clusters a caret must
// step over in the scripts and emoji users type.
#include "platform/text/grapheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace {

// Walks from the start and collects each position reached, with both 0 and the text's size in the
// list. The walk ends only if each step moves forward. An empty text gives just {0}.
std::vector<std::size_t> ForwardBoundaries(const std::string& s)
{
    std::vector<std::size_t> out{0};
    for (std::size_t p = 0; p < s.size();) out.push_back(p = text::NextClusterBoundary(s, p));
    return out;
}

// The same walk from the end. Each position goes in at the front, so the list comes out ascending
// and can be compared with the same expected list as the forward walk.
std::vector<std::size_t> BackwardBoundaries(const std::string& s)
{
    std::vector<std::size_t> out{s.size()};
    for (std::size_t p = s.size(); p > 0;) out.insert(out.begin(), p = text::PrevClusterBoundary(s, p));
    return out;
}

// Each code point's start, whether a boundary or not, checked one by one.
void ExpectBoundaries(const std::string& s, const std::vector<std::size_t>& expected)
{
    EXPECT_EQ(ForwardBoundaries(s), expected);
    EXPECT_EQ(BackwardBoundaries(s), expected);
    // The end of the text is checked as well. NextCharBoundary stays there once it is reached, so
    // the last step adds one to leave the loop.
    for (std::size_t p = 0; p <= s.size(); p = p < s.size() ? text::NextCharBoundary(s, p) : p + 1) {
        const bool boundary = std::find(expected.begin(), expected.end(), p) != expected.end();
        EXPECT_EQ(text::IsClusterBoundary(s, p), boundary) << "at byte " << p;
        if (!boundary) {  // from inside a cluster: its ends
            auto next = std::upper_bound(expected.begin(), expected.end(), p);
            EXPECT_EQ(text::NextClusterBoundary(s, p), *next) << "at byte " << p;
            EXPECT_EQ(text::PrevClusterBoundary(s, p), *(next - 1)) << "at byte " << p;
        }
    }
}

// GraphemeBreakTest.txt: "÷ 0020 × 0308 ÷ 0020 ÷ # ...", ÷ a boundary, × none.
TEST(GraphemeClusters, FollowUnicodesBreakTests)
{
    std::ifstream file(MQ_GRAPHEME_BREAK_TEST);
    // Without the data file the loop would check nothing and pass, so its absence is a failure.
    ASSERT_TRUE(file) << "no " << MQ_GRAPHEME_BREAK_TEST << " (Debian's unicode-data)";
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        // Drops the explanation after '#'. On a line without one, find returns npos and the whole
        // line stays.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream words(line);
        std::string word, s;
        std::vector<std::size_t> expected;
        bool encodable = true;
        while (words >> word) {
            // A boundary is recorded as the bytes collected so far. "÷ 0020 × 0308 ÷ 0020 ÷" gives
            // 0, 3 and 4: the space is one byte, U+0308 two.
            if (word == "\xC3\xB7") expected.push_back(s.size());  // ÷
            else if (word != "\xC3\x97") {                         // × joins; anything else is a code point
                const std::string cp = text::EncodeUtf8(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
                encodable = encodable && !cp.empty();  // a lone surrogate cannot stand in UTF-8
                s += cp;
            }
        }
        // The whole line is skipped, since leaving out just the one code point would test a
        // different sequence from the one the file describes.
        if (!encodable) continue;
        SCOPED_TRACE("line " + std::to_string(lineNo) + ": " + line);
        ExpectBoundaries(s, expected);
    }
}

TEST(GraphemeClusters, KeepWhatUsersSeeAsOneCharacterTogether)
{
    struct Case {
        const char* name;
        std::vector<std::string> clusters;
    };
    // Each case lists its clusters in order, and their concatenation is the text. The flags case
    // has five regional indicators, which pair up from the start and leave the last alone; a
    // backward step from the end must find the same pairs.
    const Case cases[] = {
        {"plain Latin", {"a", "b", " ", "c"}},
        {"a combining accent stays with its letter", {"e\u0301", "x", "a\u0308\u0301"}},
        {"CR LF is one", {"a", "\r\n", "b"}},
        {"an emoji modifier stays with its emoji", {"x", "\U0001F44D\U0001F3FD"}},
        {"a ZWJ family is one", {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "!"}},
        {"a flag is a pair of regional indicators", {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7", "\U0001F1EE"}},
        {"an emoji and its presentation selector", {"\u2764\uFE0F", "a"}},
        {"Hangul syllables and jamo", {"\uD55C", "\uAE00", "\u1112\u1161\u11AB"}},
        {"Devanagari: a virama joins consonants, matras stay", {"\u0928", "\u092E", "\u0938\u094D\u0924\u0947"}},
        {"Devanagari: a conjunct with a nukta and its vowel sign", {"\u0915\u093C\u094D\u0937\u093F", "\u0915"}},
        {"Bengali conjunct", {"\u0995\u09CD\u09B7\u09BE", "\u0995"}},
        {"a virama before a space joins nothing", {"\u0915\u094D", " ", "\u0924"}},
        {"Thai with its vowel sign", {"\u0E01\u0E33", "\u0E02"}},
        {"Arabic with its marks", {"\u0628\u064E", "\u062A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string s;
        std::vector<std::size_t> expected{0};
        for (const std::string& cluster : c.clusters) expected.push_back((s += cluster).size());
        ExpectBoundaries(s, expected);
    }
}

TEST(GraphemeClusters, BytesThatAreNoCharacterAreEachACluster)
{
    // The literal is split because a hex escape takes as many hex digits as follow it, and "b" is
    // one.
    const std::string s = "a\xFF\xC3"
                          "b\xCC\x81";  // a, a stray byte, a cut-off lead byte, b with an accent
    // The two bad bytes take one position each, 1 and 2; b and its two-byte accent run from 3 to
    // 6.
    ExpectBoundaries(s, {0, 1, 2, 3, 6});
}

}  // namespace

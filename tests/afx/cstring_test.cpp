/*
 * Checks the text type CString through its public calls, mostly with tables of inputs and expected
 * results run in a loop. Indices and lengths count bytes of UTF-8, while searching, trimming and
 * replacing must not match a part of a multi-byte character. Null pointers, negative numbers and
 * indices beyond the end have defined results throughout. Several tests pass a text to its own
 * method, which works only if the argument is read before the text it lies in is changed. The last
 * tests cover the GetBuffer and ReleaseBuffer pair, and formatting that leaves an empty text when
 * it refuses.
 */
#include "platform/afx/cstring.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "é" and "€" in UTF-8: a two-byte and a three-byte character.
constexpr const char* kE = "\xC3\xA9";
constexpr const char* kEuro = "\xE2\x82\xAC";

// Returns a copy, so the result of a temporary such as `ab + "cd"` can still be compared after the
// temporary is gone.
std::string Str(const CString& s) { return std::string(s.View()); }

// ---- construction -------------------------------------------------------------

TEST(CStringConstruction, CountsBytesAndGivesEmptyForNothing)
{
    EXPECT_EQ(CString().GetLength(), 0);
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString(static_cast<LPCTSTR>(nullptr)).GetLength(), 0);
    EXPECT_EQ(CString(kEuro).GetLength(), 3);
    // The explicit count is what keeps the null and the b; a length found by searching for the
    // terminator would be 1.
    EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);  // embedded null kept
    EXPECT_EQ(CString("abc", -1).GetLength(), 0);
    // The count is ignored for a null pointer, so no bytes are read through it.
    EXPECT_EQ(CString(nullptr, 5).GetLength(), 0);
    EXPECT_EQ(Str(CString('x', 3)), "xxx");
    EXPECT_EQ(Str(CString('x')), "x");
    EXPECT_TRUE(CString('x', 0).IsEmpty());
    EXPECT_TRUE(CString('x', -4).IsEmpty());
    // The pointer of an empty text must be a real empty string: EXPECT_STREQ tells a null pointer
    // from "".
    EXPECT_STREQ(static_cast<LPCTSTR>(CString()), "");
}

TEST(CStringConstruction, CopiesAreIndependent)
{
    CString a("one");
    CString b = a;
    // Each of the two is changed after the copy, so storage shared between them would show up in
    // the other's text.
    b.SetAt(0, 'O');
    a += "!";
    EXPECT_EQ(Str(a), "one!");
    EXPECT_EQ(Str(b), "One");
    CString moved = std::move(b);
    EXPECT_EQ(Str(moved), "One");
    // The source lies in the buffer being replaced: from "one!" it points at "ne!". Freeing or
    // overwriting that buffer before the copy is done would spoil the result.
    a = static_cast<LPCTSTR>(a) + 1;  // assignment from a pointer into itself
    EXPECT_EQ(Str(a), "ne!");
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CStringCharacters, OutOfRangeIsDefined)
{
    CString s("ab");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s[1], 'b');
    // Both int and std::size_t work as an index, and both give a null character outside the text.
    EXPECT_EQ(s[std::size_t{1}], 'b');
    EXPECT_EQ(s.GetAt(2), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    EXPECT_EQ(s[-7], '\0');
    EXPECT_EQ(s[std::size_t{99}], '\0');
    // Index 2 is the length of "ab". Writing there neither extends the text nor touches its
    // terminator; the write is dropped, as is the one at -1.
    s.SetAt(2, 'z');
    s.SetAt(-1, 'z');
    EXPECT_EQ(Str(s), "ab");
}

// ---- search ---------------------------------------------------------------------

struct FindCharCase {
    const char* text;
    char ch;
    // Read by the Find test alone; the ReverseFind table fills it with 0 and does not use it.
    int start;
    // A byte index into the text, or -1 when nothing is found.
    int expected;
};

TEST(CStringFind, CharacterFromStart)
{
    // Byte offsets: a at 0, é at 1 and 2, the first bar at 3, € at 4 to 6, the second bar at 7. A
    // search for the bar from 4 therefore gives 7.
    const std::string accented = std::string("a") + kE + "|" + kEuro + "|";
    const FindCharCase cases[] = {
        {"a|b|", '|', 0, 1},
        {"a|b|", '|', 1, 1},
        {"a|b|", '|', 2, 3},
        {"a|b|", '|', 3, 3},
        {"a|b|", '|', 4, -1},  // at the length
        {"a|b|", '|', 9, -1},  // beyond it
        {"a|b|", '|', -5, 1},  // a negative start counts as 0
        {"a|b|", 'x', 0, -1},
        {"", '|', 0, -1},
        {"", '|', -1, -1},
        {"RGB(1,2,3)", ',', 3, 5},
        {"RGB(1,2,3)", ')', 8, 9},
        {accented.c_str(), '|', 0, 3},
        {accented.c_str(), '|', 4, 7},
        {accented.c_str(), '\xC3', 0, 1},   // a lead byte starts a character
        {accented.c_str(), '\xA9', 0, -1},  // a continuation byte inside one never does
        {accented.c_str(), '\x82', 0, -1},
        {"\xC3\xA9\xA9", '\xA9', 0, 2},  // a stray one is a character of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.ch, c.start), c.expected) << c.text << " '" << c.ch << "' from " << c.start;
    // Without a start the search begins at 0.
    EXPECT_EQ(CString("x|y").Find('|'), 1);
}

struct FindTextCase {
    const char* text;
    const char* sub;
    int start;
    int expected;
};

TEST(CStringFind, TextIsCaseSensitive)
{
    // An empty text is found at the start itself as long as that is not beyond the length: in
    // "abc" start 3 gives 3 and start 4 gives -1. A start of 1 in "RGB RGB" skips the match at 0
    // and finds the one at 4.
    const FindTextCase cases[] = {
        {"RGB(1,2,3)", "RGB", 0, 0},
        {"xxRGB", "RGB", 0, 2},
        {"rgb(1,2,3)", "RGB", 0, -1},
        {"RgB", "RGB", 0, -1},
        {"RG", "RGB", 0, -1},
        {"RGB RGB", "RGB", 1, 4},
        {"RGB", "RGB", 3, -1},
        {"RGB", "RGB", -2, 0},
        {"abc", "", 0, 0},
        {"abc", "", 3, 3},
        {"abc", "", 4, -1},
        {"", "", 0, 0},
        {"", "a", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected) << c.text << " / " << c.sub << " from " << c.start;
    // Null differs from an empty text here: "" would be found at 0, null is not found at all.
    EXPECT_EQ(CString("abc").Find(static_cast<LPCTSTR>(nullptr)), -1);
    // The tail of a multi-byte character is no match for a text either.
    EXPECT_EQ(CString(kEuro).Find("\x82\xAC"), -1);
    // The whole character does match, at the byte where it begins.
    EXPECT_EQ(CString(std::string("a") + kEuro).Find(kEuro), 1);
}

TEST(CStringFind, ReverseFindGivesTheLast)
{
    // Byte offsets: é at 0 and 1, the slash at 2, é again at 3 and 4. The last lead byte is
    // therefore at 3.
    const std::string accented = std::string(kE) + "/" + kE;
    const FindCharCase cases[] = {
        {"/usr/lib/x.gif", '/', 0, 8},
        {"x.gif", '/', 0, -1},
        {"/", '/', 0, 0},
        {"", '/', 0, -1},
        {accented.c_str(), '/', 0, 2},
        {accented.c_str(), '\xC3', 0, 3},
        {accented.c_str(), '\xA9', 0, -1},
        {"\xA9\xC3\xA9", '\xA9', 0, 0},  // a stray continuation byte is found, the one inside "é" is not
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.text).ReverseFind(c.ch), c.expected) << c.text;
}

// ---- pieces ---------------------------------------------------------------------

struct PieceCase {
    const char* text;
    int first;
    int count;
    const char* expected;
};

TEST(CStringPieces, MidClampsEveryIndex)
{
    // A negative first is raised to 0 before the count applies, so it takes nothing off the count:
    // -3 with 2 gives "ab", not an empty text. With INT_MAX a plain first + count would overflow,
    // so the count has to be held against what is left of the text.
    const PieceCase cases[] = {
        {"abcdef", 1, 3, "bcd"},
        {"abcdef", 0, 6, "abcdef"},
        {"abcdef", 4, 10, "ef"},       // cut at the end
        {"abcdef", 4, INT_MAX, "ef"},  // no overflow of first + count
        {"abcdef", -3, 2, "ab"},       // negative first counts as 0
        {"abcdef", 2, -1, ""},         // negative count counts as 0
        {"abcdef", 2, 0, ""},
        {"abcdef", 6, 1, ""},
        {"abcdef", 7, 1, ""},  // beyond the end
        {"abcdef", INT_MIN, INT_MAX, "abcdef"},
        {"", 0, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(CString(c.text).Mid(c.first, c.count)), c.expected) << c.text << " " << c.first << "," << c.count;
    // Without a count the piece runs to the end.
    EXPECT_EQ(Str(CString("abcdef").Mid(2)), "cdef");
    EXPECT_EQ(Str(CString("abcdef").Mid(-1)), "abcdef");
    EXPECT_EQ(Str(CString("abcdef").Mid(9)), "");
}

struct EndPieceCase {
    const char* text;
    // One count serves both ends, since Left and Right clamp alike: below 0 gives nothing, above
    // the length gives the whole text.
    int count;
    const char* left;
    const char* right;
};

TEST(CStringPieces, LeftAndRight)
{
    const EndPieceCase cases[] = {
        {"abcdef", 2, "ab", "ef"},
        {"abcdef", 0, "", ""},
        {"abcdef", -1, "", ""},
        {"abcdef", 6, "abcdef", "abcdef"},
        {"abcdef", 100, "abcdef", "abcdef"},
        {"", 3, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(CString(c.text).Left(c.count)), c.left) << c.text << " " << c.count;
        EXPECT_EQ(Str(CString(c.text).Right(c.count)), c.right) << c.text << " " << c.count;
    }
}

// ---- comparison and concatenation -------------------------------------------------

int Sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    // Expected signs, not exact return values; the results go through Sign before they are
    // compared.
    int exact;
    int noCase;
};

TEST(CStringCompare, ExactAndWithoutCase)
{
    // "_" is 0x5F, between "A" (0x41) and "a" (0x61). It therefore sorts after "A" exactly, but
    // before it once "A" is folded to "a". "\x80" is 128 unsigned and sorts after "a", where a
    // signed char would put it before.
    const CompareCase cases[] = {
        {"abc", "abc", 0, 0},   {"abc", "ABC", 1, 0},
        {"ABC", "abd", -1, -1}, {"ab", "abc", -1, -1},
        {"abc", "ab", 1, 1},    {"", "", 0, 0},
        {"", "a", -1, -1},      {"\xC3\xA9", "\xC3\x89", 1, 1},  // only ASCII letters fold
        {"\x80", "a", 1, 1},                                     // bytes compare unsigned
        {"_", "A", 1, -1},                                       // folds to lower case: "_" sorts before "a"
    };
    for (const auto& c : cases) {
        const CString a(c.a);
        EXPECT_EQ(Sign(a.Compare(c.b)), c.exact) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(a.CompareNoCase(c.b)), c.noCase) << c.a << " vs " << c.b;
        // The operators must agree with Compare for the same pair, with a plain pointer on either
        // side as well as with two CStrings.
        EXPECT_EQ(a == CString(c.b), c.exact == 0);
        EXPECT_EQ(a == c.b, c.exact == 0);
        EXPECT_EQ(c.b == a, c.exact == 0);
        EXPECT_EQ(a != c.b, c.exact != 0);
        EXPECT_EQ(a < CString(c.b), c.exact < 0);
        EXPECT_EQ(c.b > a, c.exact < 0);
    }
    // Null compares as an empty text: less than "a", equal to an empty CString.
    EXPECT_EQ(CString("a").Compare(nullptr), 1);
    EXPECT_EQ(CString().Compare(nullptr), 0);
    // Equality covers the full length, so the bytes after an embedded null count: 3 bytes against
    // 1.
    EXPECT_NE(CString("a\0b", 3), CString("a"));
}

TEST(CStringConcat, EveryPairing)
{
    const CString ab("ab");
    EXPECT_EQ(Str(ab + CString("cd")), "abcd");
    EXPECT_EQ(Str(ab + "cd"), "abcd");
    EXPECT_EQ(Str("cd" + ab), "cdab");
    EXPECT_EQ(Str(ab + 'c'), "abc");
    EXPECT_EQ(Str('c' + ab), "cab");
    EXPECT_EQ(Str(ab + static_cast<LPCTSTR>(nullptr)), "ab");
    CString s("x");
    // The appended text is the one that grows, so its bytes must survive the growth: "x" becomes
    // "xx". With the y and the z, and null adding nothing, the end is "xxyz".
    s += s;
    s += 'y';
    s += "z";
    s += static_cast<LPCTSTR>(nullptr);
    EXPECT_EQ(Str(s), "xxyz");
    // None of the additions above may change its operand.
    EXPECT_EQ(Str(ab), "ab");
}

// ---- changes in place ---------------------------------------------------------

TEST(CStringChange, CaseTouchesOnlyAsciiLetters)
{
    // The two bytes of é lie outside ASCII and must come through both conversions as they are, as
    // must the digit and the dash.
    const std::string mixed = std::string("aB1-") + kE + "z";
    CString upper(mixed.c_str());
    upper.MakeUpper();
    EXPECT_EQ(Str(upper), std::string("AB1-") + kE + "Z");
    CString lower(mixed.c_str());
    lower.MakeLower();
    EXPECT_EQ(Str(lower), std::string("ab1-") + kE + "z");
}

struct TrimCase {
    const char* text;
    // The result of TrimLeft alone; `right` is that of TrimRight alone. Each call must leave the
    // other end untouched.
    const char* left;
    const char* right;
};

TEST(CStringChange, TrimWhiteSpace)
{
    const TrimCase cases[] = {
        {"  a b  ", "a b  ", "  a b"},
        {"\t\r\n\v\f x", "x", "\t\r\n\v\f x"},
        {"x \t\r\n\v\f", "x \t\r\n\v\f", "x"},
        {"   ", "", ""},
        {"", "", ""},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space is no ASCII space
    };
    for (const auto& c : cases) {
        // Trimming works in place, so each side gets a copy of its own.
        CString l(c.text), r(c.text);
        l.TrimLeft();
        r.TrimRight();
        EXPECT_EQ(Str(l), c.left) << '"' << c.text << '"';
        EXPECT_EQ(Str(r), c.right) << '"' << c.text << '"';
    }
}

// Trimming one character or any of a set takes whole characters only: a
// byte of a multi-byte character never matches, and a set may hold one.
TEST(CStringChange, TrimACharacterOrASet)
{
    struct Case {
        const char* text;
        // Zero and unused in the rows of `bySet`, just as `set` is null in those of `byCharacter`.
        char ch;          // for TrimLeft(ch) and TrimRight(ch)
        const char* set;  // for TrimLeft(set) and TrimRight(set)
        const char* left;
        const char* right;
    };
    const char* const e = "\xC3\xA9";  // é, two bytes
    const std::string ee = std::string(e) + "a" + e;
    const Case byCharacter[] = {
        {"xxaxx", 'x', nullptr, "axx", "xxa"},
        {"xxxx", 'x', nullptr, "", ""},
        {"axa", 'x', nullptr, "axa", "axa"},
        {" x ", 'x', nullptr, " x ", " x "},                    // not white space
        {ee.c_str(), '\xA9', nullptr, ee.c_str(), ee.c_str()},  // never half of é
    };
    for (const Case& c : byCharacter) {
        CString l(c.text), r(c.text);
        l.TrimLeft(c.ch);
        r.TrimRight(c.ch);
        EXPECT_EQ(Str(l), c.left) << c.text << " / " << c.ch;
        EXPECT_EQ(Str(r), c.right) << c.text << " / " << c.ch;
    }
    // With é as the set, the left trim of é, e, é stops at the plain e and gives `eFirst`; the
    // right trim gives `eThenE`. The plain e is not in the set although it looks similar.
    const std::string eAndE = std::string(e) + "e" + e;
    const std::string eThenE = std::string(e) + "e";
    const std::string eFirst = std::string("e") + e;
    // A set is trimmed in whatever order its characters occur: "-+-" goes from the left and "-+"
    // from the right, while the + between a and b stays because trimming stops at the first
    // character outside the set. An empty or null set trims nothing.
    const Case bySet[] = {
        {"-+-a+b-+", 0, "+-", "a+b-+", "-+-a+b"},
        {eAndE.c_str(), 0, e, eFirst.c_str(), eThenE.c_str()},            // é as one character of the set
        {eThenE.c_str(), 0, "\xA9\xC3", eThenE.c_str(), eThenE.c_str()},  // its bytes apart: no character
        {"abc", 0, "", "abc", "abc"},
        {"abc", 0, nullptr, "abc", "abc"},
        {"", 0, "abc", "", ""},
    };
    for (const Case& c : bySet) {
        CString l(c.text), r(c.text);
        l.TrimLeft(c.set);
        r.TrimRight(c.set);
        EXPECT_EQ(Str(l), c.left) << c.text << " / " << (c.set ? c.set : "(null)");
        EXPECT_EQ(Str(r), c.right) << c.text << " / " << (c.set ? c.set : "(null)");
    }
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    // The number of replacements made, which Replace returns.
    int count;
    const char* expected;
};

TEST(CStringChange, ReplaceTexts)
{
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times. An empty search text
    // counts as not found, as it would otherwise match at every position.
    const ReplaceCase cases[] = {
        {"a-b-c", "-", "+", 2, "a+b+c"}, {"a-b-c", "-", "", 2, "abc"},
        {"aaa", "a", "aa", 3, "aaaaaa"},  // the new text is not searched again
        {"aaaa", "aa", "b", 2, "bb"},    {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},      {"abc", "abc", "", 1, ""},
        {"", "a", "b", 0, ""},
    };
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(Str(s), c.expected) << c.text;
    }
    CString s("ab");
    // A null search text replaces nothing, while a null new text deletes what is found, as an
    // empty one does.
    EXPECT_EQ(s.Replace(nullptr, "x"), 0);
    EXPECT_EQ(s.Replace("a", nullptr), 1);
    EXPECT_EQ(Str(s), "b");
    CString self("xy");
    // The y gives way to the text as it was before the call, "xy", so the result is "xxy".
    EXPECT_EQ(self.Replace("y", self), 1);  // the new text may be this very text
    EXPECT_EQ(Str(self), "xxy");
}

TEST(CStringChange, InsertClampsTheIndexAndReturnsTheNewLength)
{
    struct Case {
        const char* text;
        int index;
        const char* inserted;
        const char* expected;
    } cases[] = {
        {"ac", 1, "b", "abc"},    {"bc", 0, "a", "abc"}, {"ab", 2, "c", "abc"},
        {"bc", -3, "a", "abc"},                                                     // before the start: at the start
        {"ab", 99, "cd", "abcd"},                                                   // beyond the end: appended
        {"", 0, "xyz", "xyz"},    {"ab", 1, "", "ab"},   {"ab", 1, nullptr, "ab"},  // a null text inserts nothing
    };
    for (const auto& c : cases) {
        CString s(c.text);
        // Insert returns the length after the call, also when nothing was inserted.
        EXPECT_EQ(s.Insert(c.index, c.inserted), static_cast<int>(std::strlen(c.expected)))
            << c.text << " at " << c.index;
        EXPECT_EQ(Str(s), c.expected) << c.text << " at " << c.index;
    }
    CString ch("ac");
    EXPECT_EQ(ch.Insert(1, 'b'), 3);
    EXPECT_EQ(Str(ch), "abc");
    // The single-character form clamps alike: -1 puts < in front, and 10 is beyond the 4 bytes
    // then present, so > is appended.
    EXPECT_EQ(ch.Insert(-1, '<'), 4);
    EXPECT_EQ(ch.Insert(10, '>'), 5);
    EXPECT_EQ(Str(ch), "<abc>");
    CString self("xy");
    // The inserted bytes are those from before the call: x, then "xy", then y. Shifting the tail
    // first without a copy would disturb the source.
    EXPECT_EQ(self.Insert(1, self), 4);  // the inserted text may be this very text
    EXPECT_EQ(Str(self), "xxyy");
}

TEST(CStringChange, DeleteRemovesUpToTheEndAndReturnsTheNewLength)
{
    struct Case {
        const char* text;
        int index;
        int count;
        const char* expected;
    } cases[] = {
        {"abc", 1, 1, "ac"},  {"abc", 0, 2, "c"},   {"abc", 1, 99, "a"},  // past the end: up to the end
        {"abc", -2, 1, "bc"},                                             // before the start: from the start
        {"abc", 3, 1, "abc"},                                             // at the end: nothing
        {"abc", 9, 1, "abc"}, {"abc", 1, 0, "abc"}, {"abc", 1, -4, "abc"}, {"", 0, 1, ""},
    };
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Delete(c.index, c.count), static_cast<int>(std::strlen(c.expected)))
            << c.text << " " << c.index << "," << c.count;
        EXPECT_EQ(Str(s), c.expected) << c.text << " " << c.index << "," << c.count;
    }
    CString one("abc");
    EXPECT_EQ(one.Delete(0), 2);  // one byte by default
    EXPECT_EQ(Str(one), "bc");
}

TEST(CStringChange, ReplaceCharacters)
{
    CString s("a/b/c");
    EXPECT_EQ(s.Replace('/', '\\'), 2);
    EXPECT_EQ(Str(s), "a\\b\\c");
    EXPECT_EQ(s.Replace('q', 'r'), 0);
    CString accented((std::string(kE) + kE).c_str());
    // 0xA9 is the second byte of each é; replacing it would leave broken UTF-8.
    EXPECT_EQ(accented.Replace('\xA9', 'x'), 0);  // never half a character
    EXPECT_EQ(Str(accented), std::string(kE) + kE);
}

// ---- buffer access --------------------------------------------------------------

TEST(CStringBuffer, FillFromAPlatformCall)
{
    CString s;
    // The length is unknown to the text while a caller writes through the pointer. ReleaseBuffer
    // without an argument finds it again from the null that strcpy wrote.
    std::strcpy(s.GetBuffer(32), "filled");
    s.ReleaseBuffer();
    EXPECT_EQ(Str(s), "filled");
    EXPECT_EQ(s.GetLength(), 6);

    CString kept("keep me");
    kept.GetBuffer(100);
    kept.ReleaseBuffer();  // nothing written: the text ends where it did
    EXPECT_EQ(Str(kept), "keep me");

    CString cut("abcdef");
    // Asking for less room than the text holds does not shorten it; the cut comes from the length
    // given to ReleaseBuffer.
    cut.GetBuffer(0);
    cut.ReleaseBuffer(3);
    EXPECT_EQ(Str(cut), "abc");

    CString clamped("abc");
    // The fifth byte overwrites the place of the terminator. The length 1000 is then limited to
    // the 4 bytes asked for, and the text must be terminated there again.
    std::memset(clamped.GetBuffer(4), 'z', 5);  // room for 4 bytes and the null
    clamped.ReleaseBuffer(1000);
    EXPECT_EQ(Str(clamped), "zzzz");

    CString unterminated("ab");
    // A negative size still gives access to the two bytes present. Both are overwritten and the
    // null after them is left alone, so -1, which like the default looks for the null, gives a
    // length of 2.
    std::memset(unterminated.GetBuffer(-5), 'q', 2);
    unterminated.ReleaseBuffer(-1);
    EXPECT_EQ(Str(unterminated), "qq");
}

// ---- formatting -----------------------------------------------------------------

// The engine itself is tested with the text layer; here, what the text type
// adds: a CString as an argument, itself included, and an empty text on a
// refusal.
TEST(CStringFormat, TakesCStringsAndEmptiesOnARefusal)
{
    CString self("ab");
    // The text is both the target and two of the arguments, so the output has to be complete
    // before the old text is replaced.
    EXPECT_TRUE(self.Format("%s-%s-%d", self, self, self.GetLength()));
    EXPECT_EQ(Str(self), "ab-ab-2");
    const CString framework("afx");
    // The precision applies to a CString as to a plain string: "%.2s" takes "af" from "afx".
    EXPECT_TRUE(self.Format("%s %.2s|", framework, framework));
    EXPECT_EQ(Str(self), "afx af|");

    struct Refusal {
        const char* why;
        // A function instead of data, because the refused calls differ in the number and types of
        // their arguments. The lambdas capture nothing, so they convert to this pointer.
        BOOL (*run)(CString& s, const CString& text);
    };
    const Refusal refusals[] = {
        {"%d with a CString", [](CString& s, const CString& t) { return s.Format("%d", t); }},
        {"%s with an int", [](CString& s, const CString&) { return s.Format("%s", 5); }},
        {"too few arguments", [](CString& s, const CString& t) { return s.Format("%s %s", t); }},
        {"null format", [](CString& s, const CString&) { return s.Format(nullptr); }},
    };
    const CString text("t");
    for (const auto& r : refusals) {
        // Starts with a text, so that finding it empty shows the refusal cleared it.
        CString refused("previous");
        EXPECT_FALSE(r.run(refused, text)) << r.why;
        EXPECT_TRUE(refused.IsEmpty()) << r.why << ": " << Str(refused);
    }
}

// FormatV serves a variadic function of the caller's: what it formats, and
// the one conversion it refuses, %n, which would write through an argument.
BOOL FormatThrough(CString& s, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is kept in a variable because va_end has to run before the function returns.
    const BOOL ok = s.FormatV(format, args);
    va_end(args);
    return ok;
}

TEST(CStringFormat, FormatVFormatsAVaListAndRefusesPercentN)
{
    CString s("previous");
    // "%5.1f" pads 12.5 to five places, which gives the space after the bracket; 255 in
    // hexadecimal is ff.
    EXPECT_TRUE(FormatThrough(s, "%s=%d (%5.1f%%) %x", "width", 42, 12.5, 255u));
    EXPECT_EQ(Str(s), "width=42 ( 12.5%) ff");
    // With the brackets the output is 502 bytes, so the buffer must grow with the result instead
    // of cutting it.
    const std::string longer(500, 'y');
    EXPECT_TRUE(FormatThrough(s, "<%s>", longer.c_str()));
    EXPECT_EQ(Str(s), "<" + longer + ">");
    int written = 0;
    struct Refusal {
        const char* why;
        const char* format;
    };
    for (const Refusal& r : {Refusal{"%n", "ab%n"}, Refusal{"%n with flags", "%-5ln"}, Refusal{"no format", nullptr}}) {
        // Set again each time, since the refusal before it left the text empty.
        s = "previous";
        EXPECT_FALSE(FormatThrough(s, r.format, &written)) << r.why;
        EXPECT_TRUE(s.IsEmpty()) << r.why;
    }
    // The address of `written` was passed to every refused format; still 0, it shows that nothing
    // was stored through it.
    EXPECT_EQ(written, 0);
    // The two per cent signs must be taken as a pair. A check that looked at the second one alone
    // would see %n and refuse a harmless format.
    EXPECT_TRUE(FormatThrough(s, "100%%n"));  // a literal per cent sign before an n
    EXPECT_EQ(Str(s), "100%n");
}

}  // namespace

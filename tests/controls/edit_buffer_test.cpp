// The edit's text model on its own: moves, deletes and the limit by whole
// UTF-8 characters and grapheme clusters.
#include "platform/user/controls/edit_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using user::controls::EditBuffer;
using Move = EditBuffer::Move;

// "a", "é" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes), "b"
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                           "b";

// The characters of kMixed start at bytes 0, 1, 3, 6 and 10, and the text ends at 11. Each
// expected caret is one of these offsets, and the repeated 11 and 0 check that a move at either
// end stays put.
TEST(EditBufferTest, CaretMovesNeverSplitACharacter)
{
    EditBuffer b;
    b.setText(kMixed);
    std::size_t expected[] = {1, 3, 6, 10, 11, 11};
    for (std::size_t want : expected) {
        b.move(Move::CharForward, false);
        EXPECT_EQ(b.caret(), want);
    }
    for (std::size_t want : {10u, 6u, 3u, 1u, 0u, 0u}) {
        b.move(Move::CharBack, false);
        EXPECT_EQ(b.caret(), want);
    }
}

// The caret at 6 stands just after the euro sign, so deleteBack removes bytes 3 to 6 and leaves
// the caret at 3. The clef then follows the caret, and deleteForward takes all four of its bytes.
TEST(EditBufferTest, DeletesRemoveWholeCharacters)
{
    EditBuffer b;
    b.setText(kMixed);
    b.select(6, 6);
    EXPECT_TRUE(b.deleteBack().changed);  // the euro sign
    // The literal is split before "b" because a hex escape takes in every hex digit after it:
    // \x9Eb would be read as one escape.
    EXPECT_EQ(b.text(),
              "a\xC3\xA9\xF0\x9D\x84\x9E"
              "b");
    EXPECT_EQ(b.caret(), 3u);
    EXPECT_TRUE(b.deleteForward().changed);  // the clef
    EXPECT_EQ(b.text(),
              "a\xC3\xA9"
              "b");
    // With nothing before the caret, or nothing after it, a delete reports no change.
    b.move(Move::Start, false);
    EXPECT_FALSE(b.deleteBack().changed);
    b.move(Move::End, false);
    EXPECT_FALSE(b.deleteForward().changed);
}

TEST(EditBufferTest, SelectionEndsInsideCharactersMoveToTheirStarts)
{
    EditBuffer b;
    b.setText(kMixed);
    // Byte 2 lies inside the accented letter (1 to 3) and byte 8 inside the clef (6 to 10), so the
    // ends move back to 1 and 6.
    b.select(2, 8);
    EXPECT_EQ(b.selectionStart(), 1u);
    EXPECT_EQ(b.selectionEnd(), 6u);
    EXPECT_EQ(b.selectedText(), "\xC3\xA9\xE2\x82\xAC");
    // A position past the end is cut to the length, here 11. The anchor keeps the first argument
    // even though it lies after the second.
    b.select(500, 0);
    EXPECT_EQ(b.anchor(), kMixed.size());
}

// The words start at 0, 5 and 9 and the text ends at 14. A forward move passes the rest of the
// word and the blanks after it, a tab included, so it lands on the next word's start; a backward
// move lands on the start of a word too.
TEST(EditBufferTest, WordMovesSkipWordsThenBlanks)
{
    EditBuffer b;
    b.setText("one  two\tthree");
    std::size_t forward[] = {5, 9, 14, 14};
    for (std::size_t want : forward) {
        b.move(Move::WordForward, false);
        EXPECT_EQ(b.caret(), want);
    }
    for (std::size_t want : {9u, 5u, 0u, 0u}) {
        b.move(Move::WordBack, false);
        EXPECT_EQ(b.caret(), want);
    }
}

TEST(EditBufferTest, ShiftExtendsAndAPlainArrowCollapsesToTheSide)
{
    EditBuffer b;
    b.setText("abcdef");
    b.select(1, 1);
    b.move(Move::CharForward, true);
    b.move(Move::CharForward, true);
    EXPECT_EQ(b.selectedText(), "bc");
    // The selection is 1 to 3 with the caret at 3. A plain arrow only drops the selection and goes
    // to its left side, 1, instead of stepping on from the caret to 2.
    b.move(Move::CharBack, false);
    EXPECT_FALSE(b.hasSelection());
    EXPECT_EQ(b.caret(), 1u);
    b.move(Move::End, true);
    EXPECT_EQ(b.selectedText(), "bcdef");
    b.move(Move::CharForward, false);
    EXPECT_EQ(b.caret(), 6u);
}

// Runs of blanks count as runs of their own: the two blanks at 10 to 12 are found from 11. A
// position at the end of the text, 15, gives the last run, and 5 gives the whole word around the
// two-byte letter.
TEST(EditBufferTest, WordAtFindsTheRunUnderThePosition)
{
    EditBuffer b;
    b.setText("say h\xC3\xA9llo  now");
    struct Case {
        std::size_t pos, start, end;
    } cases[] = {{0, 0, 3}, {2, 0, 3}, {3, 3, 4}, {5, 4, 10}, {11, 10, 12}, {15, 12, 15}};
    for (const Case& c : cases) {
        auto [start, end] = b.wordAt(c.pos);
        EXPECT_EQ(start, c.start) << c.pos;
        EXPECT_EQ(end, c.end) << c.pos;
    }
}

// Arrows, Shift+arrows and Delete step over whole characters (grapheme
// clusters); Backspace takes one code point, as on the platform.
TEST(EditBufferTest, CaretSelectionAndDeleteStepOverWholeCharacters)
{
    struct Case {
        const char* name;
        std::vector<std::string> clusters;
    };
    const Case cases[] = {
        {"a combining accent", {"e\u0301", "x", "a\u0308\u0301"}},
        {"an emoji with a skin tone", {"x", "\U0001F44D\U0001F3FD"}},
        {"a ZWJ sequence and a flag", {"\U0001F469\u200D\U0001F4BB", "\U0001F1E9\U0001F1EA", "!"}},
        {"Devanagari with a conjunct", {"\u0928", "\u092E", "\u0938\u094D\u0924\u0947"}},
        {"Tamil and Hangul", {"\u0B95\u0BCD", "\u0BB7", "\u1112\u1161\u11AB"}},
        {"mixed directions: Latin and pointed Hebrew",
         {"a", "b", " ", "\u05E9\u05C1\u05B8", "\u05DC", "\u05D5\u05B9", "\u05DD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::vector<std::size_t> ends;
        // The append returns the whole text so far, so its size is where the cluster ends. The
        // first case gives 3, 4 and 9.
        for (const std::string& cluster : c.clusters) ends.push_back((text += cluster).size());
        EditBuffer b;
        b.setText(text);
        for (std::size_t end : ends) {
            b.move(Move::CharForward, false);
            EXPECT_EQ(b.caret(), end);
        }
        b.move(Move::End, false);
        // The caret is already at the last end, so the decrement in the condition makes the first
        // check the end before it. For ends 3, 4 and 9 the loop expects 4, then 3.
        for (std::size_t i = ends.size() - 1; i-- > 0;) {
            b.move(Move::CharBack, false);
            EXPECT_EQ(b.caret(), ends[i]);
        }
        b.move(Move::End, false);
        b.move(Move::CharBack, true);
        EXPECT_EQ(b.selectedText(), c.clusters.back()) << "Shift+Left at the end";
        b.move(Move::Start, false);
        b.move(Move::CharForward, true);
        EXPECT_EQ(b.selectedText(), c.clusters.front()) << "Shift+Right at the start";
        b.move(Move::Start, false);
        b.deleteForward();
        EXPECT_EQ(b.text(), text.substr(ends.front())) << "Delete at the start";
        // The delete above took the first cluster, so the text is set afresh for Backspace.
        b.setText(text);
        b.move(Move::End, false);
        b.deleteBack();
        // Walks back over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the last code
        // point. In the first case that is byte 7 of 9, so Backspace takes only the last accent
        // and leaves the letter with its other mark.
        std::size_t lastCodePoint = text.size() - 1;
        while ((static_cast<unsigned char>(text[lastCodePoint]) & 0xC0) == 0x80) --lastCodePoint;
        EXPECT_EQ(b.text(), text.substr(0, lastCodePoint)) << "Backspace at the end";
    }
}

// A blank with a combining mark on it is one character: words end around it,
// never inside it, moving by word or picking a word with a double-click.
TEST(EditBufferTest, WordsAreRunsOfWholeCharacters)
{
    // The bytes are a 0, b 1, blank with accent 2 to 5, c 5, d 6, blank 7, e with accent 8 to 11,
    // f 11. The accent after the blank must not count as the start of a word, or the first move
    // would stop at 3.
    EditBuffer b;
    const std::string text = "ab \u0301cd e\u0301f";  // a, b, space+accent, c, d, space, e+accent, f
    b.setText(text);
    b.move(Move::WordForward, false);
    EXPECT_EQ(b.caret(), 5u) << "past the blank with its accent";
    b.move(Move::End, false);
    b.move(Move::WordBack, false);
    EXPECT_EQ(b.caret(), 8u);
    const auto [start, end] = b.wordAt(9);  // inside "e" + accent
    EXPECT_EQ(text.substr(start, end - start), "e\u0301f");
    const auto [blankStart, blankEnd] = b.wordAt(3);  // inside the blank with its accent
    EXPECT_EQ(text.substr(blankStart, blankEnd - blankStart), " \u0301");
}

// The limit counts bytes. "ab" leaves room for two, so the euro sign is refused whole; of the next
// insert "c" makes three bytes and the two-byte letter would make five.
TEST(EditBufferTest, LimitCutsAnInsertAtACharacterBoundary)
{
    EditBuffer b;
    b.setLimit(4);
    b.setText("ab");
    b.move(Move::End, false);
    EditBuffer::Edit edit = b.replaceSelection("\xE2\x82\xAC");  // 3 bytes where 2 are left
    EXPECT_TRUE(edit.truncated);
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(b.text(), "ab");
    edit = b.replaceSelection("c\xC3\xA9");  // "c" fits, "é" does not
    EXPECT_TRUE(edit.truncated);
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(b.text(), "abc");
    b.select(0, 3);
    edit = b.replaceSelection("wxyz");  // replacing the selection frees its room
    EXPECT_FALSE(edit.truncated);
    EXPECT_EQ(b.text(), "wxyz");
}

TEST(EditBufferTest, ZeroLimitMeansTheLargestAndSetTextIgnoresTheLimit)
{
    EditBuffer b;
    EXPECT_EQ(b.limit(), 30000u);
    b.setLimit(0);
    EXPECT_EQ(b.limit(), 0x7FFFFFFEu);
    b.setLimit(2);
    b.setText("longer than two");
    EXPECT_EQ(b.text(), "longer than two");
    EXPECT_EQ(b.caret(), 0u);
}

// The limit has to be lifted first, because 1048576 bytes are far beyond the default of 30000.
TEST(EditBufferTest, AMegabyteInsertIsKeptWhole)
{
    EditBuffer b;
    b.setLimit(0);
    std::string big(1 << 20, 'x');
    EditBuffer::Edit edit = b.replaceSelection(big);
    EXPECT_TRUE(edit.changed);
    EXPECT_FALSE(edit.truncated);
    EXPECT_EQ(b.text().size(), big.size());
    EXPECT_EQ(b.caret(), big.size());
}

}  // namespace

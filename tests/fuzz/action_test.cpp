// Replay lines: each action reads back as written, and a line that is not an
// action is refused rather than half read.
#include <gtest/gtest.h>

#include "fuzz/ui/action.h"
#include "fuzz/ui/invariants.h"
#include "fuzz/ui/random_actions.h"

namespace {

using uifuzz::Action;
using uifuzz::ActionKind;

// Compares the fields as well as the text, since a field lost in both directions would still give
// equal lines.
TEST(ReplayLine, EveryGeneratedActionReadsBackAsWritten)
{
    uifuzz::RandomActions random(42);
    for (int i = 0; i < 5000; ++i) {
        // The two flags run through all four combinations: both at 0, neither at 1, the first
        // alone at 3, the second alone at 5.
        const Action a = random.next(uifuzz::Scene{i % 3 == 0, i % 5 == 0});
        const std::string line = uifuzz::FormatAction(a);
        const auto back = uifuzz::ParseAction(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->kind, a.kind) << line;
        EXPECT_EQ(back->arg, a.arg) << line;
        EXPECT_EQ(back->text, a.text) << line;
        EXPECT_EQ(uifuzz::FormatAction(*back), line);
    }
}

TEST(ReplayLine, TypedTextTravelsAsHexadecimalSoAnyByteSurvives)
{
    Action a;
    a.kind = ActionKind::Type;
    // The length is given because the text holds a zero byte, where a plain C string would end.
    a.text = std::string("a \n\xFF\x00z", 6);
    EXPECT_EQ(uifuzz::FormatAction(a), "type 61200aff007a");
    EXPECT_EQ(uifuzz::ParseAction("type 61200aff007a")->text, a.text);
}

TEST(ReplayLine, WhatIsNotAnActionIsRefused)
{
    // In turn: nothing, an unknown word, a number too few, one too many, a non-number, trailing
    // characters, half a byte, non-hexadecimal digits, and two lines short of arguments.
    for (const char* line :
         {"", "jump 1", "key 13", "key 13 0 0", "key x 0", "key 13 0x", "type 6", "type zz", "wait", "click-row 1 2 3"})
        EXPECT_FALSE(uifuzz::ParseAction(line)) << line;
}

TEST(ReplayLine, TheSameSeedGivesTheSameActionsAndAnotherSeedOthers)
{
    uifuzz::RandomActions a(7), b(7), c(8);
    int differ = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string la = uifuzz::FormatAction(a.next({}));
        EXPECT_EQ(la, uifuzz::FormatAction(b.next({})));
        differ += la != uifuzz::FormatAction(c.next({}));
    }
    // Two seeds may give the same line by chance, so 50 equal ones of 200 are too many but a few
    // are allowed.
    EXPECT_GT(differ, 150);
}

TEST(PastePayload, EachKindHoldsWhatItIsFor)
{
    // The huge kind is 1 MiB even when asked with 1.
    EXPECT_EQ(uifuzz::PastePayload(uifuzz::kPasteHuge, 1).size(), std::size_t{1} << 20);
    EXPECT_NE(uifuzz::PastePayload(uifuzz::kPasteLines, 3).find('\n'), std::string::npos);
    // Checks both ways: a kind declared invalid must really hold bad UTF-8, and the others must
    // not.
    for (int kind = 0; kind < uifuzz::kPasteKinds; ++kind)
        EXPECT_EQ(uifuzz::IsValidUtf8(CString(uifuzz::PastePayload(kind, 20))), !uifuzz::PasteIsInvalid(kind)) << kind;
}

TEST(ValueRules, ColourTextIsRgbOfThreeChannelsInRange)
{
    for (const char* good : {"RGB(0,0,0)", "RGB(255,128,7)", "RGB(10,200,99)"})
        EXPECT_TRUE(uifuzz::IsColorText(CString(good))) << good;
    // Besides range and channel count, the spelling is strict: case, spaces, leading zeros and
    // text after the bracket all count.
    for (const char* bad : {"", "RGB(256,0,0)", "RGB(-1,0,0)", "RGB(1,2)", "RGB(1,2,3,4)", "rgb(1,2,3)", "RGB(1, 2,3)",
                            "RGB(01,2,3)", "RGB(1,2,3))", "RGB(1,2,3", "false"})
        EXPECT_FALSE(uifuzz::IsColorText(CString(bad))) << bad;
}

TEST(ValueRules, Utf8IsValidOnlyWithoutABadByte)
{
    for (const char* good : {"", "plain", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"})
        EXPECT_TRUE(uifuzz::IsValidUtf8(CString(good))) << good;
    // A lone continuation byte, a cut character, an overlong slash, a surrogate, a code point
    // above U+10FFFF, and a byte UTF-8 never uses.
    for (const char* bad : {"\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xFF"})
        EXPECT_FALSE(uifuzz::IsValidUtf8(CString(bad))) << bad;
}

}  // namespace

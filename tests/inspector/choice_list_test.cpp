/*
 * Checks how a string of choices is cut up: a bar ends a piece and doesn't separate two, so there
 * are as many pieces as bars.
 */
#include "inspector/choice_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

TEST(ChoiceList, SplitsAtEveryBar)
{
    const SplitCase cases[] = {
        {"true|false|", {"true", "false"}},
        {"CENTER|TOP|BOTTOM|", {"CENTER", "TOP", "BOTTOM"}},
        {"true|false", {"true"}},  // text after the last bar is no piece
        {"true", {}},
        {"", {}},
        {"|", {""}},
        {"a||b|", {"a", "", "b"}},  // two bars in a row: an empty piece
        {"||", {"", ""}},
        {" spaced | kept |", {" spaced ", " kept "}},
        {"\xC3\xA9t\xC3\xA9|\xE2\x82\xAC|", {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // Copied to std::string so that one comparison covers the number, order and exact bytes of
        // the pieces, spaces included.
        for (const CString& piece : SplitChoiceList(c.text)) got.emplace_back(piece.View());
        EXPECT_EQ(got, c.pieces) << '"' << c.text << '"';
    }
}

}  // namespace

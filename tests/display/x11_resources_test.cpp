// The desktop's scale as its X resources give it: the Xft.dpi line.
#include <gtest/gtest.h>

#include "platform/display/x11/x11_root.h"

namespace {

// Each case hands ScaleFromResources a whole resource text and checks the integer scale it
// returns. In these cases that is the dpi over 96, rounded, or 1 when no usable Xft.dpi value is
// found.
struct ResourceCase {
    const char* resources;
    int scale;
};

class ScaleFromResources : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ScaleFromResources, ReadsXftDpiAlone)
{
    EXPECT_EQ(display::x11::ScaleFromResources(GetParam().resources), GetParam().scale) << GetParam().resources;
}

// 144 / 96 is 1.5 and gives 2, so a half goes up. Blanks around the name and the value are
// accepted, but a trailing word, as in "192 dots", makes the value unusable.
INSTANTIATE_TEST_SUITE_P(
    Databases, ScaleFromResources,
    ::testing::Values(ResourceCase{"", 1}, ResourceCase{"Xft.dpi:\t192\n", 2},
                      ResourceCase{"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 2},
                      ResourceCase{"Xft.dpi: 288", 3}, ResourceCase{"  Xft.dpi  :  192.0  \r\n", 2},
                      ResourceCase{"Xft.dpi:\t96\n", 1}, ResourceCase{"Xft.dpix:\t192\n", 1},
                      ResourceCase{"*dpi:\t192\n", 1}, ResourceCase{"XTerm.dpi:\t192\n", 1},
                      ResourceCase{"Xft.dpi:\tlarge\n", 1}, ResourceCase{"Xft.dpi:\t192 dots\n", 1},
                      ResourceCase{"Xft.dpi\n", 1},
                      // a screen's own resources come after the shared ones, and win
                      ResourceCase{"Xft.dpi:\t96\nXft.dpi:\t192\n", 2},
                      ResourceCase{"Xft.dpi:\t192\nXft.dpi:\t96\n", 1}));

}  // namespace

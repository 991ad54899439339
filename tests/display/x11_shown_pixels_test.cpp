// What a present puts: only the rows and columns that differ from what the
// server was last sent, and what it lost, whatever the window system repainted.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display/x11/x11_pixel_format.h"
#include "platform/display/x11/x11_shown_pixels.h"

namespace {

using display::Surface;
using display::x11::PixelFormat;
using display::x11::ShownPixels;

constexpr int kWidth = 40, kHeight = 30;

// A 24-bit screen whose pixels are our own words.
const PixelFormat kOurs(24, 4, 4, false, {0xFF0000, 0xFF00, 0xFF});

void Fill(Surface& s, const RECT& r, std::uint32_t colour)
{
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) s.at(x, y) = colour;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct PresentCase {
    const char* what;
    std::vector<RECT> painted;  // filled with a new colour after the first present
    std::vector<RECT> lost;     // exposed after the first present
    std::vector<RECT> dirty;    // what the window system presents
    std::vector<RECT> put;      // what goes to the server
};

const RECT kAll{0, 0, kWidth, kHeight};

const PresentCase kCases[] = {
    {"a repaint that changed nothing puts nothing", {}, {}, {kAll}, {}},
    {"one changed pixel of a whole repaint goes alone", {RECT{7, 5, 8, 6}}, {}, {kAll}, {RECT{7, 5, 8, 6}}},
    // A list's selection moving: two rows change, the rows between do not.
    {"two changed bands go as two rectangles",
     {RECT{2, 3, 30, 6}, RECT{5, 20, 38, 24}},
     {},
     {kAll},
     {RECT{2, 3, 30, 6}, RECT{5, 20, 38, 24}}},
    {"a change outside what was presented waits for its own present",
     {RECT{0, 0, 4, 4}},
     {},
     {RECT{10, 10, 20, 20}},
     {}},
    {"what the server lost goes although it did not change", {}, {RECT{3, 4, 9, 7}}, {kAll}, {RECT{3, 4, 9, 7}}},
    {"a pixel both lost and changed goes once", {RECT{4, 4, 6, 6}}, {RECT{0, 0, 10, 10}}, {kAll}, {RECT{0, 0, 10, 10}}},
    {"a loss inside one already lost goes with it",
     {},
     {RECT{0, 0, 10, 10}, RECT{2, 2, 5, 5}},
     {},
     {RECT{0, 0, 10, 10}}},
    {"overlapping dirty rectangles put a changed pixel once",
     {RECT{10, 10, 12, 12}},
     {},
     {RECT{0, 0, 20, 20}, RECT{5, 5, 25, 25}},
     {RECT{10, 10, 12, 12}}},
    {"rectangles reaching past the surface are cut to it",
     {RECT{35, 25, 40, 30}},
     {RECT{38, 28, 60, 60}},
     {RECT{30, 20, 90, 90}},
     {RECT{38, 28, 40, 30}, RECT{35, 25, 40, 30}}},
};

class ShownPixelsPresent : public ::testing::TestWithParam<PresentCase> {};

TEST_P(ShownPixelsPresent, PutsOnlyWhatTheServerDoesNotShow)
{
    const PresentCase& c = GetParam();
    Surface s(kWidth, kHeight, 0xC0C0C0);
    Fill(s, RECT{0, 0, kWidth / 2, kHeight}, 0xFFFFFF);
    ShownPixels shown(kOurs);
    shown.resize(kWidth, kHeight);
    const std::vector<RECT> first = shown.changes(s, {});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(Same(first[0], kAll)) << "a new window is put whole";

    for (const RECT& r : c.painted) Fill(s, r, 0x000080);
    for (const RECT& r : c.lost) shown.lose(r);
    const std::vector<RECT> put = shown.changes(s, c.dirty);
    ASSERT_EQ(put.size(), c.put.size());
    for (std::size_t i = 0; i < put.size(); ++i)
        EXPECT_TRUE(Same(put[i], c.put[i]))
            << i << ": " << put[i].left << "," << put[i].top << " " << put[i].right << "," << put[i].bottom;
    EXPECT_TRUE(shown.changes(s, c.dirty).empty()) << "what was put is shown from then on";
}

INSTANTIATE_TEST_SUITE_P(Presents, ShownPixelsPresent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PresentCase>& i) { return std::to_string(i.index); });

// A changed surface size shows nothing of the old: all of it goes.
TEST(ShownPixels, AResizedSurfaceGoesWhole)
{
    ShownPixels shown(kOurs);
    shown.resize(kWidth, kHeight);
    Surface s(kWidth, kHeight, 0x123456);
    shown.changes(s, {kAll});
    s.resize(kWidth + 5, kHeight, 0x123456);
    const std::vector<RECT> put = shown.changes(s, {RECT{0, 0, 1, 1}});
    ASSERT_EQ(put.size(), 1u);
    EXPECT_TRUE(Same(put[0], RECT{0, 0, kWidth + 5, kHeight}));
}

// Pixels compare as the server shows them: on a 16-bit screen a colour that
// differs only in bits the screen drops looks alike and does not go, and
// the rows hold what the server was sent, in its format.
TEST(ShownPixels, ComparesAsTheServerShows)
{
    const PixelFormat rgb565(16, 2, 4, false, {0xF800, 0x07E0, 0x001F});
    ShownPixels shown(rgb565);
    Surface s(kWidth, kHeight, 0x000000);
    shown.changes(s, {});
    s.at(3, 4) = 0x000001;  // below the screen's least step of blue
    EXPECT_TRUE(shown.changes(s, {kAll}).empty());
    s.at(5, 6) = 0x0000FF;
    const std::vector<RECT> put = shown.changes(s, {kAll});
    ASSERT_EQ(put.size(), 1u);
    EXPECT_TRUE(Same(put[0], RECT{5, 6, 6, 7}));
    std::uint8_t sent[2];
    rgb565.convert(&s.at(5, 6), 1, sent);
    EXPECT_EQ(shown.row(6)[5 * 2], sent[0]);
    EXPECT_EQ(shown.row(6)[5 * 2 + 1], sent[1]);
}

// The rows live where the caller says (the shared segment the server reads):
// what is put is written there, and a new size asks for memory again.
TEST(ShownPixels, KeepsItsRowsWhereItIsTold)
{
    std::vector<std::uint8_t> memory;
    std::vector<std::size_t> asked;
    ShownPixels shown(kOurs, [&](std::size_t bytes) {
        asked.push_back(bytes);
        memory.assign(bytes, 0);
        return memory.data();
    });
    Surface s(kWidth, kHeight, 0x123456);
    shown.changes(s, {});
    ASSERT_EQ(asked, std::vector<std::size_t>{kWidth * kHeight * 4});
    EXPECT_EQ(std::memcmp(memory.data(), s.pixels.data(), memory.size()), 0);
    s.resize(kWidth + 5, kHeight, 0x654321);
    shown.changes(s, {});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (kWidth + 5) * kHeight * 4u);
    EXPECT_EQ(std::memcmp(memory.data(), s.pixels.data(), memory.size()), 0);
}

}  // namespace

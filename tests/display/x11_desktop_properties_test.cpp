// The root's and the window manager's properties as another client may
// write them: whatever the numbers, the work area lies on the screen and a
// frame leaves room for the window inside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/x11/x11_window_manager.h"

namespace {

// Two table-driven suites pass raw 32-bit property items to WorkAreaOf and ExtentsOf and compare
// the rectangle that comes back, edge by edge, with the one expected. Both use the same screen
// size, so the expected numbers depend on it. Items that cannot be used give a fixed answer: the
// whole screen for a work area, an all-zero rectangle for a frame.
constexpr SIZE kScreen{1024, 768};
const RECT kWhole{0, 0, 1024, 768};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct WorkAreaCase {
    // Becomes part of the test's name, so it must be unique within its suite.
    const char* name;
    // When empty, the first area counts, as in BelowAPanel.
    std::vector<std::uint32_t> currentDesktop;
    // Four items per desktop: left, top, width, height, whereas want holds edges.
    std::vector<std::uint32_t> areas;
    RECT want;
};

class WorkAreaOf : public ::testing::TestWithParam<WorkAreaCase> {};

TEST_P(WorkAreaOf, LiesOnTheScreen)
{
    const WorkAreaCase& c = GetParam();
    const RECT got = display::x11::WorkAreaOf(c.currentDesktop, c.areas, kScreen);
    EXPECT_TRUE(Same(got, c.want)) << got.left << "," << got.top << " " << got.right << "," << got.bottom;
}

// Desktop 1 starts at item 4, where 61 + 963 gives the right edge 1024. Desktop 0x3FFFFFFF would
// start at item 0xFFFFFFFC, and adding four wraps to 0 in 32 bits. An area partly off the screen
// is dropped, not clipped: 900 + 400 is 1300, past 1024.
INSTANTIATE_TEST_SUITE_P(
    Properties, WorkAreaOf,
    ::testing::Values(WorkAreaCase{"None", {}, {}, kWhole},
                      WorkAreaCase{"BelowAPanel", {}, {0, 24, 1024, 744}, RECT{0, 24, 1024, 768}},
                      WorkAreaCase{"SecondDesktop", {1}, {0, 0, 1024, 768, 61, 0, 963, 739}, RECT{61, 0, 1024, 739}},
                      WorkAreaCase{"DesktopPastTheList", {2}, {0, 0, 1024, 768, 61, 0, 963, 739}, kWhole},
                      WorkAreaCase{"LastDesktopNumber", {0xFFFFFFFF}, {0, 24, 1024, 744}, kWhole},
                      WorkAreaCase{"DesktopWhoseItemsWrap", {0x3FFFFFFF}, {0, 24, 1024, 744}, kWhole},
                      WorkAreaCase{"Empty", {}, {10, 10, 0, 400}, kWhole},
                      WorkAreaCase{"OffTheScreen", {}, {5000, 5000, 400, 400}, kWhole},
                      WorkAreaCase{"LargerThanTheScreen", {}, {0, 0, 65535, 65535}, kWhole},
                      WorkAreaCase{"PartlyOff", {}, {900, 0, 400, 768}, kWhole},
                      WorkAreaCase{"SumThatWraps", {}, {0xFFFFFF00, 0, 0x200, 768}, kWhole},
                      WorkAreaCase{"CutShort", {}, {0, 24, 1024}, kWhole}),
    [](const auto& p) { return std::string(p.param.name); });

struct ExtentsCase {
    const char* name;
    std::vector<std::uint32_t> extents;  // left, right, top, bottom
    RECT want;                           // left, top, right, bottom
};

class ExtentsOf : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ExtentsOf, LeaveRoomInsideTheFrame)
{
    const ExtentsCase& c = GetParam();
    const RECT got = display::x11::ExtentsOf(c.extents, kScreen);
    EXPECT_TRUE(Same(got, c.want)) << got.left << "," << got.top << " " << got.right << "," << got.bottom;
}

// 600 + 424 is exactly 1024, which leaves the window no column, so even an exact fit is dropped.
// 0xFFFFFFFF + 2 wraps to 1 in 32 bits and would pass for a narrow frame.
INSTANTIATE_TEST_SUITE_P(Properties, ExtentsOf,
                         ::testing::Values(ExtentsCase{"Framed", {1, 2, 22, 3}, RECT{1, 22, 2, 3}},
                                           ExtentsCase{"None", {0, 0, 0, 0}, RECT{}},
                                           ExtentsCase{"Huge", {30000, 30000, 30000, 30000}, RECT{}},
                                           ExtentsCase{"WiderThanTheScreen", {600, 424, 0, 0}, RECT{}},
                                           ExtentsCase{"TallerThanTheScreen", {0, 0, 700, 68}, RECT{}},
                                           ExtentsCase{"SumThatWraps", {0xFFFFFFFF, 2, 0, 0}, RECT{}},
                                           ExtentsCase{"CutShort", {1, 2}, RECT{}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

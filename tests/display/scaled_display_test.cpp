// A HiDPI screen: the scale the desktop asks for, and the logical pixels the
// window system sees of a display of device pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/display/scaled/desktop_scale.h"
#include "platform/display/scaled/scaled_display.h"

namespace {

using display::EventType;
using display::HeadlessDisplay;
using display::ScaledDisplay;

// Compares edge by edge, so a rectangle of the right size in the wrong place does not pass.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct DpiCase {
    double dpi;
    int scale;
};

class ScaleFromDpi : public ::testing::TestWithParam<DpiCase> {};

// The factor is dpi / 96 rounded to the nearest whole number, halves going up: 143.9 / 96 is just
// under 1.5 and gives 1, 144 / 96 is 1.5 and gives 2, 239 gives 2 and 240, at 2.5, gives 3.
TEST_P(ScaleFromDpi, RoundsToTheNearestWholeFactorFrom144Up)
{
    EXPECT_EQ(display::ScaleFromDpi(GetParam().dpi), GetParam().scale) << GetParam().dpi;
}

// Zero, a negative value and NaN fall back to 1, and a huge value is held at kLargestScale, so
// whatever a desktop reports ends as a usable factor.
INSTANTIATE_TEST_SUITE_P(Dpis, ScaleFromDpi,
                         ::testing::Values(DpiCase{0, 1}, DpiCase{-192, 1}, DpiCase{96, 1}, DpiCase{120, 1},
                                           DpiCase{143.9, 1}, DpiCase{144, 2}, DpiCase{192, 2}, DpiCase{239, 2},
                                           DpiCase{240, 3}, DpiCase{288, 3}, DpiCase{384, 4},
                                           DpiCase{1e9, display::kLargestScale}, DpiCase{std::nan(""), 1}));

// Two kinds of failure are told apart: no variable gives nullopt, while words that are no valid
// scale give 0, which a caller can report.
TEST(ScaleFromEnvironment, TakesAWholeNumberFromOneToTheLargest)
{
    EXPECT_EQ(display::ScaleFromEnvironment(nullptr), std::nullopt);
    EXPECT_EQ(display::ScaleFromEnvironment(""), std::nullopt);
    EXPECT_EQ(display::ScaleFromEnvironment("1"), 1);
    EXPECT_EQ(display::ScaleFromEnvironment("2"), 2);
    EXPECT_EQ(display::ScaleFromEnvironment(std::to_string(display::kLargestScale).c_str()), display::kLargestScale);
    // A sign, a fraction, trailing letters, a leading blank and a number too large for an int are
    // each refused whole; "2x" is not read as 2.
    for (const char* bad : {"0", "-2", "1.5", "2x", " 2", "two", "99999999999"})
        EXPECT_EQ(display::ScaleFromEnvironment(bad), 0) << bad;
}

TEST(WithScale, WrapsOnlyAboveOne)
{
    // The raw pointer is taken before the move and stays good, as moving a unique_ptr hands over
    // ownership without moving the display.
    auto plain = std::make_unique<HeadlessDisplay>();
    display::Display* raw = plain.get();
    EXPECT_EQ(display::WithScale(std::move(plain), 1).get(), raw);
    auto scaled = display::WithScale(std::make_unique<HeadlessDisplay>(), 2);
    EXPECT_NE(dynamic_cast<ScaledDisplay*>(scaled.get()), nullptr);
}

// Holds one display through both of its faces: `scaled` owns it and speaks logical pixels,
// `device` looks at the same object in device pixels and is valid as long as `scaled` lives.
class ScaledDisplayTest : public ::testing::Test {
protected:
    ScaledDisplayTest()
    {
        auto d = std::make_unique<HeadlessDisplay>(640, 480, 2);
        device = d.get();
        scaled = std::make_unique<ScaledDisplay>(std::move(d), 2);
    }
    // Takes a logical rectangle; the id it returns names the same window on `device`.
    display::WindowId shownWindow(RECT r)
    {
        display::WindowDesc desc;
        desc.rect = r;
        const display::WindowId id = scaled->createWindow(desc);
        scaled->showWindow(id, true);
        return id;
    }
    HeadlessDisplay* device = nullptr;
    std::unique_ptr<ScaledDisplay> scaled;
};

TEST_F(ScaledDisplayTest, TheScreenIsLogicalAndItsTaskBarAsTallAsAt96Dpi)
{
    EXPECT_EQ(device->screenSize().cx, 1280);
    EXPECT_EQ(scaled->screenSize().cx, 640);
    EXPECT_EQ(scaled->screenSize().cy, 480);
    // Compared with an unscaled display of the same logical size, so a task bar measured in device
    // pixels would show up as a different work area.
    EXPECT_TRUE(Same(scaled->workArea(), HeadlessDisplay(640, 480).workArea()));
    EXPECT_EQ(device->desktopScale(), 2);  // a desktop at 192 dpi
}

TEST_F(ScaledDisplayTest, AWindowsSurfaceIsTwiceAsLargeAndSaysSo)
{
    // 100 by 50 logical pixels, so every edge doubles and the surface becomes 200 by 100.
    const display::WindowId id = shownWindow(RECT{10, 20, 110, 70});
    EXPECT_TRUE(Same(device->windowRect(id), RECT{20, 40, 220, 140}));
    const display::Surface& s = scaled->surface(id);
    EXPECT_EQ(s.width, 200);
    EXPECT_EQ(s.height, 100);
    EXPECT_EQ(s.scale, 2);
    // A resize must make the surface anew at the same scale: 50 logical pixels wide gives 100, and
    // the negative left edge doubles like the others.
    scaled->setWindowRect(id, RECT{-5, 0, 45, 30});
    EXPECT_TRUE(Same(device->windowRect(id), RECT{-10, 0, 90, 60}));
    EXPECT_EQ(scaled->surface(id).width, 100);
    EXPECT_EQ(scaled->surface(id).scale, 2);
}

// An x coordinate on the device and the logical x it should be seen at.
struct PointCase {
    int device;
    int logical;
};

class ScaledInput : public ScaledDisplayTest, public ::testing::WithParamInterface<PointCase> {};

// Both device pixels of a logical pixel land on it, on either side of 0.
TEST_P(ScaledInput, DevicePointsMapToTheLogicalPixelUnderThem)
{
    const PointCase c = GetParam();
    shownWindow(RECT{0, 0, 100, 100});
    // y is 7 in every case and so arrives as 3, the half rounded down.
    device->moveMouse(c.device, 7);
    device->pressButton();
    for (EventType type : {EventType::MouseMove, EventType::ButtonDown}) {
        auto e = scaled->pollEvent();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, type);
        EXPECT_EQ(e->x, c.logical);
        EXPECT_EQ(e->y, 3);
    }
    EXPECT_EQ(scaled->cursorPos().x, c.logical);
}

// The division rounds down, not toward zero: -1 gives -1 and -3 gives -2. Rounding toward zero
// would put -1, 0 and 1 all on logical pixel 0, making it three device pixels wide.
INSTANTIATE_TEST_SUITE_P(Points, ScaledInput,
                         ::testing::Values(PointCase{0, 0}, PointCase{1, 0}, PointCase{2, 1}, PointCase{3, 1},
                                           PointCase{199, 99}, PointCase{-1, -1}, PointCase{-2, -1},
                                           PointCase{-3, -2}));

TEST_F(ScaledDisplayTest, ConfinementAndWarpsAreDevicePixelsOnTheScreen)
{
    const RECT logical{10, 20, 60, 40};
    scaled->clipCursor(&logical);
    ASSERT_NE(device->clipRect(), nullptr);
    EXPECT_TRUE(Same(*device->clipRect(), RECT{20, 40, 120, 80}));
    // Right and bottom edges lie outside the rectangle, so a clip ending at 120 by 80 holds the
    // pointer at 119, 79, which is 59, 39 in logical pixels.
    device->moveMouse(1000, 1000);  // held at the last device pixel inside
    EXPECT_EQ(device->cursorPos().x, 119);
    EXPECT_EQ(scaled->cursorPos().x, 59);
    EXPECT_EQ(scaled->cursorPos().y, 39);
    scaled->clipCursor(nullptr);
    EXPECT_EQ(device->clipRect(), nullptr);
    scaled->warpCursor(POINT{33, 44});
    EXPECT_EQ(device->cursorPos().x, 66);
    EXPECT_EQ(device->cursorPos().y, 88);
}

// A desktop with a panel and frames of odd device sizes.
class FramingDisplay : public HeadlessDisplay {
public:
    FramingDisplay() : HeadlessDisplay(640, 480, 2) {}
    RECT workArea() const override { return RECT{61, 0, 1280, 931}; }  // a 61-pixel panel left, 29 below
    bool decoratesWindows() const override { return true; }
    RECT frameInsets(display::WindowId) override { return RECT{3, 41, 3, 5}; }
};

// Each rounding goes the way that keeps windows clear. The work area rounds inward, 61 / 2 up to
// 31 and 931 / 2 down to 465, so no logical pixel lies partly under the panel; insets round
// outward, 41 / 2 up to 21, so the whole frame is counted.
TEST(ScaledDisplayFrames, TheWorkAreaShrinksToWholeLogicalPixelsAndFramesGrowToThem)
{
    ScaledDisplay scaled(std::make_unique<FramingDisplay>(), 2);
    EXPECT_TRUE(Same(scaled.workArea(), RECT{31, 0, 640, 465}));
    EXPECT_TRUE(Same(scaled.frameInsets(1), RECT{2, 21, 2, 3}));
    EXPECT_TRUE(scaled.decoratesWindows());
}

// A program's pointer picture is a picture like its icons: enlarged by whole pixels.
TEST_F(ScaledDisplayTest, CursorPicturesAreEnlargedByWholePixels)
{
    display::Surface arrow(3, 2);
    // Every pixel gets a value of its own, so one that is misplaced or blended with a neighbour
    // shows.
    for (int i = 0; i < 6; ++i) arrow.pixels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i);
    scaled->setCursorPicture(arrow, POINT{2, 1});
    const display::Surface* shown = device->cursorPicture();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width, 6);
    ASSERT_EQ(shown->height, 4);
    // Each source pixel fills a 2 by 2 block: device pixel 5, 3 comes from 2, 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(shown->at(x, y), arrow.at(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(device->cursorHotspot().x, 4);
    EXPECT_EQ(device->cursorHotspot().y, 2);
}

}  // namespace

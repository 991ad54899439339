// The Wayland display against a compositor of the tests' own that says
// absurd things: what the compositor says is data from outside, and the
// dialog must keep its size, its scale and its pixels whatever it is told.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/display/wayland/wayland_display.h"
#include "platform/display/wayland/wayland_scale.h"
#include "tests/display/test_compositor.h"

namespace {

using display::Display;
using display::Event;
using display::EventType;
using display::WindowDesc;
using display::WindowId;
using testing_compositor::SurfaceRecord;
using testing_compositor::TestCompositor;

constexpr RECT kDialogRect{100, 80, 420, 360};  // 320 x 280

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class WaylandDisplayTest : public ::testing::Test {
protected:
    // A new compositor (the display of any before is closed first).
    TestCompositor& start(int outputScale = 1)
    {
        display_.reset();
        compositor_.reset();
        compositor_ = std::make_unique<TestCompositor>(outputScale);
        return *compositor_;
    }

    void connect()
    {
        std::string whyNot;
        display_ = display::CreateWaylandDisplay(&whyNot);
        ASSERT_TRUE(display_) << whyNot;
    }

    Display& display() { return *display_; }

    // Runs the display's events until `done` holds, two seconds at most;
    // the events that came are kept.
    bool until(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            display_->waitEvent(20);
            while (std::optional<Event> e = display_->pollEvent()) events_.push_back(*e);
        }
        return done();
    }

    SurfaceRecord record(std::size_t index)
    {
        const std::vector<SurfaceRecord> all = compositor_->surfaces();
        return index < all.size() ? all[index] : SurfaceRecord{};
    }

    // A dialog shown and painted, its first buffer on the compositor.
    WindowId showDialog(const RECT& rect = kDialogRect)
    {
        WindowDesc desc;
        desc.rect = rect;
        desc.title = "Morrowquill";
        desc.dialog = true;
        const WindowId id = display_->createWindow(desc);
        display_->showWindow(id, true);
        paint(id, 0x00C0C0C0);
        EXPECT_TRUE(until([this] { return record(0).bufferWidth > 0; }));
        return id;
    }

    // A window of `owner`'s (a picker's dialog, or a pop-up), shown as the second surface.
    WindowId showOwned(WindowId owner, const RECT& rect, bool popup)
    {
        WindowDesc desc;
        desc.rect = rect;
        desc.owner = owner;
        desc.popup = popup;
        desc.dialog = !popup;
        const WindowId id = display_->createWindow(desc);
        display_->showWindow(id, true);
        paint(id, 0x00FFFFFF);
        EXPECT_TRUE(until([this] { return record(1).bufferWidth > 0; }));
        return id;
    }

    void paint(WindowId id, std::uint32_t colour)
    {
        display::Surface& s = display_->surface(id);
        std::fill(s.pixels.begin(), s.pixels.end(), colour);
        display_->present(id, {RECT{0, 0, s.width, s.height}});
    }

    // A present after everything the compositor said still reaches it, at the dialog's own size.
    void expectStillShown(WindowId id, int width, int height)
    {
        const int before = record(0).commits;
        paint(id, 0x00808080);
        EXPECT_TRUE(until([&] { return record(0).commits > before; }));
        const SurfaceRecord r = record(0);
        EXPECT_EQ(r.bufferWidth, width);
        EXPECT_EQ(r.bufferHeight, height);
    }

    std::unique_ptr<TestCompositor> compositor_;
    std::unique_ptr<Display> display_;
    std::vector<Event> events_;
};

TEST_F(WaylandDisplayTest, ADialogIsAToplevelOfItsOwnFixedSize)
{
    start();
    connect();
    showDialog();
    const SurfaceRecord r = record(0);
    EXPECT_EQ(r.role, "toplevel");
    EXPECT_EQ(r.title, "Morrowquill");
    EXPECT_EQ(r.appId, "morrowquill");
    EXPECT_EQ(r.bufferWidth, 320);
    EXPECT_EQ(r.bufferHeight, 280);
    EXPECT_EQ(r.minWidth, 320);
    EXPECT_EQ(r.maxWidth, 320);
    EXPECT_EQ(r.minHeight, 280);
    EXPECT_EQ(r.maxHeight, 280);
    EXPECT_FALSE(display().decoratesWindows());  // it offers no decorations: the window system draws the frame
}

TEST_F(WaylandDisplayTest, AnOwnedDialogIsAChildOfItsOwner)
{
    start();
    connect();
    showOwned(showDialog(), RECT{150, 120, 350, 260}, false);
    EXPECT_EQ(record(1).role, "toplevel");
    EXPECT_EQ(record(1).parent, 0);
    EXPECT_EQ(record(0).parent, -1);
}

// The compositor's pixels are the surface's, whatever it was shown in which
// buffer: each buffer is brought up to date from what changed since it was
// last filled.
std::vector<std::uint32_t> Opaque(const display::Surface& s)
{
    std::vector<std::uint32_t> out(s.pixels);
    for (std::uint32_t& p : out) p |= 0xFF000000u;
    return out;
}

// While the compositor has not drawn the last frame, presents wait, and go
// out as one commit that damages just what they changed.
TEST_F(WaylandDisplayTest, PresentsWaitForTheFrameAndDamageOnlyWhatChanged)
{
    start();
    connect();
    const WindowId id = showDialog();
    const int before = record(0).commits;
    compositor_->holdFrames(true);
    const RECT rects[] = {{10, 10, 30, 20}, {100, 50, 140, 60}, {200, 200, 210, 230}};
    for (const RECT& r : rects) {
        display::Surface& s = display().surface(id);
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) s.at(x, y) = 0x00112233;
        display().present(id, {r});
        display().waitEvent(20);
    }
    EXPECT_TRUE(until([&] { return record(0).commits == before + 1; }));
    EXPECT_EQ(record(0).damage.size(), 1u);  // the first, at once
    compositor_->holdFrames(false);
    ASSERT_TRUE(until([&] { return record(0).commits == before + 2; }));
    const std::vector<RECT> damage = record(0).damage;
    ASSERT_EQ(damage.size(), 2u);  // the other two, together
    EXPECT_TRUE(Same(damage[0], rects[1]));
    EXPECT_TRUE(Same(damage[1], rects[2]));
    EXPECT_EQ(record(0).pixels, Opaque(display().surface(id)));
}

TEST_F(WaylandDisplayTest, TwoBuffersStayWholeWhileTheCompositorHoldsThem)
{
    start();
    connect();
    const WindowId id = showDialog();
    compositor_->holdBuffers(true);
    const struct {
        RECT rect;
        std::uint32_t colour;
    } steps[] = {{{0, 0, 50, 50}, 0x00FF0000}, {{40, 40, 120, 90}, 0x0000FF00}, {{100, 10, 300, 30}, 0x000000FF}};
    int commits = record(0).commits;
    for (const auto& step : steps) {
        display::Surface& s = display().surface(id);
        for (LONG y = step.rect.top; y < step.rect.bottom; ++y)
            for (LONG x = step.rect.left; x < step.rect.right; ++x) s.at(x, y) = step.colour;
        display().present(id, {step.rect});
        if (record(0).buffers < 2) {
            ASSERT_TRUE(until([&] { return record(0).commits > commits; }));
            commits = record(0).commits;
            EXPECT_EQ(record(0).pixels, Opaque(display().surface(id)));
        }
    }
    // Both held: the last waits for one to come back.
    EXPECT_EQ(record(0).buffers, 2);
    EXPECT_FALSE(until([&] { return record(0).commits > commits; }));
    compositor_->holdBuffers(false);
    ASSERT_TRUE(until([&] { return record(0).commits > commits; }));
    EXPECT_EQ(record(0).buffers, 2);
    EXPECT_EQ(record(0).pixels, Opaque(display().surface(id)));
}

// Configures of no size, a negative one, or one far beyond the output: the
// dialog keeps its own size, and stays shown.
TEST_F(WaylandDisplayTest, AbsurdConfiguresKeepTheDialogsSize)
{
    const struct {
        int width, height;
    } cases[] = {{0, 0}, {-5, -5}, {1, 1}, {100000, 100000}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        start().setFirstConfigure(c.width, c.height);
        connect();
        const WindowId id = showDialog();
        compositor_->configure(0, c.width, c.height);
        expectStillShown(id, 320, 280);
    }
}

// An output's scale of 0, a negative one or one beyond 8: the desktop's scale
// stays a sane one, with one line to say so.
TEST_F(WaylandDisplayTest, AbsurdOutputScalesAreNotTaken)
{
    const std::int32_t cases[] = {0, -1, 9, 1000, INT32_MIN};
    for (const std::int32_t scale : cases) {
        SCOPED_TRACE(scale);
        start(scale);
        testing::internal::CaptureStderr();
        connect();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(display().desktopScale(), 1);
        EXPECT_NE(said.find("the compositor gives an output the scale " + std::to_string(scale)), std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(WaylandDisplayTest, AnOutputsScaleIsTheDesktopsUpToTheLargest)
{
    const struct {
        int output, desktop;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {8, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        start(c.output);
        connect();
        EXPECT_EQ(display().desktopScale(), c.desktop);
    }
}

// Told after the dialog shows: a scale of 0 or beyond, and a fractional one
// of 0 or beyond, change nothing the dialog shows.
TEST_F(WaylandDisplayTest, AbsurdScalesLaterLeaveTheDialogWorking)
{
    start();
    connect();
    const WindowId id = showDialog();
    testing::internal::CaptureStderr();
    compositor_->setOutputScale(0);
    compositor_->setOutputScale(100);
    compositor_->preferScale(0, 0);
    compositor_->preferScale(0, 0xFFFFFFFFu);
    expectStillShown(id, 320, 280);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(display().desktopScale(), 1);
    EXPECT_EQ(record(0).viewportWidth, 320);  // shown at its own size
    EXPECT_EQ(record(0).viewportHeight, 280);
    // One line for the output's first bad scale, one for the first bad fraction.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST_F(WaylandDisplayTest, AnOutputThatGoesAwayLeavesTheDialogWorking)
{
    start();
    connect();
    const WindowId id = showDialog();
    const SIZE before = display().screenSize();
    compositor_->removeOutput();
    expectStillShown(id, 320, 280);
    const SIZE after = display().screenSize();
    EXPECT_EQ(after.cx, before.cx);  // the last screen known
    EXPECT_EQ(after.cy, before.cy);
}

// At a whole scale the buffer holds device pixels, shown at the surface's
// logical size through the viewport.
TEST_F(WaylandDisplayTest, AScaledDialogIsShownAtItsLogicalSize)
{
    start();
    connect();
    display().useScale(2);
    const WindowId id = showDialog(RECT{200, 160, 840, 720});  // device pixels, as ScaledDisplay gives them
    expectStillShown(id, 640, 560);
    EXPECT_EQ(record(0).viewportWidth, 320);
    EXPECT_EQ(record(0).viewportHeight, 280);
}

// A pop-up is asked for at its place relative to its owner; where the
// compositor puts it elsewhere (even absurdly far), the window system hears a
// move to a place a screen can hold.
TEST_F(WaylandDisplayTest, APopupIsPlacedRelativeToItsOwnerAndMovesWhereTheCompositorSays)
{
    start();
    connect();
    const WindowId list = showOwned(showDialog(), RECT{150, 200, 250, 300}, true);
    EXPECT_EQ(record(1).role, "popup");
    EXPECT_EQ(record(1).anchorX, 50);   // 150 - 100
    EXPECT_EQ(record(1).anchorY, 120);  // 200 - 80
    const struct {
        int x, y;
        POINT screen;
    } cases[] = {
        {10, 20, {110, 100}},
        {INT32_MAX, INT32_MIN, {100 + wayland::kLargestCoordinate, 80 - wayland::kLargestCoordinate}},
    };
    for (const auto& c : cases) {
        events_.clear();
        compositor_->configurePopup(1, c.x, c.y, 100, 100);
        ASSERT_TRUE(until([this] {
            return std::any_of(events_.begin(), events_.end(),
                               [](const Event& e) { return e.type == EventType::Moved; });
        }));
        const Event moved =
            *std::find_if(events_.begin(), events_.end(), [](const Event& e) { return e.type == EventType::Moved; });
        EXPECT_EQ(moved.window, list);
        EXPECT_EQ(moved.x, c.screen.x);
        EXPECT_EQ(moved.y, c.screen.y);
    }
}

// Moved while shown, it is moved in place: the same pop-up, its grab kept.
TEST_F(WaylandDisplayTest, APopupMovedWhileShownStaysTheSamePopup)
{
    start();
    connect();
    const WindowId list = showOwned(showDialog(), RECT{150, 200, 250, 300}, true);
    display().setWindowRect(list, RECT{170, 240, 270, 330});
    paint(list, 0x00FFFFFF);
    ASSERT_TRUE(until([this] { return record(1).anchorY == 160; }));
    EXPECT_EQ(record(1).anchorX, 70);
    EXPECT_EQ(record(1).roles, 1);
    EXPECT_TRUE(until([this] { return record(1).bufferHeight == 90; }));
    EXPECT_TRUE(
        std::none_of(events_.begin(), events_.end(), [](const Event& e) { return e.type == EventType::Moved; }));
}

// A menu's submenu is taken down with it, before it: the compositor takes
// down only the topmost pop-up, and would end the connection otherwise.
TEST_F(WaylandDisplayTest, APopupHiddenTakesItsOwnPopupsDownFirst)
{
    start();
    connect();
    const WindowId menu = showOwned(showDialog(), RECT{150, 200, 250, 300}, true);
    WindowDesc desc;
    desc.rect = RECT{250, 220, 330, 280};
    desc.owner = menu;
    desc.popup = true;
    const WindowId submenu = display().createWindow(desc);
    display().showWindow(submenu, true);
    paint(submenu, 0x00FFFFFF);
    ASSERT_TRUE(until([this] { return record(2).bufferWidth > 0; }));
    display().showWindow(menu, false);
    display().waitEvent(50);
    display().showWindow(menu, true);  // the connection still serves: shown again, and drawn
    paint(menu, 0x00C0C0C0);
    EXPECT_TRUE(until([this] { return record(1).roles == 2 && record(1).bufferWidth == 100; }));
}

// The compositor ends the connection: one line, status 1, at once.
TEST_F(WaylandDisplayTest, ALostConnectionEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            start();
            connect();
            showDialog();
            compositor_->disconnectClients();
            display().waitEvent(1000);
            std::_Exit(0);  // not reached
        },
        testing::ExitedWithCode(1),
        testing::MatchesRegex(
            "[^\n]*: the connection to the Wayland compositor was lost \\(WAYLAND_DISPLAY=wayland-[0-9]+\\)\n"));
}

// A protocol error is the compositor's end of the connection too: its words
// in our one line, none of the library's own.
TEST_F(WaylandDisplayTest, AProtocolErrorEndsTheProgramInOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            start();
            connect();
            showDialog();
            compositor_->protocolError(0, "the test says so");
            display().waitEvent(1000);
            std::_Exit(0);  // not reached
        },
        testing::ExitedWithCode(1),
        testing::MatchesRegex("[^\n]*: the Wayland compositor ended the connection \\(protocol error 0 on "
                              "wl_surface: [^\n]*the test says so[^\n]*\n"));
}

TEST_F(WaylandDisplayTest, NoCompositorIsOneLine)
{
    setenv("WAYLAND_DISPLAY", "wayland-none-here", 1);
    setenv("XDG_RUNTIME_DIR", "/tmp", 1);
    std::string whyNot;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(display::CreateWaylandDisplay(&whyNot));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(whyNot, "cannot open the Wayland display \"wayland-none-here\": no such socket (/tmp/wayland-none-here)");
}

TEST(WaylandScale, ChecksWhatTheCompositorSays)
{
    EXPECT_EQ(wayland::OutputScale(0), std::nullopt);
    EXPECT_EQ(wayland::OutputScale(1), 1);
    EXPECT_EQ(wayland::OutputScale(8), 8);
    EXPECT_EQ(wayland::OutputScale(9), std::nullopt);
    EXPECT_EQ(wayland::FractionalScale(0), std::nullopt);
    EXPECT_EQ(wayland::FractionalScale(180), 1.5);
    EXPECT_EQ(wayland::FractionalScale(8 * 120 + 1), std::nullopt);
    const struct {
        wayland::Output output;
        std::optional<SIZE> size;
    } outputs[] = {
        {{nullptr, 1, 1, 1024, 768}, SIZE{1024, 768}}, {{nullptr, 1, 2, 1024, 768}, SIZE{512, 384}},
        {{nullptr, 1, 0, 1024, 768}, SIZE{1024, 768}},  // a bad scale counts as 1
        {{nullptr, 1, 1, 0, 0}, std::nullopt},         {{nullptr, 1, 1, -4, 768}, std::nullopt},
        {{nullptr, 1, 1, 100000, 768}, std::nullopt},
    };
    for (const auto& c : outputs) {
        const std::optional<SIZE> s = wayland::OutputSize(c.output);
        ASSERT_EQ(s.has_value(), c.size.has_value());
        if (s) {
            EXPECT_EQ(s->cx, c.size->cx);
            EXPECT_EQ(s->cy, c.size->cy);
        }
    }
    EXPECT_EQ(wayland::BufferScale(2, 640, 560), 2);
    EXPECT_EQ(wayland::BufferScale(2, 641, 560), 1);  // no whole surface size: unscaled
    EXPECT_EQ(wayland::BufferScale(1, 641, 560), 1);
}

}  // namespace

// The program on an X server whose desktop asks for a HiDPI scale through
// its X resources (Xft.dpi, set with xrdb), or through MORROWQUILL_SCALE: its
// window is that many times today's size, and its list is drawn to match,
// with and without a window manager;
// its divider drags in device pixels, with the pointer confined in them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/openbox.h"
#include "tests/e2e/program_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

constexpr int kLimitMs = 20000;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct ScaleCase {
    const char* name;
    const char* xftDpi;    // nullptr: no resource
    const char* envScale;  // nullptr: MORROWQUILL_SCALE unset
    int scale;
    bool windowManager = false;  // openbox frames the window
};

class ScaledProgram : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok() && desktop.ok()) << "Xvfb did not start";
        if (GetParam().windowManager) {
            windowManager = std::make_unique<e2e::Openbox>(server);
            ASSERT_TRUE(windowManager->ok()) << "openbox did not take the screen";
        }
    }

    // Starts the program, measures its window once the list is painted (the
    // pixel `grey(geometry)`, a name cell, turns grey), and closes it.
    std::optional<e2e::WindowGeometry>
    run(const char* envScale, const std::function<POINT(const e2e::WindowGeometry&)>& grey, e2e::Screenshot* shot)
    {
        std::vector<std::string> env{server.displayEnv(), e2e::ProgramDisplayEnv()};
        if (envScale) env.push_back(std::string("MORROWQUILL_SCALE=") + envScale);
        e2e::ChildProcess program({MQ_E2E_PROGRAM}, env);
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        if (!w) {
            ADD_FAILURE() << "no window titled Morrowquill appeared";
            return std::nullopt;
        }
        const auto g = desktop.geometry(*w);
        if (g) {
            const POINT p = grey(*g);
            const auto painted = desktop.grabUntil(
                [&](const e2e::Screenshot& s) {
                    return p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height && s.at(p.x, p.y) == kGrey;
                },
                kLimitMs);
            *shot = painted ? *painted : desktop.grab();
        }
        desktop.requestClose(*w);
        const std::optional<int> status = program.waitExit(kLimitMs);
        EXPECT_EQ(status, 0);
        return g;
    }

    void setDpi(const char* dpi)
    {
        const std::string path = std::string(MQ_E2E_OUT_DIR) + "/xresources." + std::to_string(getpid());
        std::ofstream(path) << "Xft.dpi: " << dpi << "\n";
        EXPECT_TRUE(e2e::RunAndRead({"xrdb", "-merge", path}, {server.displayEnv()}));
        unlink(path.c_str());
    }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
    std::unique_ptr<e2e::Openbox> windowManager;
};

TEST_P(ScaledProgram, TheWindowIsTodaysTimesTheScale)
{
    const ScaleCase c = GetParam();
    e2e::Screenshot todayShot, shot;
    constexpr int kRows = 8;
    const auto lastName = [](const e2e::DialogLayout& l) {
        return POINT{l.list.left + 8, l.list.top + (kRows - 1) * e2e::kRowHeight + 1};
    };
    const bool ownFrame = e2e::OwnFrame(c.windowManager);
    const auto today = run(
        nullptr, [&](const e2e::WindowGeometry& g) { return lastName(e2e::DialogLayoutOf(g, ownFrame)); }, &todayShot);
    ASSERT_TRUE(today);
    const e2e::DialogLayout layout = e2e::DialogLayoutOf(*today, ownFrame);
    // Today's screen point (x, y), where the scaled window shows it.
    const auto scaledPoint = [&](const e2e::WindowGeometry& g, POINT p) {
        return POINT{g.x + c.scale * (p.x - today->x), g.y + c.scale * (p.y - today->y)};
    };
    if (c.xftDpi) setDpi(c.xftDpi);
    const auto scaled = run(
        c.envScale, [&](const e2e::WindowGeometry& g) { return scaledPoint(g, lastName(layout)); }, &shot);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width, c.scale * today->width);
    EXPECT_EQ(scaled->height, c.scale * today->height);

    // The name and value cells of every row where today's are, scaled.
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        for (const auto& [x, colour] : {std::pair{layout.list.left + 8, kGrey}, {layout.list.right - 12, kWhite}}) {
            const POINT p{x, layout.list.top + row * e2e::kRowHeight + 1};  // above the texts
            ASSERT_EQ(todayShot.at(p.x, p.y), colour);
            const POINT q = scaledPoint(*scaled, p);
            EXPECT_EQ(shot.at(q.x, q.y), colour);
            EXPECT_EQ(shot.at(q.x + c.scale - 1, q.y + c.scale - 1), colour);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaledProgram,
                         ::testing::Values(ScaleCase{"XftDpi192", "192", nullptr, 2},
                                           ScaleCase{"XftDpi192UnderOpenbox", "192", nullptr, 2, true},
                                           ScaleCase{"XftDpi120", "120", nullptr, 1},
                                           ScaleCase{"EnvironmentOverXftDpi", "192", "1", 1},
                                           ScaleCase{"EnvironmentAlone", nullptr, "2", 2}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace {

// The divider's drag at scale 2 on the real screen: the pointer is confined
// to the list in device pixels, and the divider follows it pixel for pixel.
class ScaledProgramDrag : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok() && desktop.ok()) << "Xvfb did not start"; }

    // The screen point of today's point `p` on the window at `g` drawn twice as large.
    static POINT Scaled(const e2e::WindowGeometry& g, POINT p)
    {
        return POINT{g.x + 2 * (p.x - g.x), g.y + 2 * (p.y - g.y)};
    }

    // The first pixel right of the grey run that starts at `x` on line `y`: the divider's place.
    static int GreyRunEnd(const e2e::Screenshot& shot, int x, int y)
    {
        while (x + 1 < shot.width && shot.at(x + 1, y) == kGrey) ++x;
        return x + 1;
    }

    POINT pointer()
    {
        const auto said = e2e::RunAndRead({"xdotool", "getmouselocation", "--shell"}, {server.displayEnv()});
        POINT p{-1, -1};
        std::istringstream lines(said.value_or(""));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("X=", 0) == 0) p.x = std::stoi(line.substr(2));
            if (line.rfind("Y=", 0) == 0) p.y = std::stoi(line.substr(2));
        }
        return p;
    }

    template <class Done> std::optional<e2e::Screenshot> waitForScreen(Done done)
    {
        return desktop.grabUntil(done, kLimitMs);
    }

    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server.display(), args)); }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
};

TEST_F(ScaledProgramDrag, TheDividerFollowsThePointerInDevicePixelsAndThePointerStaysInTheList)
{
    e2e::ChildProcess program({MQ_E2E_PROGRAM}, {server.displayEnv(), e2e::ProgramDisplayEnv(), "MORROWQUILL_SCALE=2"});
    const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
    ASSERT_TRUE(w) << "no window titled Morrowquill appeared";
    const auto g = desktop.geometry(*w);
    ASSERT_TRUE(g);
    const e2e::DialogLayout layout = e2e::DialogLayoutOf(*g, e2e::OwnFrame(false));
    const POINT firstName = Scaled(*g, POINT{layout.list.left + 8, layout.list.top + 1});
    const auto painted =
        waitForScreen([&](const e2e::Screenshot& s) { return s.at(firstName.x, firstName.y) == kGrey; });
    ASSERT_TRUE(painted) << "the list was never painted";
    const int line = firstName.y + 1;  // the first row's top lines, above its text
    const int split = GreyRunEnd(*painted, firstName.x, line);
    const int y = Scaled(*g, POINT{0, layout.list.top + e2e::kRowHeight / 2}).y;

    // Thirty device pixels right: fifteen logical ones. The divider goes to
    // the pointer; its grey cells end at its edge, two logical pixels left of it.
    constexpr int kShift = 30, kEdge = 2 * 2;
    xdo({"mousemove", std::to_string(split), std::to_string(y), "mousedown", "1", "mousemove_relative", "--",
         std::to_string(kShift), "0", "mouseup", "1"});
    auto moved =
        waitForScreen([&](const e2e::Screenshot& s) { return GreyRunEnd(s, firstName.x, line) > split + kShift / 2; });
    ASSERT_TRUE(moved) << "the divider did not move";
    EXPECT_LE(GreyRunEnd(*moved, firstName.x, line), split + kShift);
    EXPECT_GE(GreyRunEnd(*moved, firstName.x, line), split + kShift - kEdge);

    // Far left: the pointer stops ten logical pixels inside the list's window
    // (whose edge lies a pixel or two outside its client area), in device pixels.
    const int from = split + kShift;
    xdo({"mousemove", std::to_string(from), std::to_string(y), "mousedown", "1", "mousemove_relative", "--", "-1000",
         "0"});
    POINT held{};
    for (int tries = 0; tries < kLimitMs / 10; ++tries) {
        held = pointer();
        if (held.x >= Scaled(*g, POINT{layout.list.left + 7, 0}).x) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(held.x, Scaled(*g, POINT{layout.list.left + 7, 0}).x) << "the pointer left the list";
    EXPECT_LE(held.x, Scaled(*g, POINT{layout.list.left + 10, 0}).x)
        << "the pointer was held short of the list's inset";
    EXPECT_EQ(held.y, y);
    xdo({"mouseup", "1"});
    moved = waitForScreen([&](const e2e::Screenshot& s) { return GreyRunEnd(s, firstName.x, line) < from - kShift; });
    ASSERT_TRUE(moved) << "the divider did not move left";
    // Released, the pointer is free again.
    xdo({"mousemove_relative", "--", "-100", "0"});
    EXPECT_LT(pointer().x, held.x - 50) << "the pointer is still confined";

    xdo({"mousemove", std::to_string(g->x + 5), std::to_string(g->y + 5), "key", "Escape"});
    EXPECT_EQ(program.waitExit(kLimitMs), 0);
}

}  // namespace

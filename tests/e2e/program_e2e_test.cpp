// The program on a virtual X server of each test's own, used as a person
// would: it must appear centred, show its list, and end with status 0 however
// it is closed, leaving no process behind. The desktop is one where dbus-x11
// is installed (or its stand-in on PATH, where it is not) and no session bus
// runs, so that any bus the program had launched would be left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/program_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

#ifndef MQ_E2E_PROGRAM
#error "MQ_E2E_PROGRAM names the program under test"
#endif
#ifndef MQ_E2E_DBUS_LAUNCH_DIR
#error "MQ_E2E_DBUS_LAUNCH_DIR names the folder of the stand-in dbus-launch"
#endif

namespace {

constexpr int kLimitMs = 20000;
constexpr std::uint32_t kGrey = 0xC0C0C0;   // the name cells: button face
constexpr std::uint32_t kWhite = 0xFFFFFF;  // the value cells: window
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

// The program's environment on the test's server: the display, the driver, no session bus.
std::vector<std::string> ProgramEnv(const std::string& displayEnv)
{
    const char* path = std::getenv("PATH");
    return {displayEnv, e2e::ProgramDisplayEnv(), "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
            std::string("PATH=") + MQ_E2E_DBUS_LAUNCH_DIR + ":" + (path ? path : "/usr/bin:/bin")};
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        ASSERT_TRUE(desktop.ok());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string folder = e2e::OutputFolder(MQ_E2E_OUT_DIR);
        errorsPath = folder + "/" + test->test_suite_name() + "." + test->name() + ".stderr";
        std::replace(errorsPath.begin() + folder.size() + 1, errorsPath.end(), '/', '_');
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        program = std::make_unique<e2e::ChildProcess>(std::vector<std::string>{MQ_E2E_PROGRAM},
                                                      ProgramEnv(server.displayEnv()),
                                                      std::vector<e2e::ChildProcess::FdMap>{{errors, STDERR_FILENO}});
        close(errors);
        ASSERT_TRUE(program->running());
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(w) << "no window titled Morrowquill appeared";
        window = *w;
        const auto g = desktop.geometry(window);
        ASSERT_TRUE(g);
        geometry = *g;
        layout = e2e::DialogLayoutOf(geometry, e2e::OwnFrame(false));
    }

    // The first frame comes a little after the window is mapped.
    void waitForPaintedList()
    {
        const int y = layout.list.top + 10;
        if (!desktop.grabUntil([&](const e2e::Screenshot& s) { return s.at(layout.list.right - 2, y) == kWhite; },
                               kLimitMs))
            ADD_FAILURE() << "the list was never painted";
    }

    // The first pixel right of the grey run that starts at `x` on line `y`: the divider's place.
    static int GreyRunEnd(const e2e::Screenshot& shot, int x, int y)
    {
        while (x + 1 < shot.width && shot.at(x + 1, y) == kGrey) ++x;
        return x + 1;
    }

    // Grabs the screen until `done` holds for it; when it never does, the screen after the wait.
    template <class Done> e2e::Screenshot waitForScreen(Done done)
    {
        const std::optional<e2e::Screenshot> s = desktop.grabUntil(done, kLimitMs);
        return s ? *s : desktop.grab();
    }

    void expectEndsCleanly()
    {
        const std::optional<int> status = program->waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*status, 0) << "the program said:\n" << programErrors();
        EXPECT_TRUE(program->groupGone()) << "a process of the program was left behind";
        EXPECT_FALSE(desktop.windowExists(window));
    }

    std::string programErrors() const
    {
        std::ifstream in(errorsPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server.display(), args)); }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
    std::string errorsPath;  // what the program writes to its standard error
    std::unique_ptr<e2e::ChildProcess> program;
    unsigned long window = 0;
    e2e::WindowGeometry geometry;
    e2e::DialogLayout layout{};
};

TEST_F(ProgramTest, AppearsCentredAndShowsGreyNamesLeftOfTheDividerAndWhiteValuesRightOfIt)
{
    // Bare X has no panels: the work area is the whole screen.
    EXPECT_LE(std::abs(geometry.x - (kScreenW - geometry.width) / 2), 1);
    EXPECT_LE(std::abs(geometry.y - (kScreenH - geometry.height) / 2), 1);
    waitForPaintedList();

    const std::string png = e2e::OutputFolder(MQ_E2E_OUT_DIR) + "/program_e2e_screen.png";
    const e2e::Screenshot shot = e2e::ImportScreenshot(server.display(), png);
    ASSERT_EQ(shot.width, kScreenW) << "import -window root failed";
    ASSERT_EQ(shot.height, kScreenH);

    // In the first row the name cell runs from the list's left edge to the
    // divider at half the row width, the value cell from there to the right.
    const RECT& list = layout.list;
    const int divider = list.left + (list.right - list.left) / 2;
    const int y = list.top + 10;
    constexpr int kSlack = 3;  // dialog units to pixels rounds; the divider line has a width
    EXPECT_EQ(shot.at(divider - kSlack - 1, y), kGrey);
    EXPECT_EQ(shot.at(divider + kSlack + 1, y), kWhite);
    EXPECT_EQ(shot.at(list.right - kSlack, y), kWhite);
    const int shown = GreyRunEnd(shot, divider - kSlack - 1, y);
    EXPECT_LE(std::abs(shown - divider), kSlack) << "the divider is at x " << shown << ", not " << divider;
    // Every row below the first looks alike at the divider.
    for (int row = 1; row * e2e::kRowHeight + 10 < list.bottom - list.top; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shot.at(divider - kSlack - 1, y + row * e2e::kRowHeight), kGrey);
        EXPECT_EQ(shot.at(list.right - kSlack, y + row * e2e::kRowHeight), kWhite);
    }
}

TEST_F(ProgramTest, ClickOnAChoiceRowOpensItsDropDownListOverTheValue)
{
    waitForPaintedList();
    constexpr int kRow = 2;  // "Visible": true|false
    const POINT name = layout.nameCell(kRow);
    const POINT arrow{layout.list.right - 8, name.y};  // where a drop-down list has its button
    ASSERT_EQ(desktop.grab().at(arrow.x, arrow.y), kWhite);
    xdo({"mousemove", std::to_string(name.x), std::to_string(name.y), "click", "1"});
    const e2e::Screenshot shot =
        waitForScreen([&](const e2e::Screenshot& s) { return s.at(arrow.x, arrow.y) != kWhite; });
    EXPECT_NE(shot.at(arrow.x, arrow.y), kWhite) << "no drop-down button at the clicked row";
    EXPECT_EQ(shot.at(arrow.x, arrow.y - e2e::kRowHeight), kWhite) << "the row above has none";
    EXPECT_EQ(shot.at(arrow.x, arrow.y + e2e::kRowHeight), kWhite) << "the row below has none";
}

// The pointer is confined while the divider is dragged; the server's pointer
// barriers hold a mouse's relative motion, so the drag moves relatively.
TEST_F(ProgramTest, DraggingTheDividerMovesItWhereTheButtonIsReleased)
{
    waitForPaintedList();
    const RECT& list = layout.list;
    const int divider = list.left + (list.right - list.left) / 2;
    const int y = list.top + 10;
    constexpr int kShift = 30;
    const int before = GreyRunEnd(desktop.grab(), divider - 8, y);
    xdo({"mousemove", std::to_string(divider), std::to_string(y), "mousedown", "1", "mousemove_relative", "--",
         std::to_string(kShift), "0", "mouseup", "1"});
    const e2e::Screenshot shot =
        waitForScreen([&](const e2e::Screenshot& s) { return GreyRunEnd(s, divider - 8, y) > before + kShift / 2; });
    const int after = GreyRunEnd(shot, divider - 8, y);
    EXPECT_LE(std::abs(after - (divider + kShift)), 3) << "the divider is at x " << after;
    EXPECT_EQ(shot.at(divider + kShift - 4, y + 5 * e2e::kRowHeight), kGrey) << "rows below moved alike";
}

enum class Ending { EscapeKey, CloseBox, CancelButton, OkButton };

class ProgramEndingTest : public ProgramTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramEndingTest, EndsWithStatusZeroAndLeavesNothingBehind)
{
    waitForPaintedList();
    const POINT target = e2e::Centre(GetParam() == Ending::OkButton ? layout.ok : layout.cancel);
    switch (GetParam()) {
    case Ending::EscapeKey:
        xdo({"mousemove", std::to_string(geometry.x + 5), std::to_string(geometry.y + 5), "key", "Escape"});
        break;
    case Ending::CloseBox: ASSERT_TRUE(desktop.requestClose(window)); break;
    case Ending::CancelButton:
    case Ending::OkButton: xdo({"mousemove", std::to_string(target.x), std::to_string(target.y), "click", "1"}); break;
    }
    expectEndsCleanly();
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& param)
{
    switch (param.param) {
    case Ending::EscapeKey: return "EscapeKey";
    case Ending::CloseBox: return "CloseBox";
    case Ending::CancelButton: return "CancelButton";
    case Ending::OkButton: return "OkButton";
    }
    return "Unknown";
}

// The desktop going away ends the program with one line about it, at once:
// not a hang, nor the end of some wait for an answer that cannot come.
TEST(ProgramWithoutItsDisplay, EndsWhenTheXServerGoes)
{
    e2e::XvfbServer server;
    ASSERT_TRUE(server.ok());
    int errors[2];
    ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
    e2e::ChildProcess program(std::vector<std::string>{MQ_E2E_PROGRAM}, ProgramEnv(server.displayEnv()),
                              std::vector<e2e::ChildProcess::FdMap>{{errors[1], STDERR_FILENO}});
    close(errors[1]);
    ASSERT_TRUE(e2e::Xdotool(server.display(), {"search", "--sync", "--name", "Morrowquill"}));
    server.stop();
    const auto gone = std::chrono::steady_clock::now();
    const std::optional<int> status = program.waitExit(kLimitMs);
    const auto took = std::chrono::steady_clock::now() - gone;
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_NE(*status, 0);
    EXPECT_LT(took, std::chrono::seconds(1))
        << "it ended only after " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    const std::optional<std::string> said = e2e::ReadFrom(errors[0], kLimitMs);  // all it wrote, to its end
    close(errors[0]);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("display was lost"), std::string::npos) << *said;
    EXPECT_EQ(std::count(said->begin(), said->end(), '\n'), 1) << *said;
    EXPECT_EQ(said->back(), '\n') << *said;
    EXPECT_TRUE(program.groupGone());
}

// An accessibility bus is announced on the root window of the screen the
// program shows on. On a server of two screens, with DISPLAY naming the
// second, the program finds one announced there and tries no other: the
// bus given (where nothing listens) is one it says it could not join.
TEST(ProgramOnASecondScreen, LooksForTheAccessibilityBusOnItsOwnScreenOnly)
{
    const struct {
        const char* announcedOn;
        bool tried;
    } cases[] = {{".1", true}, {".0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announcedOn);
        e2e::XvfbServer server({"-screen", "1", "1024x768x24"});
        ASSERT_TRUE(server.ok());
        const std::string second = server.display() + ".1";
        ASSERT_TRUE(e2e::RunAndRead({"xprop", "-display", server.display() + c.announcedOn, "-root", "-f", "AT_SPI_BUS",
                                     "8s", "-set", "AT_SPI_BUS", "unix:path=/nowhere/at-spi-bus"},
                                    {}));
        int errors[2];
        ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
        // Nothing else tells of a bus: no address in the environment, no session bus to ask.
        e2e::ChildProcess program(std::vector<std::string>{MQ_E2E_PROGRAM},
                                  std::vector<std::string>{"DISPLAY=" + second, e2e::ProgramDisplayEnv(),
                                                           "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE",
                                                           "DBUS_SESSION_BUS_ADDRESS=unix:path=/nowhere/bus"},
                                  std::vector<e2e::ChildProcess::FdMap>{{errors[1], STDERR_FILENO}});
        close(errors[1]);
        e2e::XDesktop desktop(second);
        const auto window = desktop.waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(window) << "the dialog never showed on the screen DISPLAY names";
        // The bus is joined beside the dialog, on a thread of its own: where it is
        // tried, its line is waited for before the close, or a busy machine could
        // end the program first.
        std::string said;
        if (c.tried) said = e2e::ReadFrom(errors[0], kLimitMs, '\n').value_or("");
        ASSERT_TRUE(desktop.requestClose(*window));
        EXPECT_EQ(program.waitExit(kLimitMs), std::optional<int>(0));
        const std::optional<std::string> rest = e2e::ReadFrom(errors[0], kLimitMs);
        close(errors[0]);
        ASSERT_TRUE(rest);
        said += *rest;
        EXPECT_EQ(said.find("the accessibility bus is there but could not be joined") != std::string::npos, c.tried)
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(AllWays, ProgramEndingTest,
                         ::testing::Values(Ending::EscapeKey, Ending::CloseBox, Ending::CancelButton, Ending::OkButton),
                         EndingName);

}  // namespace

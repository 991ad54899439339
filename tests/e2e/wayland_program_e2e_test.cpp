// The program on Wayland desktops of each test's own (sway and weston), used
// as a person would: it must look as on X, drop its lists under their rows,
// take the keyboard's text and the clipboard whole, and end as asked, or
// with one line when the compositor goes. The program picks its Wayland
// driver itself: its environment names a compositor and no X display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/wayland_desktop.h"

#ifndef MQ_E2E_PROGRAM
#error "MQ_E2E_PROGRAM names the program under test"
#endif
#ifndef MQ_E2E_STALLING_CLIPBOARD
#error "MQ_E2E_STALLING_CLIPBOARD names the clipboard owner that stalls"
#endif

namespace {

constexpr int kLimitMs = 20000;
constexpr std::uint32_t kGrey = 0xC0C0C0;   // the name cells: button face
constexpr std::uint32_t kWhite = 0xFFFFFF;  // the value cells: window
constexpr int kEnabledRow = 1;              // "true" from the start
constexpr int kForeColorRow = 3;
constexpr int kOpaqueRow = 5;  // "false" from the start
constexpr int kFontRow = 8;
constexpr int kTextRow = 9;
constexpr int kPickWidth = 25;  // the "..." button at the right end of a value cell
constexpr int kPickGap = 3;     // that many pixels of the row stay free below it

std::string Name(e2e::Compositor c) { return c == e2e::Compositor::Sway ? "Sway" : "Weston"; }

std::vector<std::uint32_t> PixelsIn(const e2e::Screenshot& shot, const RECT& r, double scale)
{
    std::vector<std::uint32_t> out;
    for (int y = static_cast<int>(r.top * scale); y < static_cast<int>(r.bottom * scale); ++y)
        for (int x = static_cast<int>(r.left * scale); x < static_cast<int>(r.right * scale); ++x)
            out.push_back(shot.at(x, y));
    return out;
}

class WaylandProgramTest : public ::testing::TestWithParam<e2e::Compositor> {
protected:
    virtual e2e::WaylandDesktopOptions options() const
    {
        e2e::WaylandDesktopOptions o;
        o.compositor = GetParam();
        return o;
    }

    void SetUp() override
    {
        desktop = std::make_unique<e2e::WaylandDesktop>(options());
        ASSERT_TRUE(desktop->ok()) << Name(GetParam()) << " did not start";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string out = MQ_E2E_OUT_DIR;
        errorsPath = out + "/" + test->test_suite_name() + "." + test->name() + ".stderr";
        std::replace(errorsPath.begin() + static_cast<std::ptrdiff_t>(out.size()) + 1, errorsPath.end(), '/', '_');
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::vector<std::string> env = desktop->clientEnv();
        env.emplace_back("MORROWQUILL_DISPLAY");  // its own choice
        program = std::make_unique<e2e::ChildProcess>(std::vector<std::string>{MQ_E2E_PROGRAM}, env,
                                                      std::vector<e2e::ChildProcess::FdMap>{{errors, STDERR_FILENO}});
        close(errors);
        ASSERT_TRUE(program->running());
        const auto g = desktop->waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(g) << "no window titled Morrowquill appeared; the program said:\n" << programErrors();
        // Painted where its place says: a slow start may leave the compositor
        // framing the window after its place was first read, so it is read again.
        const auto painted = [&](const e2e::WindowGeometry& place) {
            geometry = place;
            // Weston offers no decorations: the window is the whole dialog with our frame.
            layout = e2e::DialogLayoutOf(geometry, GetParam() == e2e::Compositor::Weston);
            split = layout.list.left + (layout.list.right - layout.list.left) / 2;
            const e2e::Screenshot s = desktop->grab();
            return s.width > 0 && at(s, layout.list.left + 1, rowTop(0) + 1) == kGrey &&
                at(s, layout.list.right - 2, rowTop(0) + 1) == kWhite;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        bool shown = painted(*g);
        while (!shown && std::chrono::steady_clock::now() < deadline)
            if (const auto again = desktop->waitForWindow("Morrowquill", kLimitMs)) shown = painted(*again);
        if (!shown) {
            const std::string picture = errorsPath + ".png";
            desktop->savePicture(desktop->grab(), picture);
            FAIL() << "the list was never painted where expected (the window at " << geometry.x << ", " << geometry.y
                   << ", " << geometry.width << "x" << geometry.height << "): see " << picture;
        }
    }

    // A pixel at logical x, y of a picture in device pixels.
    std::uint32_t at(const e2e::Screenshot& s, int x, int y) const
    {
        return s.at(static_cast<int>(x * desktop->scale()), static_cast<int>(y * desktop->scale()));
    }
    std::optional<e2e::Screenshot> waitUntil(const std::function<bool(const e2e::Screenshot&)>& done)
    {
        return desktop->grabUntil(done, kLimitMs);
    }
    int rowTop(int row) const { return layout.list.top + row * e2e::kRowHeight; }
    RECT valueCell(int row) const { return RECT{split, rowTop(row), layout.list.right, rowTop(row) + e2e::kRowHeight}; }
    POINT valueCentre(int row) const { return POINT{split + 20, rowTop(row) + e2e::kRowHeight / 2}; }
    POINT enabledArrow() const { return POINT{layout.list.right - 8, rowTop(kEnabledRow) + e2e::kRowHeight / 2}; }
    void click(POINT p) { ASSERT_TRUE(desktop->click(p.x, p.y)); }
    // Clicks a row's value and waits until its editor shows at `mark`, white before.
    void openEditor(int row, POINT mark)
    {
        click(valueCentre(row));
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return at(s, mark.x, mark.y) != kWhite; }))
            << "no editor opened over the value of row " << row;
    }
    void openTextField() { ASSERT_NO_FATAL_FAILURE(openEditor(kTextRow, POINT{split + 5, rowTop(kTextRow)})); }
    // The Text row's field shows some text at its start.
    bool waitForTextInField()
    {
        const RECT field = valueCell(kTextRow);
        return waitUntil([&](const e2e::Screenshot& shot) {
                   for (int x = field.left + 4; x < field.left + 40; ++x)
                       if (e2e::IsInk(at(shot, x, field.top + e2e::kRowHeight / 2))) return true;
                   return false;
               })
            .has_value();
    }
    void chord(int modifier, int key)
    {
        ASSERT_TRUE(desktop->key(modifier, true));
        ASSERT_TRUE(desktop->tap(key));
        ASSERT_TRUE(desktop->key(modifier, false));
    }
    // The text field's whole text, through the clipboard as another program reads it.
    std::optional<std::string> copiedOut()
    {
        chord(KEY_LEFTCTRL, KEY_A);
        chord(KEY_LEFTCTRL, KEY_C);
        std::optional<std::string> text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (!text && std::chrono::steady_clock::now() < deadline) {
            text = e2e::RunAndRead({"wl-paste", "--no-newline"}, desktop->clientEnv(), kLimitMs);
            if (!text) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Where the compositor has no clipboard protocol for tools, wl-paste
        // takes the keyboard with a surface of its own for a moment; a click
        // gives it back to the dialog.
        if (GetParam() == e2e::Compositor::Weston) click(layout.nameCell(kOpaqueRow));
        return text;
    }

    void expectEndsWith(int status)
    {
        const std::optional<int> ended = program->waitExit(kLimitMs);
        ASSERT_TRUE(ended) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*ended, status) << "the program said:\n" << programErrors();
        EXPECT_TRUE(program->groupGone()) << "a process of the program was left behind";
    }
    void expectEndsOnEscape()
    {
        ASSERT_TRUE(desktop->tap(KEY_ESC));
        expectEndsWith(0);
    }
    std::string programErrors() const
    {
        std::ifstream in(errorsPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<e2e::WaylandDesktop> desktop;
    std::string errorsPath;
    std::unique_ptr<e2e::ChildProcess> program;
    e2e::WindowGeometry geometry;
    e2e::DialogLayout layout{};
    int split = 0;  // the divider's x
};

TEST_P(WaylandProgramTest, ShowsGreyNamesLeftOfTheDividerAndWhiteValuesRightOfItAsOnX)
{
    const e2e::Screenshot shot = desktop->grab();
    desktop->savePicture(shot, std::string(MQ_E2E_OUT_DIR) + "/wayland_" + Name(GetParam()) + ".png");
    constexpr int kSlack = 3;  // dialog units to pixels rounds; the divider line has a width
    for (int row = 0; row * e2e::kRowHeight + 10 < layout.list.bottom - layout.list.top; ++row) {
        SCOPED_TRACE(row);
        const int y = rowTop(row) + 10;
        EXPECT_EQ(at(shot, layout.list.left + 2, y), kGrey);
        EXPECT_EQ(at(shot, split - kSlack - 1, y), kGrey);
        EXPECT_EQ(at(shot, layout.list.right - kSlack, y), kWhite);
    }
    EXPECT_EQ(at(shot, split + kSlack + 1, rowTop(0) + 10), kWhite) << "the first row's value is empty";
    int shown = split - kSlack - 1;
    while (at(shot, shown + 1, rowTop(0) + 10) == kGrey) ++shown;
    EXPECT_LE(std::abs(shown + 1 - split), kSlack) << "the divider is at x " << shown + 1 << ", not " << split;
    expectEndsOnEscape();
}

// The dropped list is a pop-up placed against its row: its frame's top line
// is the next row's top, as on X.
TEST_P(WaylandProgramTest, AClickOnTheArrowDropsTheListDirectlyUnderTheRow)
{
    ASSERT_NO_FATAL_FAILURE(openEditor(kEnabledRow, enabledArrow()));
    click(enabledArrow());
    const int probeX = layout.list.right - 20;  // left of the arrow, right of the items' texts
    const int middle = rowTop(kEnabledRow) + e2e::kRowHeight / 2;
    const auto popupTop = [&](const e2e::Screenshot& s) {
        for (int y = middle; y < middle + 2 * e2e::kRowHeight; ++y)
            if (e2e::IsInk(at(s, probeX, y))) return y;
        return -1;
    };
    const auto shot = waitUntil([&](const e2e::Screenshot& s) { return popupTop(s) > 0; });
    ASSERT_TRUE(shot) << "no dropped list below the row";
    EXPECT_LE(std::abs(popupTop(*shot) - rowTop(kEnabledRow + 1)), 2)
        << "the list's top is at y " << popupTop(*shot) << ", the row's bottom at " << rowTop(kEnabledRow + 1);
    ASSERT_TRUE(desktop->tap(KEY_ESC));  // closes the list
    click(layout.nameCell(kOpaqueRow));
    expectEndsOnEscape();
}

TEST_P(WaylandProgramTest, FalseChosenWithTheKeyboardIsStoredInTheRow)
{
    ASSERT_NO_FATAL_FAILURE(openEditor(kEnabledRow, enabledArrow()));
    ASSERT_TRUE(desktop->tap(KEY_DOWN));  // the closed list steps from "true" to "false"
    click(layout.nameCell(kForeColorRow));
    const double s = desktop->scale();
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& shot) {
        return PixelsIn(shot, valueCell(kEnabledRow), s) == PixelsIn(shot, valueCell(kOpaqueRow), s);
    })) << "the Enabled row does not show \"false\" as the Opaque row does";
    expectEndsOnEscape();
}

// Typed through wtype, which gives the compositor a keymap for the characters it types.
TEST_P(WaylandProgramTest, TextTypedIntoTheTextRowIsTheFieldsWholeText)
{
    if (GetParam() == e2e::Compositor::Weston)
        GTEST_SKIP() << "weston's X11 back end keeps its first keymap: what it lacks cannot be typed from outside";
    ASSERT_NO_FATAL_FAILURE(openTextField());
    const std::string typed = "Gr\xC3\xBC\xC3\x9F"
                              "e \xE4\xBD\xA0\xE5\xA5\xBD";  // "Grüße 你好"
    ASSERT_TRUE(desktop->type(typed));
    EXPECT_EQ(copiedOut(), std::optional<std::string>(typed));
    expectEndsOnEscape();
}

TEST_P(WaylandProgramTest, AMegabytePastedInIsCopiedOutWhole)
{
    // Letters, umlauts and CJK: many characters of each length, no line break.
    const std::string pieces[] = {"a", "b", "z", " ", "\xC3\xA4", "\xC3\xBC", "\xE4\xBD\xA0", "\xE5\xA5\xBD"};
    std::mt19937 random(24);
    std::string big;
    while (big.size() < (1u << 20)) big += pieces[random() % std::size(pieces)];
    const std::string file = ::testing::TempDir() + "wayland_megabyte_" + std::to_string(getpid());
    std::ofstream(file, std::ios::binary) << big;
    // wl-copy serves the clipboard from the background until another client takes it.
    ASSERT_TRUE(e2e::RunAndRead({"sh", "-c", "setsid wl-copy < \"$0\" > /dev/null 2>&1", file}, desktop->clientEnv()));
    std::remove(file.c_str());
    ASSERT_NO_FATAL_FAILURE(openTextField());
    chord(KEY_LEFTCTRL, KEY_V);
    // Pasted once the field shows text; then the clipboard is emptied, so
    // that what comes out can only be the field's.
    ASSERT_TRUE(waitForTextInField()) << "the paste did not show in the field";
    ASSERT_TRUE(e2e::RunAndRead({"wl-copy", "--clear"}, desktop->clientEnv()));
    const std::optional<std::string> out = copiedOut();
    ASSERT_TRUE(out) << "nothing came out";
    EXPECT_EQ(out->size(), big.size());
    EXPECT_TRUE(*out == big) << "what came out differs from what went in";
    expectEndsOnEscape();
}

// A notch of the wheel towards the user scrolls the list down, one away
// scrolls it back to where it was.
TEST_P(WaylandProgramTest, TheWheelScrollsTheListAndBack)
{
    const double s = desktop->scale();
    const RECT firstName{layout.list.left + 1, rowTop(0) + 1, split - 2, rowTop(1) - 1};
    click(layout.nameCell(4));  // the wheel turns the list that has the focus
    const std::vector<std::uint32_t> before = PixelsIn(desktop->grab(), firstName, s);
    ASSERT_TRUE(desktop->wheel(-1));
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& shot) { return PixelsIn(shot, firstName, s) != before; }))
        << "the list did not scroll";
    ASSERT_TRUE(desktop->wheel(1));
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& shot) { return PixelsIn(shot, firstName, s) == before; }))
        << "the list did not scroll back";
    expectEndsOnEscape();
}

// An owner that sends a part of its text and then stalls, its pipe open: the
// paste gives up within the clipboard's deadlines with nothing pasted, not a
// part, and the dialog takes the keys that came meanwhile.
TEST_P(WaylandProgramTest, AStallingClipboardOwnerPastesNothingAndTheDialogWorksOn)
{
    if (GetParam() == e2e::Compositor::Weston) GTEST_SKIP() << "weston offers clipboard tools no protocol";
    int answers[2];
    ASSERT_EQ(pipe2(answers, O_CLOEXEC), 0);
    e2e::ChildProcess owner({MQ_E2E_STALLING_CLIPBOARD}, desktop->clientEnv(), {{answers[1], STDOUT_FILENO}});
    close(answers[1]);
    const std::optional<std::string> ready = e2e::ReadFrom(answers[0], kLimitMs, '\n');
    close(answers[0]);
    ASSERT_TRUE(ready && ready->starts_with("ready")) << "the stalling owner did not take the clipboard";
    ASSERT_NO_FATAL_FAILURE(openTextField());
    const auto start = std::chrono::steady_clock::now();
    chord(KEY_LEFTCTRL, KEY_V);
    // Past the clipboard's step deadline (1.5 s): by then a part would have been stored, if any.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(desktop->type("x"));
    ASSERT_TRUE(waitForTextInField()) << "the key typed after the paste did not show";
    owner.kill();  // so that wl-paste, too, reads what the dialog copies and not the stalling offer
    EXPECT_EQ(copiedOut(), std::optional<std::string>("x"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << "the paste waited too long";
    expectEndsOnEscape();
}

TEST_P(WaylandProgramTest, EachPickerOpensAsADialogOfItsOwnAndEscapeReturns)
{
    if (GetParam() == e2e::Compositor::Weston) GTEST_SKIP() << "weston tells no client which windows it shows";
    const struct {
        int row;
        const char* title;
    } pickers[] = {{kForeColorRow, "Color"}, {kFontRow, "Font"}};
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.title);
        const RECT cell = valueCell(p.row);
        const RECT button{cell.right - kPickWidth, cell.top, cell.right, cell.bottom - kPickGap};
        ASSERT_NO_FATAL_FAILURE(openEditor(p.row, POINT{button.right - 1, button.bottom - 2}));
        click(e2e::Centre(button));
        const auto picker = desktop->waitForWindow(p.title, kLimitMs);
        ASSERT_TRUE(picker) << "no window titled " << p.title << " appeared";
        // Modal over the dialog: keys go to the picker, and Escape ends it alone.
        ASSERT_TRUE(desktop->tap(KEY_ESC));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (desktop->windowShown(p.title) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(desktop->windowShown(p.title)) << "Escape did not end the picker";
        EXPECT_TRUE(desktop->windowShown("Morrowquill")) << "the dialog went with its picker";
        click(layout.nameCell(kOpaqueRow));
    }
    expectEndsOnEscape();
}

// The divider follows the pointer; while it is dragged the pointer is
// confined to the list (less a margin), so a drag far out of the window
// leaves the divider at the list's edge, not beyond it.
TEST_P(WaylandProgramTest, TheDividerDraggedFollowsThePointerAndStaysInTheList)
{
    const int y = rowTop(0) + 10;
    constexpr int kShift = 30;
    const auto greyEnd = [&](const e2e::Screenshot& s) {
        int x = split - 8;  // right of the names' texts
        while (x < layout.list.right && at(s, x, y) == kGrey) ++x;
        return x;
    };
    const auto drag = [&](int from, int to) {
        ASSERT_TRUE(desktop->movePointer(from, y));
        ASSERT_TRUE(desktop->button(1, true));
        for (int x = from; x != to; x += (to - from) / std::abs(to - from) * std::min(5, std::abs(to - x)))
            ASSERT_TRUE(desktop->movePointer(x, y));
        ASSERT_TRUE(desktop->movePointer(to, y));
        ASSERT_TRUE(desktop->button(1, false));
        // The compositor shows the pointer in its pictures: out of the row's way.
        ASSERT_TRUE(desktop->movePointer(e2e::Centre(layout.ok).x, e2e::Centre(layout.ok).y));
    };
    ASSERT_NO_FATAL_FAILURE(drag(split, split + kShift));
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return std::abs(greyEnd(s) - (split + kShift)) <= 3; }))
        << "the divider did not follow to x " << split + kShift;
    ASSERT_NO_FATAL_FAILURE(drag(split + kShift, geometry.x - 200));
    const int valueAt = layout.list.left + 20, nameAt = layout.list.left + 3;
    // Until the picture settles: a shot taken while the drag's last motion is
    // being drawn may still show the tracking line.
    const auto held =
        waitUntil([&](const e2e::Screenshot& s) { return at(s, valueAt, y) == kWhite && at(s, nameAt, y) == kGrey; });
    ASSERT_TRUE(held) << "the divider did not stop at the list's left edge, inside the confinement";
    expectEndsOnEscape();
}

TEST_P(WaylandProgramTest, TheCloseBoxEndsTheProgram)
{
    if (GetParam() == e2e::Compositor::Sway) {
        ASSERT_TRUE(desktop->requestClose("Morrowquill"));  // sway's frame has no close box: its kill asks the same
    } else {
        // Ours, at the right end of our caption.
        click(POINT{geometry.x + geometry.width - 12, geometry.y + 10});
    }
    expectEndsWith(0);
}

// The compositor going away ends the program with one line about it, at once.
TEST_P(WaylandProgramTest, TheCompositorKilledEndsItWithOneLineAndStatusOne)
{
    desktop->kill();
    const auto gone = std::chrono::steady_clock::now();
    const std::optional<int> status = program->waitExit(kLimitMs);
    const auto took = std::chrono::steady_clock::now() - gone;
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 1);
    EXPECT_LT(took, std::chrono::seconds(1))
        << "it ended only after " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    const std::string said = programErrors();
    EXPECT_NE(said.find("connection to the Wayland compositor was lost"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(OnBoth, WaylandProgramTest, ::testing::Values(e2e::Compositor::Sway, e2e::Compositor::Weston),
                         [](const ::testing::TestParamInfo<e2e::Compositor>& p) { return Name(p.param); });

// AltGr under a German layout types its third level as characters: @ and €.
class WaylandGermanKeyboardTest : public WaylandProgramTest {
protected:
    e2e::WaylandDesktopOptions options() const override
    {
        e2e::WaylandDesktopOptions o = WaylandProgramTest::options();
        o.keyboardLayout = "de";
        return o;
    }
};

TEST_P(WaylandGermanKeyboardTest, AltGrWithQAndETypesAtAndEuro)
{
    ASSERT_NO_FATAL_FAILURE(openTextField());
    chord(KEY_RIGHTALT, KEY_Q);
    chord(KEY_RIGHTALT, KEY_E);
    ASSERT_TRUE(desktop->tap(KEY_Z));  // y on the German layout
    EXPECT_EQ(copiedOut(),
              std::optional<std::string>("@\xE2\x82\xAC"
                                         "y"));
    expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(OnBoth, WaylandGermanKeyboardTest,
                         ::testing::Values(e2e::Compositor::Sway, e2e::Compositor::Weston),
                         [](const ::testing::TestParamInfo<e2e::Compositor>& p) { return Name(p.param); });

// A HiDPI output: the dialog at twice (and on sway one and a half times) its
// size, still looking as on X; its output has the same logical size.
template <int Tenths> class WaylandScaledTest : public WaylandProgramTest {
protected:
    e2e::WaylandDesktopOptions options() const override
    {
        e2e::WaylandDesktopOptions o = WaylandProgramTest::options();
        o.scale =
            Tenths % 10 ? std::to_string(Tenths / 10) + "." + std::to_string(Tenths % 10) : std::to_string(Tenths / 10);
        o.width = 1024 * Tenths / 10;
        o.height = 768 * Tenths / 10;
        return o;
    }
    void expectLooksAsOnX()
    {
        const e2e::Screenshot shot = desktop->grab();
        desktop->savePicture(shot,
                             std::string(MQ_E2E_OUT_DIR) + "/wayland_" + Name(GetParam()) + "_scale_" +
                                 std::to_string(Tenths) + ".png");
        ASSERT_EQ(shot.width, options().width);
        for (int row = 0; row * e2e::kRowHeight + 10 < layout.list.bottom - layout.list.top; ++row) {
            SCOPED_TRACE(row);
            const int y = rowTop(row) + 10;
            EXPECT_EQ(at(shot, layout.list.left + 3, y), kGrey);
            EXPECT_EQ(at(shot, split - 4, y), kGrey);
            EXPECT_EQ(at(shot, layout.list.right - 4, y), kWhite);
        }
        // A click lands where it was aimed: the Enabled row's editor opens.
        ASSERT_NO_FATAL_FAILURE(openEditor(kEnabledRow, enabledArrow()));
        ASSERT_TRUE(desktop->tap(KEY_ESC));
        click(layout.nameCell(kOpaqueRow));
        expectEndsOnEscape();
    }
};

using WaylandDoubleScaleTest = WaylandScaledTest<20>;
TEST_P(WaylandDoubleScaleTest, TheDialogAtTwiceItsSizeLooksAsOnXAndTakesClicks) { expectLooksAsOnX(); }
INSTANTIATE_TEST_SUITE_P(OnBoth, WaylandDoubleScaleTest,
                         ::testing::Values(e2e::Compositor::Sway, e2e::Compositor::Weston),
                         [](const ::testing::TestParamInfo<e2e::Compositor>& p) { return Name(p.param); });

using WaylandFractionalScaleTest = WaylandScaledTest<15>;
TEST_P(WaylandFractionalScaleTest, TheDialogAtOneAndAHalfItsSizeLooksAsOnXAndTakesClicks) { expectLooksAsOnX(); }
INSTANTIATE_TEST_SUITE_P(OnSway, WaylandFractionalScaleTest, ::testing::Values(e2e::Compositor::Sway),
                         [](const ::testing::TestParamInfo<e2e::Compositor>& p) { return Name(p.param); });

}  // namespace

// The road of an edit in the real program on a virtual X server of each
// test's own, driven with the mouse and keyboard as a person would: choose a
// value from a drop-down list, type a text, pick a colour, drag the divider.
// Each test ends the program with Escape, which must leave nothing behind.
// The text editor's menu and its undo are tried with and without a window
// manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/openbox.h"
#include "tests/e2e/program_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

#ifndef MQ_E2E_PROGRAM
#error "MQ_E2E_PROGRAM names the program under test"
#endif

namespace {

constexpr int kLimitMs = 20000;
constexpr std::uint32_t kGrey = 0xC0C0C0;       // name cells: button face
constexpr std::uint32_t kWhite = 0xFFFFFF;      // value cells: window
constexpr std::uint32_t kSelection = 0x000080;  // the highlighted item of a list
constexpr std::uint32_t kRed = 0xFF0000;
constexpr int kPickWidth = 25;  // the "..." button at the right end of a value cell
constexpr int kPickGap = 3;     // that many pixels of the row stay free below it

// Rows of the demonstration set, counted from the top.
constexpr int kEnabledRow = 1;
constexpr int kForeColorRow = 3;
constexpr int kBackColorRow = 4;
constexpr int kOpaqueRow = 5;  // "false" from the start
constexpr int kTextRow = 9;

bool IsDark(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
}

// The span of the columns of `r` that hold a dark pixel; 0 when none do.
int DarkWidth(const e2e::Screenshot& shot, const RECT& r)
{
    int first = r.right, last = r.left - 1;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (IsDark(shot.at(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last >= first ? last - first + 1 : 0;
}

int DarkPixels(const e2e::Screenshot& shot, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += IsDark(shot.at(x, y));
    return n;
}

std::vector<std::uint32_t> PixelsIn(const e2e::Screenshot& shot, const RECT& r)
{
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(shot.at(x, y));
    return out;
}

// One past the last pixel of the grey run that starts at `x` on line `y`.
int GreyRunEnd(const e2e::Screenshot& shot, int x, int y)
{
    while (x < shot.width && shot.at(x, y) == kGrey) ++x;
    return x;
}

class ProgramRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        ASSERT_TRUE(desktop.ok());
        if (underWindowManager()) {
            ASSERT_NO_FATAL_FAILURE(startWindowManager());
        }
        program = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{MQ_E2E_PROGRAM},
            std::vector<std::string>{server.displayEnv(), e2e::ProgramDisplayEnv()});
        ASSERT_TRUE(program->running());
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(w) << "no window titled Morrowquill appeared";
        window = *w;
        const auto g = desktop.geometry(window);
        ASSERT_TRUE(g);
        geometry = *g;
        layout = e2e::DialogLayoutOf(geometry, e2e::OwnFrame(underWindowManager()));
        split = layout.list.left + (layout.list.right - layout.list.left) / 2;
        // The first frame comes a little after the window is mapped.
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
            return s.at(layout.list.left + 1, rowTop(0) + 1) == kGrey &&
                s.at(layout.list.right - 2, rowTop(0) + 1) == kWhite;
        })) << "the list was never painted";
    }

    virtual bool underWindowManager() const { return false; }
    void startWindowManager()
    {
        windowManager = std::make_unique<e2e::Openbox>(server);
        ASSERT_TRUE(windowManager->ok()) << "openbox did not take the screen";
    }

    int rowTop(int row) const { return layout.list.top + row * e2e::kRowHeight; }
    RECT valueCell(int row) const { return RECT{split, rowTop(row), layout.list.right, rowTop(row) + e2e::kRowHeight}; }
    // Where a value's text goes: the cell without its edge lines.
    RECT valueText(int row) const
    {
        const RECT c = valueCell(row);
        return RECT{c.left + 2, c.top + 1, c.right - 1, c.bottom - kPickGap};
    }
    POINT valueCentre(int row) const { return POINT{split + 20, rowTop(row) + e2e::kRowHeight / 2}; }
    // Inside the text field that edits a row, within its frame.
    RECT fieldOf(int row) const
    {
        return RECT{split + 2, rowTop(row) + 2, layout.list.right - 2, rowTop(row) + e2e::kRowHeight - kPickGap - 1};
    }

    // Grabs the screen until `done` holds for it; nullopt when it never did.
    template <class Done> std::optional<e2e::Screenshot> waitUntil(Done done)
    {
        return desktop.grabUntil(done, kLimitMs);
    }

    void click(POINT p) { xdo({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}); }
    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server.display(), args)); }

    // Another row's name cell: the editor loses the focus, the list repaints.
    void clickAnotherRow() { click(layout.nameCell(kBackColorRow)); }

    // Clicks a row's value and waits until its editor shows at `mark`, white before.
    void openEditor(int row, POINT mark)
    {
        click(valueCentre(row));
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return s.at(mark.x, mark.y) != kWhite; }))
            << "no editor opened over the value of row " << row;
    }
    POINT enabledArrow() const { return POINT{layout.list.right - 8, rowTop(kEnabledRow) + e2e::kRowHeight / 2}; }

    // Opens the Enabled row's drop-down list with a click on its arrow and
    // clicks "false", the item below the highlighted current value.
    void chooseFalseWithTheMouse()
    {
        ASSERT_NO_FATAL_FAILURE(openEditor(kEnabledRow, enabledArrow()));
        click(enabledArrow());
        const int probeX = layout.list.right - 20;  // right of the items' texts
        const int below = rowTop(kEnabledRow + 1);
        const auto highlighted = [&](const e2e::Screenshot& s) {
            std::pair<int, int> run{below, below + 100};
            while (run.first < run.second && s.at(probeX, run.first) != kSelection) ++run.first;
            run.second = run.first;
            while (run.second < s.height && s.at(probeX, run.second) == kSelection) ++run.second;
            return run;
        };
        const auto dropped =
            waitUntil([&](const e2e::Screenshot& s) { return highlighted(s).second - highlighted(s).first > 4; });
        ASSERT_TRUE(dropped) << "no dropped list with a highlighted item below the row";
        const auto [top, bottom] = highlighted(*dropped);
        click(POINT{probeX, bottom + (bottom - top) / 2});
    }

    enum class Ending { EscapeKey, CancelButton };
    // Bare X gives the keys to the window under the pointer.
    void expectEndsCleanlyOn(Ending ending)
    {
        const POINT p =
            ending == Ending::EscapeKey ? POINT{geometry.x + 5, geometry.y + 5} : e2e::Centre(layout.cancel);
        xdo({"mousemove", std::to_string(p.x), std::to_string(p.y)});
        xdo(ending == Ending::EscapeKey ? std::vector<std::string>{"key", "Escape"}
                                        : std::vector<std::string>{"click", "1"});
        const std::optional<int> status = program->waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*status, 0);
        EXPECT_TRUE(program->groupGone()) << "a process of the program was left behind";
    }
    void expectEndsOnEscape() { expectEndsCleanlyOn(Ending::EscapeKey); }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
    std::unique_ptr<e2e::Openbox> windowManager;
    std::unique_ptr<e2e::ChildProcess> program;
    unsigned long window = 0;
    e2e::WindowGeometry geometry;
    e2e::DialogLayout layout{};
    int split = 0;  // the divider's screen x
};

enum class Way { Mouse, Keyboard };

class ProgramChoiceTest : public ProgramRoadTest, public ::testing::WithParamInterface<Way> {};

TEST_P(ProgramChoiceTest, FalseChosenForEnabledShowsInTheRowOnceTheListLosesTheFocus)
{
    const e2e::Screenshot before = desktop.grab();
    ASSERT_NE(PixelsIn(before, valueCell(kEnabledRow)), PixelsIn(before, valueCell(kOpaqueRow)))
        << "\"true\" and \"false\" look alike";
    if (GetParam() == Way::Mouse) {
        ASSERT_NO_FATAL_FAILURE(chooseFalseWithTheMouse());
    } else {
        ASSERT_NO_FATAL_FAILURE(openEditor(kEnabledRow, enabledArrow()));
        xdo({"key", "Down"});  // the closed list steps from "true" to "false"
    }
    clickAnotherRow();
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
        return PixelsIn(s, valueCell(kEnabledRow)) == PixelsIn(s, valueCell(kOpaqueRow));
    })) << "the Enabled row does not show \"false\" as the Opaque row does";
    // The mouse user ends with the mouse, the keyboard user with the keyboard.
    expectEndsCleanlyOn(GetParam() == Way::Mouse ? Ending::CancelButton : Ending::EscapeKey);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ProgramChoiceTest, ::testing::Values(Way::Mouse, Way::Keyboard),
                         [](const ::testing::TestParamInfo<Way>& p) {
                             return p.param == Way::Mouse ? "Mouse" : "Keyboard";
                         });

TEST_F(ProgramRoadTest, KeysReachTheDialogAgainOnceTheDroppedListHasClosed)
{
    ASSERT_NO_FATAL_FAILURE(chooseFalseWithTheMouse());
    clickAnotherRow();
    expectEndsOnEscape();
}

TEST_F(ProgramRoadTest, TextTypedIntoTheTextRowShowsInItOnceTheFieldLosesTheFocus)
{
    ASSERT_EQ(DarkPixels(desktop.grab(), valueText(kTextRow)), 0) << "the Text row starts empty";

    const POINT border{split + 5, rowTop(kTextRow)};  // the field's frame runs along the row's top
    ASSERT_NO_FATAL_FAILURE(openEditor(kTextRow, border));
    xdo({"type", "Hello"});
    // The field shows what was typed before anything else is done.
    const RECT inField = fieldOf(kTextRow);
    ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return DarkPixels(s, inField) > 0; }))
        << "the typed text did not show";

    clickAnotherRow();
    const auto after = waitUntil([&](const e2e::Screenshot& s) {
        return s.at(border.x, border.y) == kWhite && DarkPixels(s, valueText(kTextRow)) > 0;
    });
    ASSERT_TRUE(after) << "the field did not close, or the row shows no text";
    // The row's text starts where every value's text starts, 3 pixels into the cell.
    int firstDark = valueText(kTextRow).left;
    while (firstDark < layout.list.right &&
           DarkPixels(*after, RECT{firstDark, rowTop(kTextRow), firstDark + 1, rowTop(kTextRow) + e2e::kRowHeight}) ==
               0)
        ++firstDark;
    EXPECT_LE(firstDark - split, 3 + 3) << "the text starts at x " << firstDark;
    expectEndsOnEscape();
}

// Escape in a picker gives the focus back to the "..." button that opened it,
// so Space opens the picker again; with and without a window manager.
class ProgramPickerTest : public ProgramRoadTest, public ::testing::WithParamInterface<bool> {
protected:
    bool underWindowManager() const override { return GetParam(); }
};

TEST_P(ProgramPickerTest, SpaceOpensTheColourDialogAgainAfterEscapeEndedIt)
{
    const RECT cell = valueCell(kBackColorRow);
    const RECT button{cell.right - kPickWidth, cell.top, cell.right, cell.bottom - kPickGap};
    ASSERT_NO_FATAL_FAILURE(openEditor(kBackColorRow, POINT{button.right - 1, button.bottom - 2}));
    click(e2e::Centre(button));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto dialog = desktop.waitForWindow("Color", kLimitMs);
        ASSERT_TRUE(dialog) << "no window titled Color appeared";
        const auto g = desktop.geometry(*dialog);
        ASSERT_TRUE(g);
        xdo({"mousemove", std::to_string(g->x + g->width / 2), std::to_string(g->y + 5), "key", "Escape"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (desktop.waitForWindow("Color", 0) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(desktop.waitForWindow("Color", 0)) << "Escape did not end the colour dialog";
        if (round == 0)
            xdo({"mousemove", std::to_string(geometry.x + 5), std::to_string(geometry.y + 5), "key", "space"});
    }
    expectEndsOnEscape();
}

TEST_P(ProgramPickerTest, RedPickedInTheColourDialogShowsItsColourTextInTheRow)
{
    ASSERT_EQ(DarkPixels(desktop.grab(), valueText(kForeColorRow)), 0) << "the Fore. Color row starts empty";

    const RECT cell = valueCell(kForeColorRow);
    const RECT button{cell.right - kPickWidth, cell.top, cell.right, cell.bottom - kPickGap};
    const POINT buttonEdge{button.right - 1, button.bottom - 2};  // its dark lower right frame
    ASSERT_NO_FATAL_FAILURE(openEditor(kForeColorRow, buttonEdge));
    click(e2e::Centre(button));

    const auto dialog = desktop.waitForWindow("Color", kLimitMs);
    ASSERT_TRUE(dialog) << "no window titled Color appeared";
    const auto small = desktop.geometry(*dialog);
    ASSERT_TRUE(small);
    // It opens in its small form: "Define Custom Colors >>" (Alt+D) grows it
    // to the full one, whose swatch shows the colour picked.
    xdo({"mousemove", std::to_string(small->x + small->width / 2), std::to_string(small->y + 5), "key", "alt+d"});
    std::optional<e2e::WindowGeometry> g;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
    while ((!(g = desktop.geometry(*dialog)) || g->width <= small->width) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(g && g->width > small->width) << "the colour dialog did not grow to its full form";
    // The basic colours lie left of the spectrum, which may hold red as well:
    // the first red column from the left is the red cell's.
    POINT red{-1, -1};
    ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
        for (int x = g->x; x < g->x + g->width; ++x)
            for (int y = g->y; y < g->y + g->height; ++y)
                if (s.at(x, y) == kRed) {
                    int bottom = y;
                    while (bottom < g->y + g->height && s.at(x, bottom) == kRed) ++bottom;
                    red = POINT{x, (y + bottom) / 2};
                    int right = x;
                    while (right < g->x + g->width && s.at(right, red.y) == kRed) ++right;
                    red.x = (x + right) / 2;
                    return true;
                }
        return false;
    })) << "no red basic colour in the colour dialog";
    // The click must reach the dialog: its swatch turns red.
    const auto redIn = [&](const e2e::Screenshot& s) {
        int n = 0;
        for (int x = g->x; x < g->x + g->width; ++x)
            for (int y = g->y; y < g->y + g->height; ++y) n += s.at(x, y) == kRed;
        return n;
    };
    const int redBefore = redIn(desktop.grab());
    click(red);
    ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return redIn(s) > redBefore + 300; }))
        << "the click on the red cell did not reach the colour dialog";
    xdo({"key", "Return"});

    const auto after = waitUntil([&](const e2e::Screenshot& s) {
        return s.at(buttonEdge.x, buttonEdge.y) == kWhite && DarkPixels(s, valueText(kForeColorRow)) > 0;
    });
    ASSERT_TRUE(after) << "the row shows no colour text, or the \"...\" button stayed";
    EXPECT_FALSE(desktop.waitForWindow("Color", 0)) << "the colour dialog stayed open";
    // Where the dialog lay is painted again a little after it goes: until
    // then the bare screen may show through.
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return DarkPixels(s, valueText(kBackColorRow)) == 0; }))
        << "the Back. Color row took the colour too";
    expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ProgramPickerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// The pointer is confined during the drag and the server's barriers hold
// absolute moves, so the drag moves relatively.
TEST_F(ProgramRoadTest, DividerDraggedThirtyPixelsRightWidensEveryNameCellByThirty)
{
    constexpr int kShift = 30;
    // Each row's first line is grey up to the name cell's right edge: no text there.
    const auto lastGrey = [&](const e2e::Screenshot& s, int row) {
        return GreyRunEnd(s, layout.list.left + 1, rowTop(row) + 1);
    };
    const int rows = (layout.list.bottom - layout.list.top) / e2e::kRowHeight;  // wholly shown
    ASSERT_GT(rows, 5);
    const e2e::Screenshot before = desktop.grab();
    std::vector<int> ends;
    for (int row = 0; row < rows; ++row) ends.push_back(lastGrey(before, row));
    ASSERT_LE(std::abs(ends[0] - split), 3) << "the divider starts at x " << ends[0];

    const int y = rowTop(0) + e2e::kRowHeight / 2;
    xdo({"mousemove", std::to_string(split), std::to_string(y), "mousedown", "1", "mousemove_relative", "--",
         std::to_string(kShift), "0", "mouseup", "1"});
    const auto after = waitUntil([&](const e2e::Screenshot& s) {
        for (int row = 0; row < rows; ++row)
            if (lastGrey(s, row) < ends[static_cast<std::size_t>(row)] + kShift / 2) return false;
        return true;
    });
    ASSERT_TRUE(after) << "the name cells did not widen";
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_LE(std::abs(lastGrey(*after, row) - ends[static_cast<std::size_t>(row)] - kShift), 1);
    }
    expectEndsOnEscape();
}

// ---- the text editor's menu and its undo --------------------------------------

class ProgramTextMenuTest : public ProgramRoadTest, public ::testing::WithParamInterface<bool> {
protected:
    bool underWindowManager() const override { return GetParam(); }

    POINT inText() const { return POINT{split + 12, rowTop(kTextRow) + 8}; }
    RECT textCell() const { return valueText(kTextRow); }
    void openTextEditor() { ASSERT_NO_FATAL_FAILURE(openEditor(kTextRow, POINT{split + 5, rowTop(kTextRow)})); }
    // The row shows its stored text once the field has closed; the text's width.
    int storedWidth()
    {
        clickAnotherRow();
        const auto shot = waitUntil([&](const e2e::Screenshot& s) {
            return s.at(split + 5, rowTop(kTextRow)) == kWhite && DarkPixels(s, textCell()) > 0;
        });
        EXPECT_TRUE(shot) << "the field did not close, or the row shows no text";
        return shot ? DarkWidth(*shot, textCell()) : -1;
    }
    // The width of the field's text once it is more than `width` and has
    // stopped changing (the typing has all been drawn); -1 when it never did.
    int settledFieldWidthAbove(int width)
    {
        int last = -1;
        const auto shot = waitUntil([&](const e2e::Screenshot& s) {
            const int now = DarkWidth(s, fieldOf(kTextRow));
            const bool settled = now > width && now == last;
            last = now;
            if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return settled;
        });
        return shot ? last : -1;
    }
    // Waits for the field's text to be `width` wide.
    void expectFieldWidth(int width, const char* what)
    {
        EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
            return std::abs(DarkWidth(s, fieldOf(kTextRow)) - width) <= 1;
        })) << what;
    }
    // A menu's top left corner within `slack` pixels of `near`: the raised
    // edge, light then white, then the grey face.
    static std::optional<POINT> menuCorner(const e2e::Screenshot& s, POINT near, int slack)
    {
        for (int y = near.y - slack; y <= near.y + slack; ++y)
            for (int x = near.x - slack; x <= near.x + slack; ++x)
                if (s.at(x, y + 4) == kGrey && s.at(x + 1, y + 4) == kWhite && s.at(x + 3, y + 4) == kGrey &&
                    s.at(x + 40, y + 4) == kGrey && s.at(x + 6, y + 1) == kWhite)
                    return POINT{x, y};
        return std::nullopt;
    }
    // Right-clicks the field and waits for the menu at the pointer; its rectangle on the screen.
    RECT openMenu()
    {
        const POINT p = inText();
        xdo({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "3"});
        const auto shot = waitUntil([&](const e2e::Screenshot& s) { return menuCorner(s, p, 0).has_value(); });
        EXPECT_TRUE(shot) << "no menu opened at the pointer";
        if (!shot) return RECT{};
        RECT menu{p.x, p.y, p.x + 3, p.y + 3};
        while (menu.right < shot->width && shot->at(menu.right, p.y + 4) == kGrey) ++menu.right;
        menu.right += 2;  // the edge's grey and black
        while (menu.bottom < shot->height && shot->at(p.x + 4, menu.bottom) != 0x000000) ++menu.bottom;
        ++menu.bottom;
        e2e::ImportScreenshot(server.display(),
                              e2e::OutputFolder(MQ_E2E_OUT_DIR) + "/text_editor_menu" + (GetParam() ? "_openbox" : "") +
                                  ".png");
        return menu;
    }
    std::string clipboard()
    {
        return e2e::RunAndRead({"xclip", "-selection", "clipboard", "-o"}, {server.displayEnv()}).value_or("");
    }
    bool clipboardBecomes(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (clipboard() != text && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return clipboard() == text;
    }
};

TEST_P(ProgramTextMenuTest, SelectAllCopyAndPasteFromTheMenuReachTheClipboardAndTheRow)
{
    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    xdo({"type", "Hello"});
    const int hello = storedWidth();
    ASSERT_GT(hello, 10);

    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    const RECT menu = openMenu();
    ASSERT_GT(menu.right - menu.left, 60);
    ASSERT_GT(menu.bottom - menu.top, 100) << "six items and two separators";
    // Select All is the last item: a click just above the bottom edge.
    click(POINT{menu.left + 30, menu.bottom - 3 - 6});
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
        const std::vector<std::uint32_t> field = PixelsIn(s, fieldOf(kTextRow));
        return std::count(field.begin(), field.end(), kSelection) > 20 && s.at(menu.left + 40, menu.top + 4) != kGrey;
    })) << "the text was not selected, or the menu stayed";

    openMenu();
    xdo({"type", "c"});  // Copy
    EXPECT_TRUE(clipboardBecomes("Hello"));

    xdo({"key", "End"});
    openMenu();
    xdo({"type", "p"});  // Paste
    expectFieldWidth(2 * hello + 1, "the field does not show the text pasted after it");
    EXPECT_NEAR(storedWidth(), 2 * hello + 1, 2) << "the row does not show HelloHello";
    expectEndsOnEscape();
}

TEST_P(ProgramTextMenuTest, CtrlZUndoesTheLastTypingAndTheRowFollows)
{
    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    xdo({"type", "Hello"});
    const int hello = storedWidth();
    ASSERT_GT(hello, 10);

    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    xdo({"key", "End"});
    xdo({"type", "Hello"});
    expectFieldWidth(2 * hello + 1, "the typing did not show");
    xdo({"key", "ctrl+z"});
    expectFieldWidth(hello, "Ctrl+Z did not take the typing back");
    EXPECT_NEAR(storedWidth(), hello, 1) << "the row does not show what is left after the undo";
    expectEndsOnEscape();
}

// A click outside the program's windows, on the bare screen, closes the menu
// and is eaten: the field keeps the focus and stays open.
TEST_P(ProgramTextMenuTest, AClickOutsideTheWindowsClosesTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    xdo({"type", "Hello"});
    const int hello = settledFieldWidthAbove(10);
    ASSERT_GT(hello, 10) << "the typing did not show";
    const RECT menu = openMenu();
    ASSERT_GT(menu.right - menu.left, 60);
    click(POINT{geometry.x + geometry.width + 40, 20});
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return !menuCorner(s, inText(), 0); })) << "the menu stayed";
    xdo({"mousemove", std::to_string(inText().x), std::to_string(inText().y)});
    xdo({"type", "!"});
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return DarkWidth(s, fieldOf(kTextRow)) > hello + 1; }))
        << "the field lost the keys after the menu closed";
    expectEndsOnEscape();
}

// The menu key and Shift+F10 open the menu over the middle of the field.
TEST_P(ProgramTextMenuTest, TheMenuKeyAndShiftF10OpenTheMenuFromTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(openTextEditor());
    xdo({"type", "Hello"});
    const POINT middle{(split + layout.list.right) / 2, rowTop(kTextRow) + 8};
    for (const char* key : {"Menu", "shift+F10"}) {
        SCOPED_TRACE(key);
        xdo({"key", key});
        EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return menuCorner(s, middle, 3).has_value(); }))
            << "no menu over the middle of the field";
        xdo({"key", "Escape"});
        EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return !menuCorner(s, middle, 3); }))
            << "the menu stayed";
    }
    xdo({"key", "Menu"});
    ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return menuCorner(s, middle, 3).has_value(); }));
    xdo({"key", "Up", "Return"});  // the last item: Select All
    xdo({"key", "ctrl+c"});
    EXPECT_TRUE(clipboardBecomes("Hello")) << "Select All from the keyboard did not select the text";
    expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ProgramTextMenuTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// ---- text in a script the dialog's font lacks -----------------------------------

class ProgramLinkedTextTest : public ProgramRoadTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int kCaretWidth = 2;  // with the pixel between it and the text
    bool underWindowManager() const override { return GetParam(); }

    // Opens the Text row's field and empties it: what is left is the caret.
    void openEmptiedField()
    {
        click(valueCentre(kTextRow));
        EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return s.at(split + 5, rowTop(kTextRow)) != kWhite; }))
            << "no text field opened";
        xdo({"key", "ctrl+a", "BackSpace"});
        EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return DarkWidth(s, fieldOf(kTextRow)) <= kCaretWidth; }))
            << "the field did not empty";
    }
    // Closes the field; the row once it shows what was stored: some text or none.
    std::optional<e2e::Screenshot> closeField(bool text)
    {
        clickAnotherRow();
        return waitUntil([&](const e2e::Screenshot& s) {
            return s.at(split + 5, rowTop(kTextRow)) == kWhite && (DarkPixels(s, valueText(kTextRow)) > 0) == text;
        });
    }
    // Types the characters into the emptied Text row, one at a time (each
    // shown before the next: xdotool lends a key each character in turn), and
    // returns the row's text cell as stored. The row is emptied again after,
    // so that the next text cannot be mistaken for this one.
    std::vector<std::uint32_t> stored(const std::vector<std::string>& characters, const std::string& picture = {})
    {
        openEmptiedField();
        for (const std::string& c : characters) {
            // Wider by more than the blinking caret: the character has shown.
            const int before = DarkWidth(desktop.grab(), fieldOf(kTextRow));
            xdo({"type", "--delay", "100", c});  // time for the program to read the lent key before it is taken back
            EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
                return DarkWidth(s, fieldOf(kTextRow)) > before + kCaretWidth;
            })) << "the typing did not show";
        }
        const auto shot = closeField(true);
        EXPECT_TRUE(shot) << "the field did not close, or the row shows no text";
        if (!picture.empty())
            e2e::ImportScreenshot(server.display(),
                                  e2e::OutputFolder(MQ_E2E_OUT_DIR) + "/" + picture + (GetParam() ? "_openbox" : "") +
                                      ".png");
        openEmptiedField();
        EXPECT_TRUE(closeField(false)) << "the row was not emptied";
        return shot ? PixelsIn(*shot, valueText(kTextRow)) : std::vector<std::uint32_t>{};
    }
};
// Two characters that no font has both draw as the same missing-glyph box, so
// their two orders look alike; two Chinese characters drawn with a font that
// has them (font linking) look unlike in the two orders, and unlike the boxes.
TEST_P(ProgramLinkedTextTest, ChineseTypedIntoTheTextRowDrawsAsGlyphsNotBoxes)
{
    const std::string ni = "\u4F60", hao = "\u597D", privateA = "\uE000", privateB = "\uE001";
    const auto nihao = stored({ni, hao}, "linked_text");  // "你好"
    const auto haoni = stored({hao, ni});
    const auto boxes = stored({privateA, privateB}, "missing_glyphs");  // private use: no font has them
    const auto boxesTheOtherWay = stored({privateB, privateA});
    ASSERT_FALSE(nihao.empty());
    ASSERT_EQ(boxes, boxesTheOtherWay) << "characters no font has do not draw as one box";
    EXPECT_NE(nihao, haoni) << "the two Chinese characters draw alike: as boxes";
    EXPECT_NE(nihao, boxes) << "the Chinese characters draw as the missing-glyph boxes";
    expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ProgramLinkedTextTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

}  // namespace

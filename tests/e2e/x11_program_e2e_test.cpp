// The program on the X11 driver, seen as the desktop sees it, with openbox
// and with no window manager at all: where its frame is, what it tells the
// window manager, its minimized state, the clipboard with other programs,
// and typing in other scripts and layouts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/drawn_on_server.h"
#include "tests/e2e/openbox.h"
#include "tests/e2e/program_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

#ifndef MQ_E2E_PROGRAM
#error "MQ_E2E_PROGRAM names the program under test"
#endif

namespace {

constexpr int kLimitMs = 20000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr int kPickWidth = 25;  // the "..." button at the right end of a value cell
constexpr int kBackColorRow = 4;
constexpr int kTextRow = 9;

std::string Hex(unsigned long w)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%lx", w);
    return buf;
}

// The numbers after '=' in one line of xprop's output ("NAME(TYPE) = 1, 2").
std::vector<int> Numbers(const std::string& line)
{
    std::vector<int> out;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return out;
    std::istringstream in(line.substr(eq + 1));
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(static_cast<int>(std::strtol(item.c_str(), nullptr, 0)));
    return out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The pixels of a rectangle of the screen, row by row.
std::vector<std::uint32_t> PixelsOf(const e2e::Screenshot& s, const e2e::WindowGeometry& r)
{
    std::vector<std::uint32_t> out;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) out.push_back(s.at(x, y));
    return out;
}

class X11ProgramTest : public ::testing::TestWithParam<bool> {
protected:
    virtual bool underWindowManager() const { return GetParam(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        ASSERT_NO_FATAL_FAILURE(start());
    }

    // The server, and openbox on it when the test runs under a window manager.
    void startDesktop(const std::string& openboxConfig = "")
    {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        ASSERT_TRUE(desktop.ok());
        if (underWindowManager()) {
            windowManager = std::make_unique<e2e::Openbox>(server, openboxConfig);
            ASSERT_TRUE(windowManager->ok()) << "openbox did not take the screen";
        }
    }

    void start(const std::string& moreEnv = "XMODIFIERS")
    {
        program = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{MQ_E2E_PROGRAM},
            std::vector<std::string>{server.displayEnv(), "MORROWQUILL_DISPLAY=x11", moreEnv});
        ASSERT_TRUE(program->running());
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(w) << "no window titled Morrowquill appeared";
        window = *w;
        ASSERT_TRUE(waitForSteadyGeometry());
        layout = e2e::DialogLayoutOf(geometry, !underWindowManager());
        split = layout.list.left + (layout.list.right - layout.list.left) / 2;
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
            return s.at(layout.list.right - 2, rowTop(0) + 1) == kWhite;
        })) << "the list was never painted";
    }

    // The window's place once the window manager has framed and placed it.
    bool waitForSteadyGeometry() { return waitForSteadyGeometry(window, geometry); }
    bool waitForSteadyGeometry(unsigned long w, e2e::WindowGeometry& steady)
    {
        std::optional<e2e::WindowGeometry> last;
        for (int same = 0, tries = 0; tries < kLimitMs / 20; ++tries) {
            const auto g = desktop.geometry(w);
            if (g && last && g->x == last->x && g->y == last->y && g->width == last->width &&
                g->height == last->height) {
                if (++same == 5) {
                    steady = *g;
                    return true;
                }
            } else {
                same = 0;
            }
            last = g;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string xprop(unsigned long w, const std::string& property = "")
    {
        std::vector<std::string> argv{"xprop", "-id", Hex(w)};
        if (!property.empty()) argv.push_back(property);
        return e2e::RunAndRead(argv, {server.displayEnv()}).value_or("");
    }

    // The frame the user sees: the window and what the window manager puts around it.
    RECT frame() { return frameOf(window, geometry); }
    RECT frameOf(unsigned long w, const e2e::WindowGeometry& g)
    {
        RECT r{g.x, g.y, g.x + g.width, g.y + g.height};
        if (underWindowManager()) {
            const std::vector<int> e = Numbers(xprop(w, "_NET_FRAME_EXTENTS"));
            EXPECT_EQ(e.size(), 4u) << "no frame extents";
            if (e.size() == 4) r = RECT{r.left - e[0], r.top - e[2], r.right + e[1], r.bottom + e[3]};
        }
        return r;
    }

    template <class Done> std::optional<e2e::Screenshot> waitUntil(Done done)
    {
        return desktop.grabUntil(done, kLimitMs);
    }

    template <class Done> bool waitFor(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The pixels of a screen rectangle once two looks a moment apart see the same.
    std::vector<std::uint32_t> steadyPixels(const e2e::WindowGeometry& r)
    {
        std::vector<std::uint32_t> last;
        for (int tries = 0; tries < kLimitMs / 100; ++tries) {
            std::vector<std::uint32_t> now = PixelsOf(desktop.grab(), r);
            if (now == last) return now;
            last = std::move(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // The dialog's frame and its colour picker's, each centred on the screen.
    void expectFramesCentred()
    {
        expectCentred(frame(), "the dialog's");
        e2e::ImportScreenshot(server.display(),
                              ::testing::TempDir() + std::string("centred_x11") +
                                  (underWindowManager() ? "_openbox" : "") + ".png");
        ASSERT_NO_FATAL_FAILURE(openColorPicker());
        const auto picker = desktop.waitForWindow("Color", kLimitMs);
        ASSERT_TRUE(picker) << "no window titled Color appeared";
        e2e::WindowGeometry g;
        ASSERT_TRUE(waitForSteadyGeometry(*picker, g));
        expectCentred(frameOf(*picker, g), "the colour picker's");
        e2e::ImportScreenshot(server.display(),
                              ::testing::TempDir() + std::string("centred_picker_x11") +
                                  (underWindowManager() ? "_openbox" : "") + ".png");
    }
    static void expectCentred(const RECT& f, const char* whose)
    {
        EXPECT_LE(std::abs(f.left - (kScreenW - (f.right - f.left)) / 2), 1) << whose << " frame at x " << f.left;
        EXPECT_LE(std::abs(f.top - (kScreenH - (f.bottom - f.top)) / 2), 1)
            << whose << " frame at y " << f.top << " to " << f.bottom << " x " << f.left << " to " << f.right;
    }
    void expectCloseBoxEndsProgram()
    {
        const RECT f = frame();
        click(POINT{f.right - 11, f.top + 9});
        const std::optional<int> status = program->waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end";
        EXPECT_EQ(*status, 0);
    }

    // The open colour picker moved aside, so that the dialog shows beside it,
    // and the dialog put over it (another client can, with no window manager):
    // a click on the dialog brings the picker forward again, with the keyboard.
    // Escape then ends it, and the program goes on.
    void expectClickOnTheDialogBringsThePickerForward()
    {
        ASSERT_NO_FATAL_FAILURE(openColorPicker());
        const auto picker = desktop.waitForWindow("Color", kLimitMs);
        ASSERT_TRUE(picker) << "no window titled Color appeared";
        e2e::WindowGeometry g;
        ASSERT_TRUE(waitForSteadyGeometry(*picker, g));
        xdo({"windowmove", std::to_string(*picker), std::to_string(geometry.x + geometry.width / 2),
             std::to_string(g.y)});
        ASSERT_TRUE(waitFor([&] { return desktop.geometry(*picker) && desktop.geometry(*picker)->x > g.x; }))
            << "the picker did not move";
        ASSERT_TRUE(waitForSteadyGeometry(*picker, g));
        const std::vector<std::uint32_t> shown = steadyPixels(g);
        ASSERT_FALSE(shown.empty()) << "the picker never held still";
        xdo({"windowraise", std::to_string(window)});
        click(POINT{geometry.x + 4, geometry.y + geometry.height - 4});  // the dialog's corner, beside the picker
        EXPECT_TRUE(waitFor([&] { return steadyPixels(g) == shown; })) << "the picker stayed under the dialog";
        EXPECT_TRUE(waitFor([&] { return focusedWindow() == *picker; })) << "the keyboard is not the picker's";
        e2e::ImportScreenshot(server.display(),
                              ::testing::TempDir() + std::string("picker_forward_x11") +
                                  (underWindowManager() ? "_openbox" : "") + ".png");
        xdo({"key", "Escape"});
        EXPECT_TRUE(waitFor([&] { return !desktop.waitForWindow("Color", 0); })) << "Escape did not end the picker";
        EXPECT_TRUE(program->running());
    }
    std::optional<unsigned long> focusedWindow()
    {
        const auto out = e2e::RunAndRead({"xdotool", "getwindowfocus"}, {server.displayEnv()});
        if (!out || out->empty()) return std::nullopt;
        return std::stoul(*out);
    }

    // The colour picker of the Back Color row, through its "..." button.
    void openColorPicker()
    {
        click(valueCentre(kBackColorRow));
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) {
            return s.at(layout.list.right - kPickWidth / 2, rowTop(kBackColorRow) + 3) != kWhite;
        })) << "no \"...\" button showed";
        click(POINT{layout.list.right - kPickWidth / 2, rowTop(kBackColorRow) + 8});
    }

    int rowTop(int row) const { return layout.list.top + row * e2e::kRowHeight; }
    POINT valueCentre(int row) const { return POINT{split + 20, rowTop(row) + e2e::kRowHeight / 2}; }
    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server.display(), args)); }
    void click(POINT p) { xdo({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}); }

    // Opens the Text row's field: its frame replaces the white of the cell's left end.
    void openTextField()
    {
        click(valueCentre(kTextRow));
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return s.at(split + 5, rowTop(kTextRow)) != kWhite; }))
            << "the text field did not open";
    }
    // Another row: the field closes and stores what it holds.
    void closeTextField()
    {
        click(layout.nameCell(kBackColorRow));
        ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return s.at(split + 5, rowTop(kTextRow)) == kWhite; }))
            << "the text field did not close";
    }
    // With Ctrl the keys at V's and C's places paste and copy on every layout:
    // on a Russian or a Greek one they type letters of their scripts, on a
    // German or a French one (whose right Alt is AltGr) their own Latin letters.
    void expectCtrlVAndCtrlCWorkOnEveryLayout()
    {
        const struct {
            const char* layout;
            const char* atV;
            const char* atC;
        } layouts[] = {{"ru", "Cyrillic_em", "Cyrillic_es"},
                       {"gr", "Greek_omega", "Greek_psi"},
                       {"de", "v", "c"},
                       {"fr", "v", "c"}};
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.layout);
            const std::string pasted = std::string("pasted on ") + l.layout;
            auto owner = offer(pasted);
            ASSERT_TRUE(e2e::RunAndRead({"setxkbmap", l.layout}, {server.displayEnv()})) << "setxkbmap failed";
            ASSERT_NO_FATAL_FAILURE(openTextField());
            xdo({"key", "End", "shift+Home", std::string("ctrl+") + l.atV});
            ASSERT_NO_FATAL_FAILURE(closeTextField());
            // Copied back with the key at C's place: the row holds the pasted text.
            owner = offer("other");
            ASSERT_NO_FATAL_FAILURE(openTextField());
            EXPECT_EQ(copyField(std::string("ctrl+") + l.atC, "other"), pasted);
            ASSERT_NO_FATAL_FAILURE(closeTextField());
        }
    }
    // AltGr (the right Alt key, keycode 108) types the characters of its
    // level under German and French layouts: pressed by keycode, as a user
    // presses the keys, not by the symbols wanted.
    void expectAltGrTypesItsCharacters()
    {
        const struct {
            const char* layout;
            std::vector<std::string> keys;  // the keycodes of @, the euro sign, { and }
        } layouts[] = {{"de", {"24", "26", "16", "19"}}, {"fr", {"19", "26", "13", "21"}}};
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.layout);
            ASSERT_TRUE(e2e::RunAndRead({"setxkbmap", l.layout}, {server.displayEnv()})) << "setxkbmap failed";
            ASSERT_NO_FATAL_FAILURE(openTextField());
            std::vector<std::string> typing{"key", "End", "shift+Home", "BackSpace", "keydown", "108", "key"};
            typing.insert(typing.end(), l.keys.begin(), l.keys.end());
            typing.insert(typing.end(), {"keyup", "108"});
            xdo(typing);
            EXPECT_EQ(copyField(), "@\u20ac{}");
            ASSERT_NO_FATAL_FAILURE(closeTextField());
        }
    }
    // The whole field selected and copied; what another program then reads
    // once the clipboard no longer holds `before`.
    std::string copyField(const std::string& copyKey = "ctrl+c", const std::string& before = "")
    {
        xdo({"key", "End", "shift+Home", copyKey});
        std::string got;
        waitFor([&] {
            got = clipboard();
            return !got.empty() && got != before;
        });
        return got;
    }
    std::string clipboard(const std::string& target = "UTF8_STRING")
    {
        return e2e::RunAndRead({"xclip", "-selection", "clipboard", "-t", target, "-o"}, {server.displayEnv()})
            .value_or("");
    }
    // Another program owns the clipboard with `text` as `target`, until it loses it.
    std::unique_ptr<e2e::ChildProcess> offer(const std::string& text, const std::string& target = "UTF8_STRING")
    {
        const std::string path = ::testing::TempDir() + "x11_clip_" + std::to_string(getpid());
        std::ofstream(path, std::ios::binary) << text;
        auto owner = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{"xclip", "-selection", "clipboard", "-quiet", "-t", target, "-i", path},
            std::vector<std::string>{server.displayEnv()}, std::vector<e2e::ChildProcess::FdMap>{});
        EXPECT_TRUE(waitFor([&] { return clipboard(target) == text; })) << "xclip did not take the clipboard";
        unlink(path.c_str());
        return owner;
    }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
    std::unique_ptr<e2e::Openbox> windowManager;
    std::unique_ptr<e2e::ChildProcess> program;
    unsigned long window = 0;
    e2e::WindowGeometry geometry;
    e2e::DialogLayout layout{};
    int split = 0;
};

TEST_P(X11ProgramTest, TheFrameTheUserSeesIsCentredOnTheScreen) { expectFramesCentred(); }
TEST_P(X11ProgramTest, AClickOnTheDialogBringsItsOpenPickerForward) { expectClickOnTheDialogBringsThePickerForward(); }

TEST_P(X11ProgramTest, TheWindowManagerIsToldWhatTheDialogIsAndAPickerWhoseItIs)
{
    const std::string props = xprop(window);
    EXPECT_TRUE(Contains(props, "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG")) << props;
    EXPECT_TRUE(Contains(props, "WM_CLASS(STRING) = \"morrowquill\", \"Morrowquill\"")) << props;
    EXPECT_TRUE(Contains(props, "_NET_WM_NAME(UTF8_STRING) = \"Morrowquill\"")) << props;
    EXPECT_TRUE(Contains(props, "_NET_WM_PID(CARDINAL) = " + std::to_string(program->pid()))) << props;
    EXPECT_TRUE(Contains(props, "WM_DELETE_WINDOW")) << props;
    // Move and close only; a border, a title and the window menu: no minimize,
    // maximize or resizing for a modal frame with a system menu.
    EXPECT_TRUE(Contains(props, "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a,")) << props;
    const std::string size = std::to_string(geometry.width) + " by " + std::to_string(geometry.height);
    EXPECT_TRUE(Contains(props, "minimum size: " + size)) << props;
    EXPECT_TRUE(Contains(props, "maximum size: " + size)) << props;
    EXPECT_TRUE(Contains(props, "_NET_WM_ICON(CARDINAL) = \tIcon (32 x 32)")) << props;
    if (underWindowManager()) {
        // What the window manager took from them: it neither maximizes nor resizes the dialog.
        const std::string allowed = xprop(window, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_TRUE(Contains(allowed, "_NET_WM_ACTION_CLOSE")) << allowed;
        EXPECT_TRUE(Contains(allowed, "_NET_WM_ACTION_MOVE")) << allowed;
        EXPECT_FALSE(Contains(allowed, "_NET_WM_ACTION_MAXIMIZE")) << allowed;
        EXPECT_FALSE(Contains(allowed, "_NET_WM_ACTION_RESIZE")) << allowed;
    }

    ASSERT_NO_FATAL_FAILURE(openColorPicker());
    const auto picker = desktop.waitForWindow("Color", kLimitMs);
    ASSERT_TRUE(picker) << "no window titled Color appeared";
    const std::string pickerProps = xprop(*picker);
    EXPECT_TRUE(Contains(pickerProps, "WM_TRANSIENT_FOR(WINDOW): window id # " + Hex(window) + "\n")) << pickerProps;
    EXPECT_TRUE(Contains(pickerProps, "_NET_WM_STATE_MODAL")) << pickerProps;
    EXPECT_TRUE(Contains(pickerProps, "_NET_WM_WINDOW_TYPE_DIALOG")) << pickerProps;
}

TEST_P(X11ProgramTest, AMegabyteFromAnotherProgramIsPastedWholeAndCopiedBackWhole)
{
    std::string text;
    for (int i = 0; text.size() < 1048576; ++i) {
        char block[17];
        std::snprintf(block, sizeof block, "%015d ", i);
        text += block;
    }
    ASSERT_EQ(text.size(), 1048576u);
    const auto owner = offer(text);
    ASSERT_NO_FATAL_FAILURE(openTextField());
    xdo({"key", "ctrl+v"});
    ASSERT_NO_FATAL_FAILURE(closeTextField());
    ASSERT_NO_FATAL_FAILURE(openTextField());
    const std::string back = copyField();
    EXPECT_EQ(back.size(), text.size());
    EXPECT_TRUE(back == text) << "the megabyte came back changed";
}

// Other programs ask for the text as they can take it: UTF-8 for UTF8_STRING
// and TEXT, Latin-1 for STRING; an owner that has only Latin-1 is understood.
TEST_P(X11ProgramTest, TheClipboardSpeaksEachTextTargetBothWays)
{
    const std::string latin1 = "Gr\xFC\xDF"
                               "e",
                      utf8 = "Grüße";
    const auto owner = offer(latin1, "STRING");
    ASSERT_NO_FATAL_FAILURE(openTextField());
    xdo({"key", "ctrl+v"});
    EXPECT_EQ(copyField(), utf8);
    EXPECT_EQ(clipboard("TEXT"), utf8);
    EXPECT_EQ(clipboard("STRING"), latin1);
    const std::string targets = clipboard("TARGETS");
    for (const char* t : {"TARGETS", "UTF8_STRING", "STRING", "TEXT"}) EXPECT_TRUE(Contains(targets, t)) << targets;
}

TEST_P(X11ProgramTest, TextTypedInOtherScriptsIsCopiedBackExactly)
{
    const std::string typed = "Grüße 你好";
    ASSERT_NO_FATAL_FAILURE(openTextField());
    // For each character the layout lacks xdotool maps a spare key, presses
    // it and maps it back a delay later; the program must read the map in
    // between, which a loaded machine may not let it do within the default 12 ms.
    xdo({"type", "--delay", "100", typed});
    EXPECT_EQ(copyField(), typed);
}

TEST_P(X11ProgramTest, CtrlVAndCtrlCWorkOnEveryLayout) { expectCtrlVAndCtrlCWorkOnEveryLayout(); }
TEST_P(X11ProgramTest, AltGrTypesItsCharactersOnGermanAndFrenchLayouts) { expectAltGrTypesItsCharacters(); }

// With an input method running (one of the test's own), keys go to it: the
// key it composes with types what it commits, the others come back as they
// were, and it hears where the caret is as it moves.
class InputMethodTest : public X11ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        const std::string keys = e2e::RunAndRead({"xmodmap", "-pke"}, {server.displayEnv()}).value_or("");
        // "keycode  53 = x X x X"
        const auto x = keys.find(" = x X");
        ASSERT_NE(x, std::string::npos) << "no key types x";
        const auto line = keys.rfind('\n', x) + 1;
        std::istringstream words(keys.substr(line, x - line));
        std::string keycode;
        words >> keycode >> keycode;
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        method = std::make_unique<e2e::ChildProcess>(std::vector<std::string>{MQ_E2E_INPUT_METHOD, keycode, kCommitted},
                                                     std::vector<std::string>{server.displayEnv()},
                                                     std::vector<e2e::ChildProcess::FdMap>{{out[1], STDOUT_FILENO}});
        close(out[1]);
        said = out[0];
        ASSERT_EQ(e2e::ReadFrom(said, kLimitMs, '\n'), std::optional<std::string>("ready\n"));
        ASSERT_NO_FATAL_FAILURE(start("XMODIFIERS=@im=mqtest"));
    }
    void TearDown() override
    {
        if (said >= 0) close(said);
    }
    // The spots the method has been told of so far, in screen pixels, in order.
    std::vector<POINT> spots()
    {
        for (auto more = e2e::ReadFrom(said, 50, '\n'); more && !more->empty(); more = e2e::ReadFrom(said, 50, '\n'))
            heard += *more;  // until a moment passes with nothing, or the method has gone
        std::vector<POINT> out;
        std::istringstream lines(heard);
        std::string word;
        int x = 0, y = 0;
        while (lines >> word >> x >> y)
            if (word == "spot") out.push_back(POINT{geometry.x + x, geometry.y + y});
        return out;
    }

    static constexpr const char* kCommitted = "漢字";
    std::unique_ptr<e2e::ChildProcess> method;
    int said = -1;
    std::string heard;
};

TEST_P(InputMethodTest, ItsKeyTypesWhatItCommitsOtherKeysComeBackAndItFollowsTheCaret)
{
    ASSERT_NO_FATAL_FAILURE(openTextField());
    std::vector<POINT> seen;
    ASSERT_TRUE(waitFor([&] { return !(seen = spots()).empty(); })) << "the method never heard where the caret is";
    const POINT first = seen.back();
    xdo({"type", "ab"});
    xdo({"key", "x"});
    xdo({"type", "c"});
    // The caret went right, and stays on the Text row's value.
    ASSERT_TRUE(waitFor([&] { return (seen = spots()).back().x > first.x + 20; }))
        << "the caret's place did not follow from " << first.x << ": " << heard;
    const POINT last = seen.back();
    EXPECT_GT(last.x, split);
    EXPECT_LT(last.x, layout.list.right);
    EXPECT_GT(last.y, rowTop(kTextRow));
    EXPECT_LE(last.y, rowTop(kTextRow + 1) + 2);
    EXPECT_EQ(copyField(), std::string("ab") + kCommitted + "c");
}

// An input method that goes away takes no keys with it: they are ours again.
TEST_P(InputMethodTest, OnceItHasGoneKeysTypeAsWithoutIt)
{
    ASSERT_NO_FATAL_FAILURE(openTextField());
    ASSERT_TRUE(waitFor([&] { return !spots().empty(); })) << "the method never heard of the field";
    method->kill();
    xdo({"type", "xy"});
    EXPECT_EQ(copyField(), "xy");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, InputMethodTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// The close box of the frame the user sees (openbox's, or the one the window
// system draws itself without a window manager) ends the program.
TEST_P(X11ProgramTest, TheCloseBoxOfTheFrameEndsTheProgram) { expectCloseBoxEndsProgram(); }

// The choice row's dropped list is a window of its own that the window
// manager leaves alone (override-redirect), just below the row, in screen pixels.
TEST_P(X11ProgramTest, TheDroppedListIsAPopUpJustBelowItsRow)
{
    constexpr int kVisibleRow = 2;  // true|false
    click(layout.nameCell(kVisibleRow));
    const POINT arrow{layout.list.right - 8, rowTop(kVisibleRow) + e2e::kRowHeight / 2};
    ASSERT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return s.at(arrow.x, arrow.y) != kWhite; }))
        << "no drop-down button";
    click(arrow);
    unsigned long popup = 0;
    ASSERT_TRUE(waitFor([&] {
        const std::string ids =
            e2e::RunAndRead({"xdotool", "search", "--onlyvisible", "--class", "morrowquill"}, {server.displayEnv()})
                .value_or("");
        std::istringstream in(ids);
        for (unsigned long id = 0; in >> id;)
            if (Contains(e2e::RunAndRead({"xwininfo", "-all", "-id", std::to_string(id)}, {server.displayEnv()})
                             .value_or(""),
                         "Override Redirect State: yes"))
                return (popup = id) != 0;
        return false;
    })) << "no override-redirect window of ours came";
    EXPECT_TRUE(Contains(xprop(popup, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_COMBO"));
    const auto g = desktop.geometry(popup);
    ASSERT_TRUE(g);
    EXPECT_GE(g->y, rowTop(kVisibleRow) + e2e::kRowHeight / 2) << "list at y " << g->y;
    EXPECT_LE(g->y, rowTop(kVisibleRow + 1) + 4) << "list at y " << g->y;
    EXPECT_GE(g->x, split - 2) << "list at x " << g->x;
    EXPECT_LE(g->x + g->width, layout.list.right + 2) << "list to x " << g->x + g->width;
}

// A second press of the first button soon after the first, at its place, is
// a double click: in the text field it selects the word, which typing replaces.
TEST_P(X11ProgramTest, ADoubleClickSelectsTheWordUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(openTextField());
    xdo({"type", "alpha"});
    const POINT inWord{split + 12, rowTop(kTextRow) + e2e::kRowHeight / 2};
    xdo({"mousemove", std::to_string(inWord.x), std::to_string(inWord.y), "click", "--repeat", "2", "--delay", "50",
         "1"});
    xdo({"type", "Z"});
    EXPECT_EQ(copyField(), "Z");
}

// Buttons 4 and 5 are the wheel: it scrolls the list that has the focus
// down and back up.
TEST_P(X11ProgramTest, TheWheelScrollsTheList)
{
    click(layout.nameCell(kBackColorRow));
    const e2e::WindowGeometry firstRow{layout.list.left, rowTop(0), split - layout.list.left, e2e::kRowHeight};
    const std::vector<std::uint32_t> before = steadyPixels(firstRow);
    const POINT over = valueCentre(3);
    xdo({"mousemove", std::to_string(over.x), std::to_string(over.y), "click", "--repeat", "3", "5"});
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return PixelsOf(s, firstRow) != before; }))
        << "it did not scroll down";
    xdo({"click", "--repeat", "3", "4"});
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return PixelsOf(s, firstRow) == before; }))
        << "it did not scroll back";
}

// Moved half off the screen and back, the window's hidden half is exposed and
// painted again from the program's surface.
TEST_P(X11ProgramTest, WhatWasOffTheScreenIsPaintedAgainWhenItComesBack)
{
    const std::vector<std::uint32_t> before = steadyPixels(geometry);
    ASSERT_FALSE(before.empty()) << "the dialog never held still";
    const e2e::WindowGeometry home = geometry;
    const std::string w = std::to_string(window);
    xdo({"windowmove", w, std::to_string(-home.width / 2), std::to_string(home.y)});
    ASSERT_TRUE(waitFor([&] { return desktop.geometry(window)->x < 0; })) << "the window did not move";
    xdo({"windowmove", w, std::to_string(home.x), std::to_string(home.y)});
    ASSERT_TRUE(waitFor([&] { return desktop.geometry(window)->x == home.x; })) << "the window did not come back";
    EXPECT_TRUE(waitUntil([&](const e2e::Screenshot& s) { return PixelsOf(s, home) == before; }))
        << "the half that was off the screen was not painted again";
}

// A dead key and the key after it type one character, from the compose tables.
TEST_P(X11ProgramTest, DeadKeysComposeWithTheKeyAfterThem)
{
    ASSERT_TRUE(e2e::RunAndRead({"setxkbmap", "us", "-variant", "intl"}, {server.displayEnv()})) << "setxkbmap failed";
    ASSERT_NO_FATAL_FAILURE(openTextField());
    xdo({"key", "dead_acute", "e", "dead_diaeresis", "u", "a"});
    EXPECT_EQ(copyField(), "éüa");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, X11ProgramTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// A server without shared memory (as a display across the network): the
// dialog is put in plain images and looks as it does with shared memory.
TEST(X11ProgramWithoutSharedMemory, LooksAsWithIt)
{
    std::vector<std::vector<std::uint32_t>> seen;
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "with shared memory" : "without");
        e2e::XvfbServer server(shared ? std::vector<std::string>{} : std::vector<std::string>{"-extension", "MIT-SHM"});
        ASSERT_TRUE(server.ok());
        const std::string extensions =
            e2e::RunAndRead({"xdpyinfo", "-queryExtensions"}, {server.displayEnv()}).value_or("");
        ASSERT_EQ(Contains(extensions, "MIT-SHM"), shared) << extensions;
        e2e::XDesktop desktop(server.display());
        e2e::ChildProcess program({MQ_E2E_PROGRAM}, {server.displayEnv(), "MORROWQUILL_DISPLAY=x11", "XMODIFIERS"});
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(w);
        const auto g = desktop.geometry(*w);
        ASSERT_TRUE(g);
        const e2e::DialogLayout layout = e2e::DialogLayoutOf(*g, true);
        // Painted once the list's first row is white; then the same at each look.
        std::vector<std::uint32_t> last;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            const e2e::Screenshot s = desktop.grab();
            std::vector<std::uint32_t> now = PixelsOf(s, *g);
            if (s.at(layout.list.right - 2, layout.list.top + 1) == kWhite && now == last) break;
            last = std::move(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_FALSE(last.empty());
        seen.push_back(last);
    }
    EXPECT_TRUE(seen[0] == seen[1]) << "the dialog looks different without shared memory";
}

// What the server draws is watched from before the program starts.
class FirstFrameTest : public X11ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        drawn = std::make_unique<e2e::DrawnOnServer>(server.display());
        ASSERT_TRUE(drawn->ok());
        drawn->untilQuiet();  // the window manager's own drawing
        ASSERT_NO_FATAL_FAILURE(start());
    }
    std::unique_ptr<e2e::DrawnOnServer> drawn;
};

// The dialog's first frame is put once every window of it has painted, in
// one piece, and nothing of it goes twice: however the server shows the
// window (at once with no window manager, after openbox has mapped it with one).
TEST_P(FirstFrameTest, TheDialogIsPutWholeOnce)
{
    const auto inside = [&](const e2e::WindowGeometry& r) {
        return r.x >= geometry.x && r.y >= geometry.y && r.x + r.width <= geometry.x + geometry.width &&
            r.y + r.height <= geometry.y + geometry.height;
    };
    std::string puts;
    for (const e2e::WindowGeometry& r : drawn->untilQuiet())
        if (inside(r))
            puts += std::to_string(r.x - geometry.x) + "," + std::to_string(r.y - geometry.y) + " " +
                std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
    EXPECT_EQ(puts, "0,0 " + std::to_string(geometry.width) + "x" + std::to_string(geometry.height) + "; ");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, FirstFrameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// A desktop that keeps a band at the bottom of the screen for itself (a
// panel's): the dialog is centred in what it leaves.
class WorkAreaTest : public X11ProgramTest {
protected:
    static constexpr int kWorkBottom = 600;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startDesktop("<margins><bottom>" + std::to_string(kScreenH - kWorkBottom) + "</bottom></margins>"));
        if (!underWindowManager()) {
            ASSERT_TRUE(e2e::RunAndRead({"xprop", "-root", "-format", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                                         "0, 0, " + std::to_string(kScreenW) + ", " + std::to_string(kWorkBottom)},
                                        {server.displayEnv()}));
        }
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

TEST_P(WorkAreaTest, TheFrameIsCentredInTheWorkArea)
{
    const std::string area = e2e::RunAndRead({"xprop", "-root", "_NET_WORKAREA"}, {server.displayEnv()}).value_or("");
    ASSERT_TRUE(Contains(area, "= 0, 0, 1024, 600")) << area;
    const RECT f = frame();
    EXPECT_LE(std::abs(f.left - (kScreenW - (f.right - f.left)) / 2), 1) << "frame at x " << f.left;
    EXPECT_LE(std::abs(f.top - (kWorkBottom - (f.bottom - f.top)) / 2), 1) << "frame at y " << f.top;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, WorkAreaTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// A cursor file of the desktop's cursor themes: one 8x8 opaque red picture
// with its hot spot at (3, 3).
void WriteRedCursor(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](std::uint32_t v) {
        const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        out.write(bytes, 4);
    };
    constexpr std::uint32_t kImage = 0xFFFD0002, kSide = 8;
    out.write("Xcur", 4);
    for (std::uint32_t v : {16u, 0x10000u, 1u})  // header size, version, one entry
        put(v);
    for (std::uint32_t v : {kImage, kSide, 28u})  // the entry: an image of nominal size 8, where it starts
        put(v);
    for (std::uint32_t v : {36u, kImage, kSide, 1u, kSide, kSide, 3u, 3u, 0u})  // its header: size, hot spot, delay
        put(v);
    for (std::uint32_t i = 0; i < kSide * kSide; ++i) put(0xFFFF0000);
}

// The pointer's pictures come from the desktop's cursor theme (a theme of
// the test's own, where the program looks for themes).
class CursorThemeTest : public X11ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        icons = ::testing::TempDir() + "x11_icons_" + std::to_string(getpid());
        std::filesystem::create_directories(icons + "/default/cursors");
        for (const char* name : {"ew-resize", "sb_h_double_arrow"}) WriteRedCursor(icons + "/default/cursors/" + name);
        ASSERT_NO_FATAL_FAILURE(start("XCURSOR_PATH=" + icons));
    }
    void TearDown() override { std::filesystem::remove_all(icons); }
    std::string icons;
};

TEST_P(CursorThemeTest, TheDividerShowsTheThemesLeftRightArrow)
{
    xdo({"mousemove", std::to_string(split), std::to_string(rowTop(2) + 5)});
    e2e::PointerPicture shown;
    EXPECT_TRUE(waitFor([&] { return (shown = desktop.pointerPicture()).width == 8 && shown.height == 8; }))
        << "the pointer shows a picture of " << shown.width << "x" << shown.height;
    EXPECT_EQ(shown.hotX, 3);
    EXPECT_EQ(shown.hotY, 3);
    EXPECT_EQ(shown.pixels, std::vector<std::uint32_t>(64, 0xFFFF0000));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, CursorThemeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// The glyphs a first start renders are stored as soon as its first frame is
// out, while it waits for input (the program may be killed any time after);
// a start that finds them draws the same dialog and renders none anew.
class StoredGlyphsTest : public X11ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        cache = ::testing::TempDir() + "x11_glyphs_" + std::to_string(getpid());
        std::filesystem::remove_all(cache);
    }
    void TearDown() override { std::filesystem::remove_all(cache); }
    std::string cache;
};

TEST_P(StoredGlyphsTest, TheFirstFrameStoresItsGlyphsAndTheNextStartDrawsThemTheSame)
{
    const std::string file = cache + "/morrowquill/glyphs";
    struct stat stored {};
    std::vector<std::vector<std::uint32_t>> seen;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first start" : "the next start");
        ASSERT_NO_FATAL_FAILURE(start("XDG_CACHE_HOME=" + cache));
        struct stat now {};
        EXPECT_TRUE(waitFor([&] { return stat(file.c_str(), &now) == 0 && now.st_size > 0; })) << "none stored";
        EXPECT_TRUE(program->running());
        seen.push_back(steadyPixels(geometry));
        if (run == 0) stored = now;
        else EXPECT_EQ(now.st_ino, stored.st_ino) << "written again: glyphs were rendered anew";
        program->kill();  // as the start-up bench ends it: nothing is saved at the end
    }
    ASSERT_FALSE(seen[0].empty());
    EXPECT_TRUE(seen[0] == seen[1]) << "the dialog looks different drawn with stored glyphs";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, StoredGlyphsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "BareX"; });

// Minimized from outside (by the window manager) and restored, the dialog
// comes back where it was, as large as it was.
class MinimizedProgramTest : public X11ProgramTest {
protected:
    std::string state() { return xprop(window, "WM_STATE"); }
};

TEST_P(MinimizedProgramTest, MinimizeThenRestoreKeepsPlaceAndSize)
{
    const e2e::WindowGeometry before = geometry;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        xdo({"windowminimize", std::to_string(window)});
        ASSERT_TRUE(waitFor([&] { return Contains(state(), "Iconic"); })) << "not minimized";
        xdo({"windowactivate", std::to_string(window)});
        ASSERT_TRUE(waitFor([&] { return Contains(state(), "Normal"); })) << "not restored";
        ASSERT_TRUE(waitForSteadyGeometry());
        EXPECT_EQ(geometry.x, before.x);
        EXPECT_EQ(geometry.y, before.y);
        EXPECT_EQ(geometry.width, before.width);
        EXPECT_EQ(geometry.height, before.height);
    }
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, MinimizedProgramTest, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return "Openbox"; });

}  // namespace

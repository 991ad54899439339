// The real program among other clients of its X display that work against
// it: a clipboard owner that stalls or lies, a client that kills a window of
// ours, a window manager replaced under it, a screen that changes size. Each
// is answered by going on, or by ending cleanly with one line of its own, and
// no value is stored half-way.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/openbox.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

constexpr int kLimitMs = 20000;
constexpr int kFontRow = 8, kTextRow = 9, kForeColorRow = 3;

class HostilePeerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.ok()) << "Xvfb did not start"; }
    void TearDown() override
    {
        peers_.clear();
        program_.reset();
        std::remove(errorsPath().c_str());
    }

    // Starts the program on `display` and waits for its dialog.
    void startProgram(const std::string& display)
    {
        desktop_ = std::make_unique<e2e::XDesktop>(display);
        ASSERT_TRUE(desktop_->ok());
        const int fd = open(errorsPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        program_ = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{MQ_E2E_PROGRAM},
            std::vector<std::string>{"DISPLAY=" + display, "MORROWQUILL_DISPLAY=x11"},
            std::vector<e2e::ChildProcess::FdMap>{{fd, STDERR_FILENO}});
        close(fd);
        display_ = display;
        const auto w = desktop_->waitForWindow("Morrowquill", kLimitMs);
        ASSERT_TRUE(w) << "no dialog appeared; the program said:\n" << errors();
        dialog_ = *w;
        const auto g = desktop_->geometry(dialog_);
        ASSERT_TRUE(g);
        layout_ = e2e::DialogLayoutOf(*g, !underWindowManager_);
    }

    std::string errorsPath() const
    {
        return ::testing::TempDir() + "mq_hostile_" + std::to_string(getpid()) + ".stderr";
    }
    std::string errors() const
    {
        std::ifstream in(errorsPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(display_, args)); }
    void click(POINT p) { xdo({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}); }

    RECT valueCell(int row) const { return layout_.valueCell(row); }
    int valueInkWidth(const e2e::Screenshot& s, int row) const { return e2e::ValueInkWidth(s, layout_, row); }
    // Whether the row's text editor is open: its frame's top line runs along the row.
    bool editorOpenAt(const e2e::Screenshot& s, int row) const
    {
        const RECT c = valueCell(row);
        int dark = 0;
        for (LONG x = c.left; x < c.right; ++x) dark += e2e::IsInk(s.at(x, c.top - 1)) ? 1 : 0;
        return dark > (c.right - c.left) * 4 / 5;
    }
    // The first row's editor is open and the text row drawn closed: the click
    // that moved it has been taken, and the rows it changed painted.
    bool editorMovedToFirstRow(const e2e::Screenshot& s) const
    {
        return editorOpenAt(s, 0) && !editorOpenAt(s, kTextRow);
    }
    // Waits until `done` holds for the screen; when it never does, the screen after the wait.
    template <class Done> e2e::Screenshot waitForScreen(Done done)
    {
        const std::optional<e2e::Screenshot> s = desktop_->grabUntil(done, kLimitMs);
        return s ? *s : desktop_->grab();
    }
    // Waits until the row's value shows text; its width, 0 when it never did.
    int waitForValueInk(int row)
    {
        return valueInkWidth(waitForScreen([&](const e2e::Screenshot& s) { return valueInkWidth(s, row) > 0; }), row);
    }
    void expectEndsWithStatusZero()
    {
        const std::optional<int> status = program_->waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*status, 0) << errors();
        EXPECT_EQ(errors(), "");
        EXPECT_TRUE(program_->groupGone());
    }
    // A peer program of the test, on the program's display.
    e2e::ChildProcess& startPeer(const std::vector<std::string>& argv, int stdoutFd = -1)
    {
        std::vector<e2e::ChildProcess::FdMap> fds;
        if (stdoutFd >= 0) fds.push_back({stdoutFd, STDOUT_FILENO});
        peers_.push_back(
            std::make_unique<e2e::ChildProcess>(argv, std::vector<std::string>{"DISPLAY=" + display_}, fds));
        return *peers_.back();
    }

    e2e::XvfbServer server_;
    std::unique_ptr<e2e::XvfbServer> nested_;  // a server in a window on server_, when a test needs one
    std::string display_;
    std::unique_ptr<e2e::XDesktop> desktop_;
    std::unique_ptr<e2e::ChildProcess> program_;
    std::vector<std::unique_ptr<e2e::ChildProcess>> peers_;
    unsigned long dialog_ = 0;
    bool underWindowManager_ = false;  // the desktop frames the dialog
    e2e::DialogLayout layout_{};
};

class HostileClipboardOwner : public HostilePeerTest, public ::testing::WithParamInterface<const char*> {};

// Whatever the owner does, the paste ends and stores nothing of it: the text
// row holds only what is typed after it.
TEST_P(HostileClipboardOwner, APasteFromItStoresNothingAndTheProgramGoesOn)
{
    startProgram(server_.display());
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    startPeer({MQ_E2E_HOSTILE_OWNER, GetParam()}, fds[1]);
    close(fds[1]);
    const std::optional<std::string> ready = e2e::ReadFrom(fds[0], kLimitMs, '\n');
    close(fds[0]);
    ASSERT_EQ(ready, std::optional<std::string>("ready\n"));

    const RECT cell = valueCell(kTextRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});  // opens the text editor
    xdo({"key", "ctrl+v"});
    xdo({"type", "z"});
    click(layout_.nameCell(0));  // the editor closes and the row shows its value
    // Once the first row's editor is open, the click has been taken, and all before it.
    const e2e::Screenshot shot = waitForScreen([&](const e2e::Screenshot& s) { return editorMovedToFirstRow(s); });
    ASSERT_TRUE(editorOpenAt(shot, 0)) << "the program took no more input";
    const int width = valueInkWidth(shot, kTextRow);
    EXPECT_GT(width, 0) << "the typed z never showed";
    EXPECT_LT(width, 16) << "more than the typed z was stored";
    EXPECT_TRUE(program_->running());
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(Owners, HostileClipboardOwner,
                         ::testing::Values("silent", "wrong-type", "huge", "stall-incr", "slow-incr"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             std::erase(name, '-');
                             return name;
                         });

// xkill ends the client that made the window: the program, which must end
// at once, with one line of its own and nothing left behind.
TEST_F(HostilePeerTest, XkillOnAPickerEndsTheProgramWithOneLine)
{
    startProgram(server_.display());
    const RECT cell = valueCell(kForeColorRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});  // the "..." button shows
    click(POINT{cell.right - 10, (cell.top + cell.bottom) / 2});
    const auto picker = desktop_->waitForWindow("Color", kLimitMs);
    ASSERT_TRUE(picker) << "the colour dialog did not open";
    ASSERT_TRUE(e2e::RunAndRead({"xkill", "-display", display_, "-id", std::to_string(*picker)}, {}));
    const std::optional<int> status = program_->waitExit(kLimitMs);
    ASSERT_TRUE(status) << "the program did not end, or ended by a signal";
    EXPECT_NE(*status, 0);
    const std::string said = errors();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("morrowquill: ", 0), 0u) << said;
    EXPECT_TRUE(program_->groupGone());
}

// Another client destroys the picker's window: the picker ends as cancelled
// and the dialog, whose value is as it was, takes the keyboard again. The
// program is held still meanwhile, so that the click after it comes in the
// same read as the news of the destruction, as on a busy machine: the click
// counts, since the dialog is enabled by the time it is handed on.
TEST_F(HostilePeerTest, APickerDestroyedByAnotherClientEndsAsCancelled)
{
    startProgram(server_.display());
    const RECT cell = valueCell(kForeColorRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    click(POINT{cell.right - 10, (cell.top + cell.bottom) / 2});
    const auto picker = desktop_->waitForWindow("Color", kLimitMs);
    ASSERT_TRUE(picker) << "the colour dialog did not open";
    ASSERT_EQ(kill(program_->pid(), SIGSTOP), 0);
    desktop_->destroyWindow(*picker);
    // The row's value stays empty, and Escape reaches the dialog again.
    click(layout_.nameCell(0));
    ASSERT_EQ(kill(program_->pid(), SIGCONT), 0);
    // The editor opens on the first row, and the colour row, its button gone,
    // shows no value (drawn perhaps a moment later).
    const e2e::Screenshot shot = waitForScreen(
        [&](const e2e::Screenshot& s) { return editorOpenAt(s, 0) && valueInkWidth(s, kForeColorRow) == 0; });
    ASSERT_TRUE(editorOpenAt(shot, 0)) << "the dialog took no more input";
    EXPECT_EQ(valueInkWidth(shot, kForeColorRow), 0);
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// Another client destroys the main dialog: the program ends as the dialog's
// Cancel would end it, leaving nothing behind.
TEST_F(HostilePeerTest, TheDialogDestroyedByAnotherClientEndsTheProgramAsCancelled)
{
    startProgram(server_.display());
    ASSERT_GT(waitForValueInk(1), 0);  // it shows its rows
    desktop_->destroyWindow(dialog_);
    expectEndsWithStatusZero();
}

// The window manager goes and another takes its place: the dialog stays, and
// its close box still ends it.
TEST_F(HostilePeerTest, AReplacedWindowManagerLeavesTheDialogWorking)
{
    display_ = server_.display();
    const std::string config = ::testing::TempDir() + "mq_hostile_openbox_" + std::to_string(getpid()) + ".xml";
    std::ofstream(config) << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n";
    // The window that the running window manager names on the root; empty while there is none.
    auto managerCheck = [this] {
        const auto said = e2e::RunAndRead({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {"DISPLAY=" + display_});
        return said && said->find("window id") != std::string::npos ? *said : std::string();
    };
    auto waitForManager = [&](const std::string& notThis) {
        for (int tries = 0; tries < kLimitMs / 20; ++tries) {
            if (const std::string now = managerCheck(); !now.empty() && now != notThis) return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::string();
    };
    e2e::ChildProcess& first = startPeer({"openbox", "--sm-disable", "--config-file", config});
    const std::string firstCheck = waitForManager("");
    ASSERT_FALSE(firstCheck.empty()) << "openbox did not take the screen";
    underWindowManager_ = true;
    startProgram(display_);
    startPeer({"openbox", "--sm-disable", "--config-file", config, "--replace"});
    EXPECT_TRUE(first.waitExit(kLimitMs).has_value()) << "the first window manager did not give way";
    ASSERT_FALSE(waitForManager(firstCheck).empty()) << "the second openbox did not take the screen";
    EXPECT_TRUE(program_->running()) << errors();
    ASSERT_TRUE(desktop_->windowExists(dialog_));
    const auto g = desktop_->geometry(dialog_);  // framed anew, perhaps elsewhere
    ASSERT_TRUE(g);
    layout_ = e2e::DialogLayoutOf(*g, false);
    EXPECT_GT(waitForValueInk(1), 0);  // it still shows its rows
    ASSERT_TRUE(desktop_->requestClose(dialog_));
    expectEndsWithStatusZero();
    std::remove(config.c_str());
}

// The screen shrinks under the program (RandR, on a nested server): what it
// opens afterwards, a picker and a message box over it, is centred on the new
// screen and inside it.
TEST_F(HostilePeerTest, AfterTheScreenIsResizedNewWindowsAreCentredOnIt)
{
    nested_ = e2e::XvfbServer::Nested(server_, 1024, 768);
    ASSERT_TRUE(nested_->ok()) << "Xephyr did not start";
    startProgram(nested_->display());
    ASSERT_TRUE(e2e::RunAndRead({"xrandr", "-display", nested_->display(), "-s", "800x600"}, {}));
    const RECT cell = valueCell(kFontRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    click(POINT{cell.right - 10, (cell.top + cell.bottom) / 2});
    // The windows titled Font once there are `count` of them, or at the limit.
    const auto fontWindows = [&](std::size_t count) {
        std::vector<unsigned long> fonts = desktop_->windowsTitled("Font");
        for (int tries = 0; tries < kLimitMs / 10 && fonts.size() != count; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            fonts = desktop_->windowsTitled("Font");
        }
        return fonts;
    };
    // The font dialog, then, on an empty name and Enter, its message box.
    for (std::size_t count : {1u, 2u}) {
        SCOPED_TRACE(count == 1 ? "the font dialog" : "its message box");
        const std::vector<unsigned long> fonts = fontWindows(count);
        ASSERT_EQ(fonts.size(), count) << "it did not open";
        const auto opened = desktop_->geometry(fonts.front());  // the topmost
        ASSERT_TRUE(opened);
        EXPECT_GE(opened->x, 0);
        EXPECT_GE(opened->y, 0);
        EXPECT_LE(opened->x + opened->width, 800);
        EXPECT_LE(opened->y + opened->height, 600);
        EXPECT_NEAR(opened->x + opened->width / 2, 400, 8);
        xdo({"key", "Return"});
    }
    // Each key once the window before has gone, as a person would press them:
    // a key sent while the keyboard moves on may reach no window of ours.
    ASSERT_EQ(fontWindows(1).size(), 1u) << "the message box stayed";
    xdo({"key", "Escape"});  // the font dialog
    ASSERT_TRUE(fontWindows(0).empty()) << "the font dialog stayed";
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// Another client clicks on the text row and types with XSendEvent, as
// xdotool does when given a window: nothing of it reaches the dialog, and the
// user's own click afterwards (XTEST, as a device's) is taken as usual.
TEST_F(HostilePeerTest, ClicksAndKeysSentByAnotherClientAreIgnored)
{
    startProgram(server_.display());
    const std::string window = std::to_string(dialog_);
    const RECT cell = valueCell(kTextRow);
    xdo({"mousemove", std::to_string((cell.left + cell.right) / 2), std::to_string((cell.top + cell.bottom) / 2)});
    xdo({"click", "--window", window, "1"});  // would open the text editor
    xdo({"type", "--window", window, "qqqq"});
    click(layout_.nameCell(0));
    const e2e::Screenshot shot = waitForScreen([&](const e2e::Screenshot& s) { return editorMovedToFirstRow(s); });
    ASSERT_TRUE(editorOpenAt(shot, 0)) << "the user's own click was not taken";
    EXPECT_EQ(valueInkWidth(shot, kTextRow), 0) << "the sent keys were typed into the text row";
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// Another client sends an XKB state event that says Caps Lock is on: the
// keyboard stays as the server has it, and "ace" typed by the user is stored
// as "ace", as wide as it was before the event.
TEST_F(HostilePeerTest, AKeyboardStateSentByAnotherClientIsIgnored)
{
    startProgram(server_.display());
    const RECT cell = valueCell(kTextRow);
    const POINT inCell{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // Types "ace" into the text row, after `before`; the width the row then shows.
    const auto typeAce = [&](const std::function<void()>& before) {
        click(inCell);
        xdo({"key", "ctrl+a", "BackSpace"});
        before();
        xdo({"type", "ace"});
        click(layout_.nameCell(0));
        const e2e::Screenshot shot = waitForScreen(
            [&](const e2e::Screenshot& s) { return editorOpenAt(s, 0) && valueInkWidth(s, kTextRow) > 0; });
        EXPECT_TRUE(editorOpenAt(shot, 0)) << "the click was not taken";
        return valueInkWidth(shot, kTextRow);
    };
    const int plain = typeAce([] {});
    ASSERT_GT(plain, 0) << "the typed text never showed";
    const int afterSentState = typeAce([&] {
        ASSERT_EQ(startPeer({MQ_E2E_SYNTHETIC_XKB, std::to_string(dialog_)}).waitExit(kLimitMs), std::optional<int>(0));
    });
    EXPECT_EQ(afterSentState, plain) << "the sent Caps Lock changed what was typed";
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// The user gives up a paste from an owner that sends its pieces slowly. While
// it waits the dialog is drawn again where another window passed over it;
// Escape ends the wait at once, nothing of it is stored, and the Escape neither
// closes the editor nor ends the dialog; what is typed next goes into the editor.
TEST_F(HostilePeerTest, EscapeEndsAPasteFromASlowOwner)
{
    startProgram(server_.display());
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    startPeer({MQ_E2E_HOSTILE_OWNER, "slow-incr"}, fds[1]);
    close(fds[1]);
    ASSERT_EQ(e2e::ReadFrom(fds[0], kLimitMs, '\n'), std::optional<std::string>("ready\n"));
    const RECT cell = valueCell(kTextRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    xdo({"key", "ctrl+v"});
    // The program waits for the owner's pieces from here on.
    ASSERT_EQ(e2e::ReadFrom(fds[0], kLimitMs, '\n'), std::optional<std::string>("asked\n"));
    close(fds[0]);
    const auto g = desktop_->geometry(dialog_);
    ASSERT_TRUE(g);
    desktop_->coverAndUncover(*g);
    // Seen before the Escape, so while the paste still waits (the Escape below
    // would reach the dialog, were it over).
    EXPECT_GT(waitForValueInk(1), 0) << "the dialog was not drawn again";
    xdo({"key", "Escape"});
    xdo({"type", "z"});
    click(layout_.nameCell(0));
    const e2e::Screenshot shot = waitForScreen([&](const e2e::Screenshot& s) { return editorMovedToFirstRow(s); });
    ASSERT_TRUE(editorOpenAt(shot, 0)) << "the program took no more input";
    const int width = valueInkWidth(shot, kTextRow);
    EXPECT_GT(width, 0) << "the typed z never showed: the Escape reached the editor";
    EXPECT_LT(width, 16) << "more than the typed z was stored";
    EXPECT_TRUE(program_->running()) << "the Escape reached the dialog";
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// The program's resident memory in KiB, from the kernel's account of it.
long ResidentKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The program owns a megabyte on the clipboard; a client asks for it from 200
// windows at once and takes no piece: only a few transfers start, they share
// the program's one copy of the text, and they end, so that another program
// gets the whole megabyte again: at once when the client goes away, in a
// moment when it stays without reading.
TEST_F(HostilePeerTest, ManyUnreadTransfersOfOurClipboardHoldNoCopies)
{
    startProgram(server_.display());
    const std::string text(1u << 20, 'm');
    const std::string path = ::testing::TempDir() + "mq_hostile_megabyte_" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary) << text;
    e2e::ChildProcess& xclip = startPeer({"xclip", "-selection", "clipboard", "-quiet", "-i", path});
    const auto clipboard = [&] {
        return e2e::RunAndRead({"xclip", "-selection", "clipboard", "-o"}, {"DISPLAY=" + display_}).value_or("");
    };
    for (int tries = 0; tries < kLimitMs / 20 && clipboard() != text; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::remove(path.c_str());
    // Pasted into the text row, then copied from it: the program owns the megabyte.
    const RECT cell = valueCell(kTextRow);
    click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    xdo({"key", "ctrl+v", "ctrl+a", "ctrl+c"});
    ASSERT_TRUE(xclip.waitExit(kLimitMs)) << "the program did not take the clipboard";
    ASSERT_EQ(clipboard().size(), text.size());

    const struct {
        const char* what;
        bool killed;  // it goes away; else it stays, reading nothing
    } clients[] = {{"goes away", true}, {"stops reading", false}};
    for (const auto& client : clients) {
        SCOPED_TRACE(client.what);
        const long before = ResidentKiB(program_->pid());
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        e2e::ChildProcess& requestor = startPeer({MQ_E2E_HOSTILE_REQUESTOR, "200"}, fds[1]);
        close(fds[1]);
        const std::optional<std::string> asked = e2e::ReadFrom(fds[0], kLimitMs, '\n');
        close(fds[0]);
        ASSERT_TRUE(asked && asked->rfind("asked ", 0) == 0) << "the requests were not all answered";
        const long grown = ResidentKiB(program_->pid()) - before;
        std::printf("[ memory ] 200 unread transfers of a megabyte, a client that %s: %ld KiB resident before, "
                    "%ld KiB more after\n",
                    client.what, before, grown);
        EXPECT_LT(std::stoi(asked->substr(6)), 200) << "every request started a transfer";
        EXPECT_LT(grown, 32 * 1024) << "the transfers hold copies of the text";
        if (client.killed) {
            ASSERT_EQ(kill(requestor.pid(), SIGKILL), 0);
            requestor.waitExit(kLimitMs);
            EXPECT_TRUE(clipboard() == text) << "another program no longer gets the whole text";
        } else {
            bool whole = false;
            for (int tries = 0; tries < kLimitMs / 100 && !whole; ++tries) {
                whole = clipboard() == text;
                if (!whole) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            EXPECT_TRUE(whole) << "the unread transfers never ended";
        }
    }
    EXPECT_TRUE(program_->running());
    xdo({"key", "Escape"});
    expectEndsWithStatusZero();
}

// A client announces an accessibility bus on the root window that cannot be
// joined: a socket that takes connections and never answers (the kernel
// takes them; nobody speaks), or an address of 4 MB. The dialog shows without
// waiting for the bus, one line of the program's own gives it up, and the
// program ends as ever.
TEST_F(HostilePeerTest, AnAccessibilityBusThatCannotBeJoinedCostsOneLineAndNoWait)
{
    char folder[] = "/tmp/mq_mute_bus_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string mute = std::string(folder) + "/bus";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    mute.copy(where.sun_path, sizeof where.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 16), 0);
    // The announcer stays connected, so that the server keeps its property.
    Display* announcer = XOpenDisplay(server_.display().c_str());
    ASSERT_NE(announcer, nullptr);
    const Atom busAtom = XInternAtom(announcer, "AT_SPI_BUS", False);

    const struct {
        const char* name;
        std::string address;
        const char* says;  // besides that the bus could not be joined
        bool later;        // the bus is given up only after a while: not before the dialog shows
    } cases[] = {
        {"silent", "unix:path=" + mute, "did not answer", true},
        {"4 MB", "unix:path=/" + std::string(4 << 20, 'a'), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XChangeProperty(announcer, DefaultRootWindow(announcer), busAtom, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(c.address.data()), static_cast<int>(c.address.size()));
        XSync(announcer, False);
        startProgram(server_.display());
        if (c.later) {
            EXPECT_EQ(errors(), "") << "the dialog showed only once the bus was given up";
        }
        for (int tries = 0; tries < kLimitMs / 10 && errors().find('\n') == std::string::npos; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(desktop_->requestClose(dialog_));
        const std::optional<int> status = program_->waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*status, 0);
        const std::string said = errors();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said.substr(0, 400);
        EXPECT_EQ(said.rfind("morrowquill: the accessibility bus is there but could not be joined (", 0), 0u)
            << said.substr(0, 400);
        EXPECT_NE(said.find(c.says), std::string::npos) << said.substr(0, 400);
        EXPECT_TRUE(program_->groupGone());
        program_.reset();
    }
    XCloseDisplay(announcer);
    close(listener);
    std::remove(mute.c_str());
    rmdir(folder);
}

// ---- the desktop's properties, as another client writes them ----

// Whether the window lies wholly on the 1024x768 screen of the test's server.
bool OnScreen(const e2e::WindowGeometry& g)
{
    return g.x >= 0 && g.y >= 0 && g.width > 1 && g.height > 1 && g.x + g.width <= 1024 && g.y + g.height <= 768;
}

std::string Shown(const e2e::WindowGeometry& g)
{
    return std::to_string(g.width) + "x" + std::to_string(g.height) + " at " + std::to_string(g.x) + "," +
        std::to_string(g.y);
}

// The root's desktop number and work area set by another client, before the
// program starts and while it runs: the dialog, and a picker opened after the
// change, land wholly on the screen, and the program ends as it should.
TEST_F(HostilePeerTest, RootPropertiesOfAnotherClientLeaveEveryWindowOnTheScreen)
{
    const auto setRoot = [this](const char* name, const char* items) {
        ASSERT_TRUE(
            e2e::RunAndRead({"xprop", "-root", "-f", name, "32c", "-set", name, items}, {"DISPLAY=" + display_}));
    };
    struct Case {
        const char* name;
        const char* desktopAtStart;
        const char* areaAtStart;
        const char* desktopLater;
        const char* areaLater;
    };
    const Case cases[] = {
        {"the last desktop number", "4294967295", "0,24,1024,744", "1073741823", "0,24,1024,744"},
        {"an area off the screen", "0", "5000,5000,400,400", "0", "0,0,65535,65535"},
        {"an area larger than the screen", "0", "0,0,65535,65535", "0", "5000,5000,400,400"},
        {"an empty area", "0", "300,300,0,0", "1073741823", "0,0,1,1"},
    };
    display_ = server_.display();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRoot("_NET_CURRENT_DESKTOP", c.desktopAtStart);
        setRoot("_NET_WORKAREA", c.areaAtStart);
        startProgram(display_);
        const auto dialog = desktop_->geometry(dialog_);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(OnScreen(*dialog)) << Shown(*dialog);
        setRoot("_NET_CURRENT_DESKTOP", c.desktopLater);
        setRoot("_NET_WORKAREA", c.areaLater);
        const RECT cell = valueCell(kFontRow);
        click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        click(POINT{cell.right - 10, (cell.top + cell.bottom) / 2});
        const auto picker = desktop_->waitForWindow("Font", kLimitMs);
        ASSERT_TRUE(picker) << "the font dialog did not open; the program said:\n" << errors();
        const auto opened = desktop_->geometry(*picker);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(OnScreen(*opened)) << Shown(*opened);
        xdo({"key", "Escape"});
        for (int tries = 0; tries < kLimitMs / 10 && desktop_->windowExists(*picker); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        xdo({"key", "Escape"});
        expectEndsWithStatusZero();
    }
}

// A window manager that tells absurd frame extents, from the first or a new
// set every 2 ms: the dialog keeps the size it has under a plausible frame,
// lands wholly on the screen, and works.
TEST_F(HostilePeerTest, AbsurdFrameExtentsNeitherShrinkNorLoseTheDialog)
{
    display_ = server_.display();
    underWindowManager_ = true;
    e2e::WindowGeometry steady{};
    for (const char* mode : {"steady", "huge", "flicker"}) {
        SCOPED_TRACE(mode);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        startPeer({MQ_E2E_HOSTILE_WM, mode}, fds[1]);
        close(fds[1]);
        EXPECT_EQ(e2e::ReadFrom(fds[0], kLimitMs, '\n'), std::optional<std::string>("ready\n"));
        startProgram(display_);
        const auto geometry = [&] { return desktop_->geometry(dialog_).value_or(e2e::WindowGeometry{}); };
        // While the extents change, the dialog is never smaller than under the steady frame.
        e2e::WindowGeometry smallest = geometry();
        for (pollfd said{fds[0], POLLIN, 0}; std::string(mode) == "flicker" && poll(&said, 1, 5) == 0;) {
            const e2e::WindowGeometry g = geometry();
            if (g.width * g.height < smallest.width * smallest.height) smallest = g;
        }
        if (std::string(mode) == "flicker") {
            EXPECT_EQ(e2e::ReadFrom(fds[0], kLimitMs, '\n'), std::optional<std::string>("settled\n"));
        }
        close(fds[0]);
        EXPECT_GE(smallest.width, steady.width) << Shown(smallest);
        EXPECT_GE(smallest.height, steady.height) << Shown(smallest);
        e2e::WindowGeometry now = geometry();
        if (steady.width == 0) steady = now;
        for (int tries = 0; tries < kLimitMs / 20 && (now.width != steady.width || now.height != steady.height);
             ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            now = geometry();
        }
        EXPECT_EQ(now.width, steady.width);
        EXPECT_EQ(now.height, steady.height);
        EXPECT_TRUE(OnScreen(now)) << Shown(now);
        layout_ = e2e::DialogLayoutOf(now, false);
        EXPECT_GT(waitForValueInk(1), 0);  // it shows its rows
        ASSERT_TRUE(desktop_->requestClose(dialog_));
        expectEndsWithStatusZero();
        peers_.clear();
    }
}

// ---- a window manager that comes and goes ----

// Whether the row `dy` below the window's top shows a caption bar's colour
// (active or not) along its right half, short of the close box.
bool CaptionAt(const e2e::Screenshot& s, const e2e::WindowGeometry& g, int dy)
{
    int caption = 0, all = 0;
    for (int x = g.x + g.width / 2; x < g.x + g.width - 30; ++x, ++all) {
        const std::uint32_t p = s.at(x, g.y + dy);
        caption += p == 0x000080 || p == 0x808080;
    }
    return all > 0 && caption == all;
}

// A window manager comes after the program and goes, or goes and comes back:
// while one runs, the dialog's window is its inside alone, framed by the
// window manager, with the rows where the inside puts them; while none runs,
// the window is the whole dialog, with the caption the window system draws
// and the rows where that frame puts them. Each state is seen twice, and the
// window is the same size each time.
TEST_F(HostilePeerTest, AWindowManagerThatComesOrGoesLaterTakesOrGivesBackTheFrame)
{
    constexpr int kCaptionMiddle = 12;  // below the window's top: the frame, then half the caption bar
    const auto geometry = [&] { return desktop_->geometry(dialog_).value_or(e2e::WindowGeometry{}); };
    for (const bool managedFirst : {false, true}) {
        SCOPED_TRACE(managedFirst ? "under a window manager first" : "without one first");
        std::unique_ptr<e2e::Openbox> openbox;
        e2e::WindowGeometry seen[2]{};  // framed by the window manager, and by ourselves
        for (int step = 0; step < 3; ++step) {
            const bool managed = (step % 2 == 0) == managedFirst;
            SCOPED_TRACE(managed ? "with a window manager" : "without one");
            if (managed) {
                openbox = std::make_unique<e2e::Openbox>(server_);
                ASSERT_TRUE(openbox->ok()) << "openbox did not take the screen";
            } else {
                openbox.reset();
            }
            underWindowManager_ = managed;
            if (step == 0) startProgram(server_.display());
            const e2e::WindowGeometry& other = seen[managed ? 1 : 0];
            e2e::WindowGeometry& same = seen[managed ? 0 : 1];
            // The window's size tells who frames it: the inside alone is the smaller.
            const auto settled = [&](const e2e::WindowGeometry& g) {
                if (same.width) return g.width == same.width && g.height == same.height;
                if (!other.width) return true;
                return managed ? g.width < other.width && g.height < other.height
                               : g.width > other.width && g.height > other.height;
            };
            e2e::WindowGeometry now = geometry();
            for (int tries = 0; tries < kLimitMs / 20 && !settled(now); ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                now = geometry();
            }
            EXPECT_TRUE(settled(now)) << Shown(now) << " against " << Shown(other);
            if (!same.width) same = now;
            EXPECT_TRUE(OnScreen(now)) << Shown(now);
            layout_ = e2e::DialogLayoutOf(now, !managed);
            EXPECT_GT(waitForValueInk(1), 0) << "no rows where the window's frame puts them";
            const e2e::Screenshot shot =
                waitForScreen([&](const e2e::Screenshot& s) { return CaptionAt(s, now, kCaptionMiddle) != managed; });
            EXPECT_NE(CaptionAt(shot, now, kCaptionMiddle), managed)
                << (managed ? "a caption of our own inside the frame" : "no caption of our own");
            EXPECT_TRUE(program_->running()) << errors();
        }
        ASSERT_TRUE(desktop_->requestClose(dialog_));
        expectEndsWithStatusZero();
    }
}

}  // namespace

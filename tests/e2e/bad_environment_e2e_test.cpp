// The real program in environments that go wrong. Each is answered clearly:
// the program runs as it should, or it ends with status 2 and one line of its
// own that names the display and the reason, and no line of a library's.
// The file picker, in a folder it cannot list, a folder of ten thousand
// files or one whose names are odd, opens where it can and takes them. Folder
// permissions bind root too: those cases run the program as nobody.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/program_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLimitMs = 20000;
constexpr char kTitle[] = "Morrowquill";
constexpr char kFilePicker[] = "Select file";
constexpr int kIconRowShown = 10;  // the Icon row, once the list is scrolled two rows down

enum class Expect {
    Refuses,        // status 2 and one line of ours
    Runs,           // the dialog shows its text (the file picker, when steps in it are given, opens
                    // with no message over it and ends; the Icon row holds a value or none), and
                    // the close box ends it with status 0
    EndsOnSigterm,  // SIGTERM while it is open ends it by that signal, leaving nothing behind
    RunsTwice,      // two at once on one display, each ended by its own close box
};

class BadEnvironmentTest;
struct BadEnvironment;
void PrintTo(const BadEnvironment& c, std::ostream* os);

// What a case sets up: the environment, and what the one line must say.
struct Arrangement {
    Arrangement(std::vector<std::string> environment = {}, std::vector<std::string> said = {})
            : env(std::move(environment)), says(std::move(said))
    {
    }
    std::vector<std::string> env;
    std::vector<std::string> says;
    std::string folder;   // where the program starts, the file picker's first folder; empty: the test's
    bool asUser = false;  // file permissions must bind: run as nobody when the test runs as root
    std::vector<std::vector<std::string>> inPicker;  // xdotool's steps once the file picker shows
    bool stores = false;                             // the Icon row shows a value after them
};

struct BadEnvironment {
    const char* name;
    Expect expect;
    std::function<Arrangement(BadEnvironmentTest&)> setup;
};

class BadEnvironmentTest : public ::testing::TestWithParam<BadEnvironment> {
public:
    // A virtual X server that takes anyone.
    e2e::XvfbServer& server()
    {
        if (!server_) server_ = std::make_unique<e2e::XvfbServer>();
        return *server_;
    }
    // One that takes only clients with its cookie.
    const std::string& refusingDisplay()
    {
        if (!refusing_) {
            const std::string auth = folder_ + "/cookie";
            std::ofstream(auth).close();
            // A cookie for any display number: the server reads it at start.
            e2e::RunAndRead({"xauth", "-f", auth, "add", ":0", ".", "0123456789abcdef0123456789abcdef"}, {});
            refusing_ = std::make_unique<e2e::XvfbServer>(std::vector<std::string>{"-auth", auth});
        }
        return refusing_->display();
    }
    // A display number no server has.
    static std::string deadDisplay()
    {
        for (int n = 3990; n > 3000; --n)
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                return ":" + std::to_string(n);
        return ":3999";
    }
    const std::string& folder() const { return folder_; }
    // A fontconfig configuration that lists no font at all.
    std::string emptyFontConfig()
    {
        const std::string path = folder_ + "/fonts.conf";
        std::ofstream(path)
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n";
        return path;
    }

protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/mq_bad_env_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder_ = tmpl;
    }
    void TearDown() override
    {
        programs_.clear();
        std::error_code ec;
        // The folders a case locked open again, so that one not root may remove them.
        for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
    }

    e2e::ChildProcess& start(const std::vector<std::string>& env, const std::string& workIn = {}, bool asUser = false,
                             const std::string& program = MQ_E2E_PROGRAM)
    {
        const std::string errors = folder_ + "/stderr" + std::to_string(programs_.size());
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::vector<std::string> all{"MORROWQUILL_DISPLAY"};
        all.insert(all.end(), env.begin(), env.end());
        std::vector<std::string> argv{program};
        if (asUser && geteuid() == 0) {
            // Root reads any folder: nobody does not, and may go into the test's.
            argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
            chmod(folder_.c_str(), 0755);
        }
        programs_.push_back(std::make_unique<e2e::ChildProcess>(
            argv, all, std::vector<e2e::ChildProcess::FdMap>{{fd, STDERR_FILENO}}, workIn));
        close(fd);
        return *programs_.back();
    }
    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server().display(), args)); }
    void click(POINT p) { xdo({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}); }
    // Scrolls the Icon row into view and opens its file picker.
    std::optional<unsigned long> openFilePicker(e2e::XDesktop& desktop, const e2e::DialogLayout& layout)
    {
        click(layout.scrollDownArrow());
        click(layout.scrollDownArrow());
        const RECT cell = layout.valueCell(kIconRowShown);
        click(e2e::Centre(cell));  // the "..." button shows
        click(POINT{cell.right - 10, e2e::Centre(cell).y});
        return desktop.waitForWindow(kFilePicker, kLimitMs);
    }
    std::string errorsOf(std::size_t i) const
    {
        std::ifstream in(folder_ + "/stderr" + std::to_string(i));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The first row's name cell shows dark text on its grey.
    static bool ShowsText(e2e::XDesktop& desktop, unsigned long window)
    {
        const auto g = desktop.geometry(window);
        if (!g) return false;
        const e2e::DialogLayout layout = e2e::DialogLayoutOf(*g, e2e::OwnFrame(false));
        const POINT cell = layout.nameCell(0);
        return WaitForScreen(desktop, [&](const e2e::Screenshot& s) {
            for (int y = cell.y - 6; y <= cell.y + 6; ++y)
                for (int x = cell.x - 4; x < cell.x + 50; ++x)
                    if ((s.at(x, y) & 0xFF) < 0x40 && ((s.at(x, y) >> 8) & 0xFF) < 0x40) return true;
            return false;
        });
    }

    // Whether part of the rectangle shows the selection's colour, or text's ink.
    static bool Selected(const e2e::Screenshot& s, const RECT& r)
    {
        return AnyPixel(s, r, [](std::uint32_t p) { return p == 0x000080; });
    }
    static bool Inked(const e2e::Screenshot& s, const RECT& r) { return AnyPixel(s, r, e2e::IsInk); }
    template <class Test> static bool AnyPixel(const e2e::Screenshot& s, const RECT& r, Test test)
    {
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                if (test(s.at(x, y))) return true;
        return false;
    }
    // Waits until `done` holds for the screen.
    template <class Done> static bool WaitForScreen(e2e::XDesktop& desktop, Done done)
    {
        return desktop.grabUntil(done, kLimitMs).has_value();
    }

    static bool WaitUntilGone(e2e::XDesktop& desktop, unsigned long window)
    {
        for (int tries = 0; tries < kLimitMs / 10 && desktop.windowExists(window); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !desktop.windowExists(window);
    }

    std::vector<std::unique_ptr<e2e::ChildProcess>> programs_;

private:
    std::string folder_;
    std::unique_ptr<e2e::XvfbServer> server_;
    std::unique_ptr<e2e::XvfbServer> refusing_;
};

TEST_P(BadEnvironmentTest, IsAnsweredClearly)
{
    const BadEnvironment& c = GetParam();
    const Arrangement setup = c.setup(*this);
    switch (c.expect) {
    case Expect::Refuses: {
        e2e::ChildProcess& program = start(setup.env);
        const std::optional<int> status = program.waitExit(kLimitMs);
        ASSERT_TRUE(status) << "the program did not end (or was killed by a signal)";
        EXPECT_EQ(*status, 2);
        const std::string said = errorsOf(0);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("morrowquill: ", 0), 0u) << said;
        for (const std::string& words : setup.says)
            EXPECT_NE(said.find(words), std::string::npos) << words << "\n" << said;
        EXPECT_TRUE(program.groupGone());
        return;
    }
    case Expect::Runs: {
        ASSERT_TRUE(server().ok());
        e2e::XDesktop desktop(server().display());
        std::vector<std::string> env = setup.env;
        env.push_back(server().displayEnv());
        e2e::ChildProcess& program = start(env, setup.folder, setup.asUser);
        const auto window = desktop.waitForWindow(kTitle, kLimitMs);
        ASSERT_TRUE(window) << errorsOf(0);
        ASSERT_TRUE(ShowsText(desktop, *window)) << "no text in the first row's name";
        if (!setup.inPicker.empty()) {
            const auto g = desktop.geometry(*window);
            ASSERT_TRUE(g);
            const e2e::DialogLayout layout = e2e::DialogLayoutOf(*g, e2e::OwnFrame(false));
            const auto picker = openFilePicker(desktop, layout);
            ASSERT_TRUE(picker) << "the file picker did not open; the program said:\n" << errorsOf(0);
            EXPECT_EQ(desktop.windowsTitled(kFilePicker).size(), 1u) << "a message over the picker";
            for (const std::vector<std::string>& step : setup.inPicker) xdo(step);
            ASSERT_TRUE(WaitUntilGone(desktop, *picker)) << "the picker did not end";
            // A click on the first row shown moves the editor there and hides
            // the Icon row's button (drawn perhaps a moment later). A stored
            // path shows from the cell's left; with none, the cell ends blank.
            click(layout.nameCell(0));
            const RECT icon = layout.valueCell(kIconRowShown);
            const bool shows = WaitForScreen(desktop, [&](const e2e::Screenshot& s) {
                if (!Selected(s, layout.valueCell(0))) return false;
                if (!setup.stores) return e2e::ValueInkWidth(s, layout, kIconRowShown) == 0;
                return Inked(s, RECT{icon.left, icon.top, (icon.left + icon.right) / 2, icon.bottom});
            });
            EXPECT_TRUE(shows) << (setup.stores ? "the Icon row shows no file" : "the Icon row shows something");
        }
        ASSERT_TRUE(desktop.requestClose(*window));
        EXPECT_EQ(program.waitExit(kLimitMs), std::optional<int>(0)) << errorsOf(0);
        EXPECT_EQ(errorsOf(0), "");
        EXPECT_TRUE(program.groupGone());
        return;
    }
    case Expect::EndsOnSigterm: {
        ASSERT_TRUE(server().ok());
        e2e::XDesktop desktop(server().display());
        e2e::ChildProcess& program = start({server().displayEnv()});
        const auto window = desktop.waitForWindow(kTitle, kLimitMs);
        ASSERT_TRUE(window) << errorsOf(0);
        ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
        EXPECT_EQ(program.waitExit(kLimitMs), std::nullopt);
        EXPECT_EQ(program.endingSignal(), SIGTERM) << "ended otherwise; it said:\n" << errorsOf(0);
        EXPECT_TRUE(program.groupGone());
        EXPECT_TRUE(WaitUntilGone(desktop, *window));
        EXPECT_EQ(errorsOf(0), "");
        return;
    }
    case Expect::RunsTwice: {
        ASSERT_TRUE(server().ok());
        e2e::XDesktop desktop(server().display());
        start({server().displayEnv()});
        start({server().displayEnv()});
        std::vector<unsigned long> windows;
        for (int tries = 0; tries < kLimitMs / 10 && windows.size() < 2; ++tries) {
            windows = desktop.windowsTitled(kTitle);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(windows.size(), 2u) << errorsOf(0) << errorsOf(1);
        for (unsigned long w : windows) {
            EXPECT_TRUE(ShowsText(desktop, w));
            ASSERT_TRUE(desktop.requestClose(w));
        }
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(programs_[i]->waitExit(kLimitMs), std::optional<int>(0)) << errorsOf(i);
            EXPECT_EQ(errorsOf(i), "");
        }
        return;
    }
    }
}

// The picker starts in a folder that holds one file, `name`, and takes it
// from the list with the keyboard.
Arrangement PickingTheOnlyFile(BadEnvironmentTest& t, const std::string& name)
{
    Arrangement a;
    a.folder = t.folder() + "/odd";
    mkdir(a.folder.c_str(), 0755);
    std::ofstream(a.folder + "/" + name).close();
    a.inPicker = {{"key", "Tab"}, {"key", "Down"}, {"key", "Return"}};
    a.stores = true;
    return a;
}

const BadEnvironment kCases[] = {
    {"NoDisplay", Expect::Refuses,
     [](BadEnvironmentTest&) {
         return Arrangement{{"DISPLAY", "WAYLAND_DISPLAY"}, {"DISPLAY", "MORROWQUILL_DISPLAY=headless"}};
     }},
    {"DeadDisplay", Expect::Refuses,
     [](BadEnvironmentTest&) {
         const std::string dead = BadEnvironmentTest::deadDisplay();
         return Arrangement{{"DISPLAY=" + dead, "WAYLAND_DISPLAY"}, {"\"" + dead + "\"", "no such socket"}};
     }},
    {"GarbageDisplay", Expect::Refuses,
     [](BadEnvironmentTest&) {
         return Arrangement{{"DISPLAY=no display here", "WAYLAND_DISPLAY"}, {"\"no display here\""}};
     }},
    {"RefusedDisplay", Expect::Refuses,
     [](BadEnvironmentTest& t) {
         const std::string d = t.refusingDisplay();
         return Arrangement{{"DISPLAY=" + d, "XAUTHORITY=/dev/null", "WAYLAND_DISPLAY"},
                            {"\"" + d + "\"", "refused", "Authorization required"}};
     }},
    {"StaleWaylandDisplay", Expect::Refuses,
     [](BadEnvironmentTest& t) {
         return Arrangement{{"DISPLAY", "WAYLAND_DISPLAY=wayland-gone", "XDG_RUNTIME_DIR=" + t.folder()},
                            {"\"wayland-gone\"", "no such socket"}};
     }},
    {"NoFontsAtAll", Expect::Runs,
     [](BadEnvironmentTest& t) {
         return Arrangement{{"FONTCONFIG_FILE=" + t.emptyFontConfig()}, {}};
     }},
    {"NoHome", Expect::Runs,
     [](BadEnvironmentTest&) {
         return Arrangement{{"HOME"}, {}};
     }},
    {"UnreadableHome", Expect::Runs,
     [](BadEnvironmentTest& t) {
         const std::string home = t.folder() + "/home";
         mkdir(home.c_str(), 0);
         Arrangement a{{"HOME=" + home}};
         a.asUser = true;
         return a;
     }},
    // The picker passes over a starting folder it cannot list, with no
    // message, and opens in the home folder.
    {"UnreadableStartingFolder", Expect::Runs,
     [](BadEnvironmentTest& t) {
         const std::string locked = t.folder() + "/locked";
         mkdir(locked.c_str(), 0755);
         std::ofstream(locked + "/unseen.gif").close();
         chmod(locked.c_str(), 0111);  // may be gone into, not listed
         Arrangement a{{"HOME=" + t.folder()}};
         a.folder = locked;
         a.asUser = true;
         a.inPicker = {{"key", "Escape"}};
         return a;
     }},
    {"FolderOfTenThousandFiles", Expect::Runs,
     [](BadEnvironmentTest& t) {
         const std::string many = t.folder() + "/many";
         mkdir(many.c_str(), 0755);
         for (int i = 0; i < 10000; ++i) {
             char name[16];
             std::snprintf(name, sizeof name, "/f%05d.gif", i);
             std::ofstream(many + name).close();
         }
         Arrangement a;
         a.folder = many;
         a.inPicker = {{"type", "f09999.gif"}, {"key", "Return"}};
         a.stores = true;
         return a;
     }},
    {"FileNameWithANewline", Expect::Runs,
     [](BadEnvironmentTest& t) { return PickingTheOnlyFile(t, "two\nlines.gif"); }},
    {"FileNameNotUtf8", Expect::Runs, [](BadEnvironmentTest& t) { return PickingTheOnlyFile(t, "bad-\xFF\xFE.gif"); }},
    {"SigtermWhileOpen", Expect::EndsOnSigterm, [](BadEnvironmentTest&) { return Arrangement{}; }},
    {"TwoInstancesAtOnce", Expect::RunsTwice, [](BadEnvironmentTest&) { return Arrangement{}; }},
};

void PrintTo(const BadEnvironment& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<BadEnvironment>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, BadEnvironmentTest, ::testing::ValuesIn(kCases), CaseName);

// dbus-x11 installed (or its stand-in dbus-launch first on PATH, where it is
// not), no session bus named, and a runtime folder that holds none: libdbus
// would launch one, which outlives the program. (The program's own
// end-to-end run has no runtime folder at all.)
const BadEnvironment kSessionBusCases[] = {
    {"DbusX11AndARuntimeFolderWithoutABus", Expect::Runs,
     [](BadEnvironmentTest& t) {
         const char* path = std::getenv("PATH");
         return Arrangement{{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + t.folder(),
                             std::string("PATH=") + MQ_E2E_DBUS_LAUNCH_DIR + ":" + (path ? path : "/usr/bin:/bin")}};
     }},
};

INSTANTIATE_TEST_SUITE_P(SessionBus, BadEnvironmentTest, ::testing::ValuesIn(kSessionBusCases), CaseName);

// A copy of the program beside every module of the build but its keys' (the
// X11 display's keyboard): it says so in one line, the mouse works, and keys
// do nothing (an Escape, which would end the dialog, leaves it open).
class MissingModuleTest : public BadEnvironmentTest {};

TEST_F(MissingModuleTest, WithoutItsKeysModuleTheDialogSaysSoOnceAndRunsByTheMouse)
{
    const fs::path built = fs::path(MQ_E2E_PROGRAM).parent_path();
    const fs::path bin = fs::path(folder()) / "bin";
    fs::create_directory(bin);
    fs::copy_file(MQ_E2E_PROGRAM, bin / "morrowquill");
    for (const fs::directory_entry& e : fs::directory_iterator(built))
        if (e.path().extension() == ".so" && e.path().filename() != MQ_E2E_KEYS_MODULE)
            fs::create_symlink(e.path(), bin / e.path().filename());
    ASSERT_TRUE(fs::exists(built / MQ_E2E_KEYS_MODULE)) << "the build has no keys module to leave out";

    ASSERT_TRUE(server().ok());
    e2e::XDesktop desktop(server().display());
    e2e::ChildProcess& program = start({server().displayEnv()}, {}, false, (bin / "morrowquill").string());
    const auto window = desktop.waitForWindow(kTitle, kLimitMs);
    ASSERT_TRUE(window) << errorsOf(0);
    ASSERT_TRUE(ShowsText(desktop, *window));
    const auto g = desktop.geometry(*window);
    ASSERT_TRUE(g);
    const e2e::DialogLayout layout = e2e::DialogLayoutOf(*g, e2e::OwnFrame(false));
    for (int row : {1, 2}) {
        if (row == 2) xdo({"key", "Escape"});  // before the click, in the order the program takes them
        click(layout.nameCell(row));
        EXPECT_TRUE(
            WaitForScreen(desktop, [&](const e2e::Screenshot& s) { return Selected(s, layout.valueCell(row)); }))
            << "a click on row " << row << " did not select it";
    }
    ASSERT_TRUE(desktop.windowExists(*window)) << "a key ended the dialog";
    ASSERT_TRUE(desktop.requestClose(*window));
    EXPECT_EQ(program.waitExit(kLimitMs), std::optional<int>(0)) << errorsOf(0);
    const std::string said = errorsOf(0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("morrowquill: ", 0), 0u) << said;
    EXPECT_NE(said.find(MQ_E2E_KEYS_MODULE), std::string::npos) << said;
}

}  // namespace

namespace {

// The stored font answers in the cache folder, and the font files they or
// fontconfig name, made into what they should not be. Each time the dialog
// shows its text without waiting, the program says in one line what was
// wrong with a font file it passed over (and nothing of a cache file, which
// it only replaces), and it ends having stored whole answers in its place.
class BadCacheTest : public BadEnvironmentTest {};

std::string CacheOf(const BadEnvironmentTest& t) { return t.folder() + "/cache"; }
std::string AnswersOf(const BadEnvironmentTest& t) { return CacheOf(t) + "/morrowquill/font-answers"; }

// The answers a headless run stores under `env` (besides XDG_CACHE_HOME).
std::string StoredAnswers(const BadEnvironmentTest& t, std::vector<std::string> env)
{
    env.insert(env.end(),
               {"MORROWQUILL_DISPLAY=headless", "MORROWQUILL_SCREENSHOT=" + t.folder() + "/first.png",
                "XDG_CACHE_HOME=" + CacheOf(t), "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_TRUE(e2e::RunAndRead({MQ_E2E_PROGRAM}, env)) << "the run that stores the answers failed";
    std::ifstream in(AnswersOf(t));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where stored answers would be, what `make` makes there.
Arrangement AnswersMadeInto(const BadEnvironmentTest& t, const std::function<void(const std::string&)>& make)
{
    fs::create_directories(CacheOf(t) + "/morrowquill");
    make(AnswersOf(t));
    return Arrangement{{"XDG_CACHE_HOME=" + CacheOf(t)}};
}

#if defined(__SANITIZE_ADDRESS__)
#define MQ_E2E_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MQ_E2E_SANITIZED 1
#endif
#endif

// Memory for the programs started while it lasts, so that reading without end
// ends in a failure rather than in the machine's memory. The sanitizers
// reserve terabytes of address space: under them there is no cap.
class MemoryCap {
public:
    MemoryCap()
    {
#ifndef MQ_E2E_SANITIZED
        getrlimit(RLIMIT_AS, &before_);
        rlimit capped = before_;
        capped.rlim_cur = std::min<rlim_t>(before_.rlim_cur, rlim_t(4) << 30);
        capped_ = setrlimit(RLIMIT_AS, &capped) == 0;
#endif
    }
    ~MemoryCap()
    {
        if (capped_) setrlimit(RLIMIT_AS, &before_);
    }

private:
    rlimit before_{};
    bool capped_ = false;
};

TEST_P(BadCacheTest, ShowsTextAndStoresItsAnswersAnew)
{
    const Arrangement setup = GetParam().setup(*this);
    ASSERT_TRUE(server().ok());
    e2e::XDesktop desktop(server().display());
    std::vector<std::string> env = setup.env;
    env.push_back(server().displayEnv());
    e2e::ChildProcess& program = [&]() -> e2e::ChildProcess& {
        const MemoryCap cap;
        return start(env);
    }();
    const auto window = desktop.waitForWindow(kTitle, kLimitMs);
    ASSERT_TRUE(window) << errorsOf(0);
    EXPECT_TRUE(ShowsText(desktop, *window)) << "no text in the first row's name; the program said:\n" << errorsOf(0);
    ASSERT_TRUE(desktop.requestClose(*window));
    EXPECT_EQ(program.waitExit(kLimitMs), std::optional<int>(0)) << errorsOf(0);
    const std::string said = errorsOf(0);
    if (setup.says.empty()) {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind("morrowquill: ", 0), 0u) << said;
        for (const std::string& words : setup.says)
            EXPECT_NE(said.find(words), std::string::npos) << words << "\n" << said;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(AnswersOf(*this))));
    std::ifstream in(AnswersOf(*this));
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "morrowquill font answers 2");
}

const BadEnvironment kBadCaches[] = {
    {"StoredAnswersAreAFifo", Expect::Runs,
     [](BadEnvironmentTest& t) { return AnswersMadeInto(t, [](const std::string& p) { mkfifo(p.c_str(), 0600); }); }},
    {"StoredAnswersLinkToDevZero", Expect::Runs,
     [](BadEnvironmentTest& t) {
         return AnswersMadeInto(t, [](const std::string& p) { fs::create_symlink("/dev/zero", p); });
     }},
    // Answers whose every font file is a FIFO, stamped as it is, so that they hold.
    {"StoredAnswersNameAFifo", Expect::Runs,
     [](BadEnvironmentTest& t) {
         std::istringstream lines(StoredAnswers(t, {}));
         const std::string fifo = t.folder() + "/font.ttf";
         mkfifo(fifo.c_str(), 0644);
         struct stat st {};
         stat(fifo.c_str(), &st);
         const std::string stamp = "1\t" + std::to_string(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec) +
             "\t0\t" + std::to_string(st.st_ino);
         std::string edited;
         for (std::string line; std::getline(lines, line);) {
             std::vector<std::string> f;
             std::istringstream fields(line);
             for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
             if (f.size() == 13 && f[0] == "file") {
                 f[4] = fifo;  // the file's path, then its stamp in the last four fields
                 line.clear();
                 for (int i = 0; i < 9; ++i) line += f[i] + '\t';
                 line += stamp;
             }
             edited += line + '\n';
         }
         EXPECT_NE(edited.find("\t" + fifo + "\t"), std::string::npos) << edited;
         std::ofstream(AnswersOf(t), std::ios::trunc) << edited;
         return Arrangement{{"XDG_CACHE_HOME=" + CacheOf(t)}, {fifo, "FIFO"}};
     }},
    // Two copies of one font; the one fontconfig matches first is cut short
    // once its cache holds it whole.
    {"FirstMatchedFontCutShort", Expect::Runs,
     [](BadEnvironmentTest& t) {
         const std::string fonts = t.folder() + "/fonts";
         fs::create_directories(fonts);
         fs::create_directories(t.folder() + "/fontconfig");
         for (const char* copy : {"/A.ttf", "/B.ttf"})
             fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts + copy);
         const std::string config = t.folder() + "/fontconfig/fonts.conf";
         std::ofstream(config)
             << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>" << fonts
             << "</dir><cachedir>" << t.folder() << "/fc-cache</cachedir></fontconfig>\n";
         const std::vector<std::string> env{"FONTCONFIG_FILE=" + config};
         const std::string stored = StoredAnswers(t, env);
         const std::size_t at = stored.find("\nfile\tDejaVu Sans\t");
         EXPECT_NE(at, std::string::npos) << stored;
         std::istringstream line(stored.substr(at + 1));
         std::string first;
         for (int i = 0; i < 5; ++i) std::getline(line, first, '\t');  // its fifth field
         EXPECT_EQ(first.rfind(fonts, 0), 0u) << first;
         fs::resize_file(first, fs::file_size(first) / 2);
         return Arrangement{{env[0], "XDG_CACHE_HOME=" + CacheOf(t)}, {first, "cut short"}};
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadCacheTest, ::testing::ValuesIn(kBadCaches),
                         [](const ::testing::TestParamInfo<BadEnvironment>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

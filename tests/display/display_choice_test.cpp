// The display chosen from the environment, and the one line said when there
// is none: every reason names what is wrong and how to run without a desktop.
#include "platform/display/display_choice.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The variables the choice (and the drivers it asks) read: while it lives,
// exactly the given ones are set; the process's own come back after.
class Environment {
public:
    explicit Environment(const std::vector<std::pair<const char*, std::string>>& set)
    {
        for (const char* name : kRead) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : set) setenv(name, value.c_str(), 1);
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved_)
            value ? static_cast<void>(setenv(name, value->c_str(), 1)) : static_cast<void>(unsetenv(name));
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static constexpr const char* kRead[] = {"MORROWQUILL_DISPLAY",    "MORROWQUILL_SCALE",
                                            "MORROWQUILL_SCREENSHOT", "DISPLAY",
                                            "WAYLAND_DISPLAY",        "XDG_RUNTIME_DIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A folder of the test's own for sockets, as XDG_RUNTIME_DIR would be.
std::string SocketFolder()
{
    const std::string dir = ::testing::TempDir() + "display_choice_" + std::to_string(getpid()) + "_run";
    mkdir(dir.c_str(), 0700);
    return dir;
}

// A Unix socket at `path` that takes connections and hangs up at once, or
// keeps them and says nothing: not a compositor. Ended with the object.
class FalseCompositor {
public:
    FalseCompositor(const std::string& path, bool hangsUp) : path_(path)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        unlink(path.c_str());
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0) return;
        thread_ = std::thread([this, hangsUp] {
            for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0;)
                hangsUp ? static_cast<void>(close(c)) : kept_.push_back(c);
        });
    }
    ~FalseCompositor()
    {
        shutdown(fd_, SHUT_RDWR);  // ends the accept
        if (thread_.joinable()) thread_.join();
        for (int c : kept_) close(c);
        close(fd_);
        unlink(path_.c_str());
    }

private:
    std::string path_;
    int fd_ = -1;
    std::vector<int> kept_;
    std::thread thread_;
};

// A socket file that nothing listens at any more.
void StaleSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    unlink(path.c_str());
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    close(fd);
}

constexpr char kProgram[] = "probe";

TEST(DisplayChoice, NoDisplayIsOneLineThatSaysWhyAndHowToRunWithoutOne)
{
    const std::string run = SocketFolder();
    StaleSocket(run + "/stale-0");
    FalseCompositor hangsUp(run + "/hangs-up-0", true), silent(run + "/silent-0", false);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> env;
        std::vector<std::string> errorHas;
    };
    const Case cases[] = {
        {"no display at all", {}, {"DISPLAY"}},
        {"a display name that is none", {{"MORROWQUILL_DISPLAY", "elsewhere"}}, {"MORROWQUILL_DISPLAY=elsewhere"}},
        // A Wayland name left over from another session, alone or with a
        // dead X display, ends the program with the reason.
        {"a stale Wayland name without its folder",
         {{"WAYLAND_DISPLAY", "mq-gone-0"}},
         {"\"mq-gone-0\"", "no such socket", "XDG_RUNTIME_DIR"}},
        {"a stale Wayland name",
         {{"WAYLAND_DISPLAY", "mq-gone-0"}, {"XDG_RUNTIME_DIR", run}},
         {"\"mq-gone-0\"", "no such socket", run + "/mq-gone-0"}},
        {"a Wayland socket nobody listens at",
         {{"WAYLAND_DISPLAY", "stale-0"}, {"XDG_RUNTIME_DIR", run}},
         {"\"stale-0\"", "refused"}},
        {"a Wayland socket that hangs up",
         {{"WAYLAND_DISPLAY", "hangs-up-0"}, {"XDG_RUNTIME_DIR", run}},
         {"\"hangs-up-0\"", "hung up"}},
        {"a Wayland socket that says nothing",
         {{"WAYLAND_DISPLAY", "silent-0"}, {"XDG_RUNTIME_DIR", run}},
         {"\"silent-0\"", "does not answer"}},
        {"a stale Wayland name and a dead X display",
         {{"WAYLAND_DISPLAY", "mq-gone-0"}, {"XDG_RUNTIME_DIR", run}, {"DISPLAY", ":3999"}},
         {"\"mq-gone-0\"", "no such socket", "\":3999\"", "/tmp/.X11-unix/X3999"}},
        {"the Wayland driver by name, with a dead X display too",
         {{"MORROWQUILL_DISPLAY", "wayland"},
          {"WAYLAND_DISPLAY", "mq-gone-0"},
          {"XDG_RUNTIME_DIR", run},
          {"DISPLAY", ":3999"}},
         {"Wayland display \"mq-gone-0\"", "no such socket"}},
        // The driver retired for the Wayland one is a name like any other
        // that is none, answered with the drivers there are.
        {"the retired SDL driver by name",
         {{"MORROWQUILL_DISPLAY", "sdl"}, {"DISPLAY", ":3999"}},
         {"MORROWQUILL_DISPLAY=sdl is not a display", "headless, x11 or wayland"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Environment env(c.env);
        const display::DisplayChoice choice = display::ChooseDisplay(kProgram);
        EXPECT_EQ(choice.display, nullptr);
        EXPECT_EQ(choice.error.find('\n'), std::string::npos) << choice.error;
        EXPECT_EQ(choice.error.rfind(std::string(kProgram) + ": ", 0), 0u) << choice.error;
        for (const std::string& has : c.errorHas)
            EXPECT_NE(choice.error.find(has), std::string::npos) << has << "\n" << choice.error;
        EXPECT_NE(choice.error.find("MORROWQUILL_DISPLAY=headless"), std::string::npos) << choice.error;
    }
}

// The virtual screen: 1024x768 logical pixels, a whole scale of device pixels
// each, and the picture's path; any other scale is refused, in one line.
TEST(DisplayChoice, HeadlessTakesAWholeScaleOnly)
{
    struct Case {
        const char* scale;  // nullptr: unset
        int deviceWidth;
    };
    for (const Case& c : {Case{nullptr, 1024}, Case{"1", 1024}, Case{"2", 2048}, Case{"4", 4096}}) {
        SCOPED_TRACE(c.scale ? c.scale : "unset");
        std::vector<std::pair<const char*, std::string>> set = {{"MORROWQUILL_DISPLAY", "headless"},
                                                                {"MORROWQUILL_SCREENSHOT", "/where/shot.png"}};
        if (c.scale) set.emplace_back("MORROWQUILL_SCALE", c.scale);
        const Environment env(set);
        const display::DisplayChoice choice = display::ChooseDisplay(kProgram);
        ASSERT_NE(choice.display, nullptr) << choice.error;
        ASSERT_NE(choice.headless, nullptr);
        EXPECT_EQ(choice.error, "");
        EXPECT_EQ(choice.screenshotPath, "/where/shot.png");
        EXPECT_EQ(choice.display->screenSize().cx, 1024);
        EXPECT_EQ(choice.display->screenSize().cy, 768);
        EXPECT_EQ(choice.headless->screenSize().cx, c.deviceWidth);
    }

    for (const char* bad : {"0", "5", "two", "1.5"}) {
        SCOPED_TRACE(bad);
        const Environment env({{"MORROWQUILL_DISPLAY", "headless"}, {"MORROWQUILL_SCALE", bad}});
        const display::DisplayChoice choice = display::ChooseDisplay(kProgram);
        EXPECT_EQ(choice.display, nullptr);
        EXPECT_EQ(choice.error.find('\n'), std::string::npos) << choice.error;
        EXPECT_EQ(choice.error.rfind(std::string(kProgram) + ": MORROWQUILL_SCALE=" + bad + " ", 0), 0u)
            << choice.error;
    }
}

}  // namespace

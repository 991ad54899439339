// The real program on a compositor of the tests' own that says absurd
// things once the dialog shows: it keeps its size, its picture and its
// wits, and still ends as the user asks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/display/test_compositor.h"

extern char** environ;

namespace {

using testing_compositor::SurfaceRecord;
using testing_compositor::TestCompositor;

// The index of the program's dialog among the surfaces, or -1 before it shows.
int DialogIndex(TestCompositor& compositor)
{
    // One snapshot is searched, so the index and the checks on it agree. The buffer's width is
    // tested too, since a surface can have its role and title before anything is drawn on it.
    const std::vector<SurfaceRecord> all = compositor.surfaces();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].role == "toplevel" && all[i].title == "Morrowquill" && all[i].bufferWidth > 0)
            return static_cast<int>(i);
    return -1;
}

// Polls `done` every 20 ms for about ten seconds. It is not called again once it has held, so a
// predicate may have an effect that works only once, such as reaping a child.
bool Until(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(WaylandProgram, AbsurdConfiguresScalesAndAnOutputGoneLeaveTheDialogWorking)
{
    TestCompositor compositor;
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("mq-wayland-program-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string err = (dir / "stderr").string();
    // This is the child's whole environment, nothing is inherited. The compositor must be made
    // before this, as its constructor sets the two variables read back here.
    std::vector<std::string> env = {"MORROWQUILL_DISPLAY=wayland",
                                    "NO_AT_BRIDGE=1",
                                    "WAYLAND_DISPLAY=" + std::string(std::getenv("WAYLAND_DISPLAY")),
                                    "XDG_RUNTIME_DIR=" + std::string(std::getenv("XDG_RUNTIME_DIR")),
                                    "XDG_CACHE_HOME=" + (dir / "cache").string(),
                                    "HOME=" + dir.string(),
                                    "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    // These pointers reach into the strings of `env`, which must stay unchanged until the spawn.
    // The null ends the list.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = MQ_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    ASSERT_TRUE(Until([&] { return DialogIndex(compositor) >= 0; }));
    const std::size_t dialog = static_cast<std::size_t>(DialogIndex(compositor));
    // A copy from before the absurd messages, to compare with later.
    const SurfaceRecord shown = compositor.surfaces()[dialog];
    compositor.configure(dialog, 0, 0);
    compositor.configure(dialog, 100000, 100000);
    compositor.configure(dialog, -1, INT32_MAX);
    compositor.setOutputScale(0);
    compositor.setOutputScale(1000);
    compositor.preferScale(dialog, 0);
    compositor.preferScale(dialog, 1u << 31);
    compositor.removeOutput();
    // The wanted outcome is that nothing changes, which gives no event to wait for, so the program
    // just gets time to react.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    int status = 0;
    // With WNOHANG, 0 means the child is still running.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended";
    const SurfaceRecord after = compositor.surfaces()[dialog];
    EXPECT_EQ(after.bufferWidth, shown.bufferWidth);
    EXPECT_EQ(after.bufferHeight, shown.bufferHeight);
    EXPECT_EQ(after.minWidth, shown.bufferWidth);  // its frame keeps its fixed size
    EXPECT_EQ(after.maxWidth, shown.bufferWidth);
    // Guards the index below. The cast comes first so that the product is not computed in int.
    ASSERT_EQ(after.pixels.size(), static_cast<std::size_t>(after.bufferWidth) * after.bufferHeight);
    // With an even height, half the size is the start of the middle row: at 320x280, 44800 is row
    // 140, and 80 more is a quarter of the way across. The mask drops the alpha byte.
    EXPECT_EQ(after.pixels[after.pixels.size() / 2 + after.bufferWidth / 4] & 0xFFFFFFu, 0xC0C0C0u)
        << "the dialog's face";

    compositor.close(dialog);
    ASSERT_TRUE(Until([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read only once the program has exited, so that all it wrote is there.
    std::ifstream said(err);
    std::stringstream text;
    text << said.rdbuf();
    std::string line;
    int lines = 0;
    for (std::istringstream in(text.str()); std::getline(in, line); ++lines)
        EXPECT_EQ(line.rfind("morrowquill: ", 0), 0u) << line;
    // Two bad values of each kind were sent. The configures and the lost output must add no line.
    EXPECT_EQ(lines, 2) << text.str();  // the output's scale, the fractional one: once each
    std::filesystem::remove_all(dir);
}

}  // namespace

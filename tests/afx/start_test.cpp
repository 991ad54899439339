// The framework's start-up, run as a program: the display chosen from the
// environment, InitInstance's answer, Run's exit code, the screenshot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs the probe with exactly `env` (plus HOME, for fontconfig, and the
// sanitizers' options) and `arg`.
Outcome RunProbe(const std::vector<std::string>& env, const std::string& arg)
{
    std::vector<std::string> envText = env;
    for (const char* kept : {"HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(kept)) envText.push_back(std::string(kept) + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = AFX_START_PROBE;
    std::string argument = arg;
    char* argv[] = {program.data(), argument.data(), nullptr};

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome out;
    char buf[512];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        out.stderrText.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    out.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return out;
}

int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

std::string TempPath(const char* name)
{
    return ::testing::TempDir() + "afx_start_" + std::to_string(getpid()) + "_" + name;
}

TEST(StartTest, TheDisplayAndInitInstanceDecideHowTheProgramEnds)
{
    struct Case {
        const char* name;
        std::vector<std::string> env;
        const char* arg;
        int status;
        std::vector<std::string> stderrHas;  // empty: stderr is not looked at
    };
    // Which display, and each reason there is none, is display_choice_test's;
    // here, that the start-up prints the one line and ends with status 2.
    const Case cases[] = {
        {"InitInstance FALSE ends at once", {"MORROWQUILL_DISPLAY=headless"}, "false", 0, {}},
        {"Run ends with the WM_QUIT code", {"MORROWQUILL_DISPLAY=headless"}, "quit 3", 3, {}},
        {"a main dialog that could not be made", {"MORROWQUILL_DISPLAY=headless"}, "no dialog", 0, {}},
        {"no display at all", {}, "false", 2, {"DISPLAY"}},
        {"a display name that is none",
         {"MORROWQUILL_DISPLAY=elsewhere"},
         "false",
         2,
         {"MORROWQUILL_DISPLAY=elsewhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunProbe(c.env, c.arg);
        EXPECT_EQ(out.status, c.status) << out.stderrText;
        if (c.stderrHas.empty()) continue;
        // one line, from the program, that says what is wrong and how to run it
        EXPECT_EQ(LineCount(out.stderrText), 1) << out.stderrText;
        EXPECT_EQ(out.stderrText.rfind("afx_start_probe: ", 0), 0u) << out.stderrText;
        for (const std::string& has : c.stderrHas)
            EXPECT_NE(out.stderrText.find(has), std::string::npos) << has << "\n" << out.stderrText;
        EXPECT_NE(out.stderrText.find("MORROWQUILL_DISPLAY=headless"), std::string::npos) << out.stderrText;
    }
}

TEST(StartTest, TheHeadlessScreenIsSavedWhereAsked)
{
    const std::string shot = TempPath("screen.png");
    std::remove(shot.c_str());
    const Outcome out = RunProbe({"MORROWQUILL_DISPLAY=headless", "MORROWQUILL_SCREENSHOT=" + shot}, "quit 0");
    EXPECT_EQ(out.status, 0) << out.stderrText;
    std::ifstream png(shot, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(shot.c_str());

    // a picture that cannot be written is a failure, said once
    const Outcome bad =
        RunProbe({"MORROWQUILL_DISPLAY=headless", "MORROWQUILL_SCREENSHOT=/nonexistent/dir/x.png"}, "quit 0");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.stderrText.find("/nonexistent/dir/x.png"), std::string::npos) << bad.stderrText;
}

// A whole scale enlarges the headless screen, and its picture.
TEST(StartTest, MorrowquillScaleEnlargesThePicture)
{
    const std::string shot = TempPath("scaled.png");
    const Outcome out =
        RunProbe({"MORROWQUILL_DISPLAY=headless", "MORROWQUILL_SCALE=2", "MORROWQUILL_SCREENSHOT=" + shot}, "quit 0");
    EXPECT_EQ(out.status, 0) << out.stderrText;
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    const auto wide = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];  // the IHDR width
    EXPECT_EQ(wide, 2 * 1024);
    std::remove(shot.c_str());
}

}  // namespace

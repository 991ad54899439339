// How long a dialog takes to start, seen from outside as a person sees it:
// from exec to its first complete frame on the X server, and the most memory
// it held by then (peak RSS). Morrowquill runs with each of its desktop drivers, next
// to a Qt 6 Widgets dialog of the same rows and to the floor of any X11
// program, all on one private Xvfb, in interleaved rounds; the medians are
// compared with Qt's.
//
// The first complete frame is the last damage the server reports before
// 300 ms of quiet: a background painted when the window maps is not yet the
// frame. Damage is watched on the root window, which sees the drawing of
// every window on it; nothing else draws on the private server.
//
// No program has an accessibility bus (nor a session bus to find one on):
// each pays only for looking. One more run of ours does not even look
// (NO_AT_BRIDGE=1), which shows what looking costs.
//
// What a program keeps between runs ($XDG_CACHE_HOME) is in a folder of the
// bench's own, which each program's first, uncounted run fills: the runs
// measure a start like the user's every one after the first, and no other
// program on the machine changes that folder meanwhile.
//
//   bench_startup [runs [program...]]   (at least 9 runs of each; 9 when not given)
//
// Each further program (another build's morrowquill, say the one a change
// started from) runs beside ours with both drivers, in the same rounds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/wayland_desktop.h"
#include "tests/e2e/xvfb_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr milliseconds kQuiet{300};
constexpr milliseconds kLimit{10000};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> env;  // "NAME=value", over the environment
};

struct Run {
    bool ok = false;
    double frameMs = 0;
    double rssMiB = 0;
    std::string why;  // when not ok
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Our environment without the display and bus choices, then the display's
// ("DISPLAY=:1", or a compositor's WAYLAND_DISPLAY and XDG_RUNTIME_DIR) and the run's own.
std::vector<std::string> Environment(const std::vector<std::string>& display, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        const std::string name = s.substr(0, s.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "MORROWQUILL_DISPLAY" ||
            name == "QT_QPA_PLATFORM" || name == "DBUS_SESSION_BUS_ADDRESS" || name == "AT_SPI_BUS_ADDRESS" ||
            name == "NO_AT_BRIDGE" || name == "XDG_CACHE_HOME" || name == "XDG_RUNTIME_DIR" || name == "WAYLAND_DEBUG")
            continue;
        env.push_back(s);
    }
    for (const std::string& d : display)
        if (d.find('=') != std::string::npos) env.push_back(d);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// VmHWM: the most resident memory the process has had since its exec.
std::optional<long> PeakRssKiB(pid_t pid)
{
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status) return std::nullopt;
    std::optional<long> kib;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (long v = 0; std::sscanf(line, "VmHWM: %ld kB", &v) == 1) kib = v;
    std::fclose(status);
    return kib;
}

class Bench {
public:
    explicit Bench(const std::string& display) : display_(display)
    {
        c_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c_)) return;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!damage || !damage->present) return;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb_damage_query_version_reply_t* version =
            xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr);
        if (!version) return;
        std::free(version);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_damage_create(c_, xcb_generate_id(c_), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(c_);
        ok_ = true;
    }
    ~Bench() { xcb_disconnect(c_); }
    bool ok() const { return ok_; }

    Run measure(const Program& p, const std::string& log)
    {
        settle();
        std::vector<std::string> argv = p.argv;
        std::vector<std::string> env = Environment({"DISPLAY=" + display_}, p.env);
        std::vector<char*> argp = Pointers(argv);
        std::vector<char*> envp = Pointers(env);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // its own group: it goes with all it starts

        Run run;
        pid_t pid = -1;
        const Clock::time_point start = Clock::now();
        const int failed = posix_spawn(&pid, argp[0], &files, &attr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        if (failed) {
            run.why = "could not be started: " + std::string(std::strerror(failed));
            return run;
        }
        std::optional<Clock::time_point> last;
        int status = 0;
        rusage usage{};
        bool ended = false;
        for (;;) {
            if (const auto at = nextDamage(last ? *last + kQuiet : start + kLimit)) {
                last = *at;
                continue;
            }
            if (!ok_) {
                run.why = "lost the X server";
                break;
            }
            if (last) {
                run.ok = true;
                run.frameMs = std::chrono::duration<double, std::milli>(*last - start).count();
                break;
            }
            if (Clock::now() >= start + kLimit) {
                run.why = "drew nothing within " + std::to_string(kLimit.count()) + " ms";
                break;
            }
            if (wait4(pid, &status, WNOHANG, &usage) == pid) {
                ended = true;
                run.why = "ended before it drew anything (see " + log + ")";
                break;
            }
        }
        // The peak of the program's own memory; the child's ru_maxrss would
        // also hold ours, which its exec replaced.
        const std::optional<long> peakKiB = ended ? std::nullopt : PeakRssKiB(pid);
        if (!ended) {
            kill(-pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
        run.rssMiB = peakKiB.value_or(usage.ru_maxrss) / 1024.0;
        return run;
    }

private:
    // The time of the next damage before `until` (and before the next look
    // at the child, every 20 ms); nullopt when none came.
    std::optional<Clock::time_point> nextDamage(Clock::time_point until)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const bool damage = (event->response_type & 0x7F) == damageEvent_;
                std::free(event);
                if (damage) return Clock::now();
            }
            if (xcb_connection_has_error(c_)) {
                ok_ = false;
                return std::nullopt;
            }
            const auto now = Clock::now();
            if (now >= until) return std::nullopt;
            const auto wait =
                std::min(std::chrono::duration_cast<milliseconds>(until - now) + milliseconds(1), milliseconds(20));
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(wait.count())) == 0 && Clock::now() >= until) return std::nullopt;
            if (fd.revents == 0) return std::nullopt;  // time to look at the child
        }
    }

    // Until the screen has been quiet a while: the last program's windows are gone.
    void settle()
    {
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        for (Clock::time_point quietUntil = Clock::now() + milliseconds(150);;) {
            if (const auto at = nextDamage(quietUntil)) quietUntil = *at + milliseconds(150);
            else if (!ok_ || Clock::now() >= quietUntil) return;
        }
    }

    std::string display_;
    xcb_connection_t* c_ = nullptr;
    uint8_t damageEvent_ = 0;
    bool ok_ = false;
};

// The same on a Wayland compositor (sway, headless), which tells clients
// nothing of frames: there the first complete frame is the program's last
// surface commit before 300 ms of quiet, read from libwayland's protocol log
// (WAYLAND_DEBUG) as it is written, the same way for every program.
class WaylandBench {
public:
    explicit WaylandBench(const e2e::WaylandDesktop& desktop) : desktop_(desktop) {}

    Run measure(const Program& p, const std::string& log)
    {
        std::vector<std::string> argv = p.argv;
        std::vector<std::string> extra = p.env;
        extra.emplace_back("WAYLAND_DEBUG=1");
        std::vector<std::string> env = Environment(desktop_.clientEnv(), extra);
        std::vector<char*> argp = Pointers(argv);
        std::vector<char*> envp = Pointers(env);
        int protocol[2];
        Run run;
        if (pipe2(protocol, O_CLOEXEC) != 0) {
            run.why = "no pipe";
            return run;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, protocol[1], STDERR_FILENO);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        pid_t pid = -1;
        const Clock::time_point start = Clock::now();
        const int failed = posix_spawn(&pid, argp[0], &files, &attr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        close(protocol[1]);
        if (failed) {
            close(protocol[0]);
            run.why = "could not be started: " + std::string(std::strerror(failed));
            return run;
        }
        std::optional<Clock::time_point> last;
        std::string pending;
        bool open = true;
        while (open) {
            const Clock::time_point until = last ? *last + kQuiet : start + kLimit;
            const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
            if (left <= 0) break;
            pollfd fd{protocol[0], POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
            char buf[65536];
            const ssize_t n = read(protocol[0], buf, sizeof buf);
            if (n <= 0) {
                open = false;
                break;
            }
            pending.append(buf, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string_view line(pending.data(), end);
                if (line.find("-> wl_surface@") != line.npos && line.find(".commit()") != line.npos)
                    last = Clock::now();
            }
        }
        const std::optional<long> peakKiB = PeakRssKiB(pid);
        kill(-pid, SIGKILL);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        close(protocol[0]);
        if (last) {
            run.ok = true;
            run.frameMs = std::chrono::duration<double, std::milli>(*last - start).count();
        } else {
            run.why = open ? "committed nothing within " + std::to_string(kLimit.count()) + " ms"
                           : "ended before it committed anything (see " + log + ")";
        }
        run.rssMiB = peakKiB.value_or(usage.ru_maxrss) / 1024.0;
        return run;
    }

private:
    const e2e::WaylandDesktop& desktop_;
};

// Runs every program once uncounted (the caches fill; one that does not
// start is left out), then `runs` interleaved rounds, and prints the medians
// against Qt's. False when a counted run failed.
template <class Measure>
bool Compare(const std::string& where, std::vector<Program> programs, int runs, const std::string& logDir,
             Measure measure)
{
    std::vector<Program> present;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const Run first = measure(programs[i], logDir + "/" + std::to_string(i) + ".log");
        if (first.ok) present.push_back(programs[i]);
        else std::printf("left out: %s (%s)\n", programs[i].name.c_str(), first.why.c_str());
    }
    std::vector<std::vector<double>> frames(present.size()), rss(present.size());
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < present.size(); ++k) {
            const std::size_t i = (k + round) % present.size();  // each takes each place in turn
            const Run run = measure(present[i], logDir + "/run.log");
            if (!run.ok) {
                std::fprintf(stderr, "bench_startup: %s %s\n", present[i].name.c_str(), run.why.c_str());
                return false;
            }
            frames[i].push_back(run.frameMs);
            rss[i].push_back(run.rssMiB);
        }
    }

    std::printf("\nMedians of %d interleaved runs on %s: exec to the first complete frame, peak RSS\n\n", runs,
                where.c_str());
    std::optional<std::size_t> qt;
    for (std::size_t i = 0; i < present.size(); ++i)
        if (present[i].name.rfind("Qt", 0) == 0) qt = i;
    std::printf("%-48s %12s %10s %9s %9s\n", "program", "first frame", "peak RSS", "frame/Qt", "RSS/Qt");
    for (std::size_t i = 0; i < present.size(); ++i) {
        const double f = Median(frames[i]), m = Median(rss[i]);
        std::printf("%-48s %9.1f ms %6.1f MiB", present[i].name.c_str(), f, m);
        if (qt) std::printf(" %9.2f %9.2f\n", f / Median(frames[*qt]), m / Median(rss[*qt]));
        else std::printf("\n");
    }
    if (!qt) std::printf("\nNo Qt 6 peer (qt6-base-dev was not installed at build time): no ratios.\n");
    if (qt) std::printf("\nTargets for Morrowquill: first frame and peak RSS each at most 0.25 x Qt's.\n");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(9, std::atoi(argv[1])) : 9;
    std::vector<Program> programs = {
        {"X11 floor: connect, map one window, one fill", {MQ_BENCH_FLOOR}, {}},
        {"Morrowquill, X11 driver", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11"}},
        {"Morrowquill, X11 driver, NO_AT_BRIDGE=1", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11", "NO_AT_BRIDGE=1"}},
        {"Morrowquill, SDL driver", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=sdl"}},
    };
    for (int i = 2; i < argc; ++i)
        for (const char* driver : {"x11", "sdl"})
            programs.push_back(
                {std::string(argv[i]) + ", " + driver, {argv[i]}, {std::string("MORROWQUILL_DISPLAY=") + driver}});
#ifdef MQ_BENCH_QT_PEER
    programs.push_back({"Qt 6 Widgets dialog, same rows", {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=xcb"}});
#endif
    e2e::XvfbServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "bench_startup: Xvfb did not start\n");
        return 1;
    }
    Bench bench(server.display());
    if (!bench.ok()) {
        std::fprintf(stderr, "bench_startup: the X server on %s has no DAMAGE extension\n", server.display().c_str());
        return 1;
    }
    char logTemplate[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(logTemplate)) {
        std::fprintf(stderr, "bench_startup: cannot make a folder in /tmp\n");
        return 1;
    }
    const std::string logDir = logTemplate;
    for (Program& p : programs) p.env.push_back("XDG_CACHE_HOME=" + logDir + "/cache");

    if (!Compare("one Xvfb (" + server.display() + ")", programs, runs, logDir,
                 [&](const Program& p, const std::string& log) { return bench.measure(p, log); }))
        return 1;

    // Our Wayland driver against Qt's on sway.
    const e2e::WaylandDesktop sway;
    if (!sway.ok()) {
        std::printf("\nNo Wayland run: sway did not start.\n");
        return 0;
    }
    std::vector<Program> onWayland = {
        {"Morrowquill, Wayland driver", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=wayland"}},
    };
#ifdef MQ_BENCH_QT_PEER
    onWayland.push_back({"Qt 6 Widgets dialog, same rows", {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=wayland"}});
#endif
    for (Program& p : onWayland) p.env.push_back("XDG_CACHE_HOME=" + logDir + "/cache");
    WaylandBench wayland(sway);
    if (!Compare("sway, headless (its protocol log)", onWayland, runs, logDir,
                 [&](const Program& p, const std::string& log) { return wayland.measure(p, log); }))
        return 1;
    return 0;
}

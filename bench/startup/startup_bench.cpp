// How long a dialog takes to start, seen from outside as a person sees it:
// from exec to its first complete frame on the X server, and the most memory
// it held by then (peak RSS). Morrowquill runs with each of its desktop drivers, next
// to a Qt 6 Widgets dialog of the same rows, to the floor of any X11
// program and to the floor of one that draws the rows' text through
// fontconfig and FreeType, all on one private Xvfb, in interleaved rounds; the medians are
// compared with Qt's.
//
// The first complete frame is the last damage the server reports before
// 300 ms of quiet: a background painted when the window maps is not yet the
// frame. Damage is watched on the root window, which sees the drawing of
// every window on it; nothing else draws on the private server.
//
// No program has an accessibility bus (nor a session bus to find one on):
// each pays only for looking. One more run of ours does not even look
// (NO_AT_BRIDGE=1), which shows what looking costs. Two more ask a session
// bus, as on a desktop: one with no accessibility bus on it, one where the
// bus launcher answers that assistive technologies are off.
//
// What a program keeps between runs ($XDG_CACHE_HOME) is in a folder of the
// bench's own for each program, which its first, uncounted run fills: the runs
// measure a start like the user's every one after the first, and no other
// program on the machine changes that folder meanwhile.
//
//   bench_startup [runs [program...]]   (at least 9 runs of each; 9 when not given)
//
// Each further program (another build's morrowquill, say the one a change
// started from) runs beside ours with both drivers, in the same rounds.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/startup/delay_proxy.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/wayland_desktop.h"
#include "tests/e2e/xvfb_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using bench::DelayProxy;
using std::chrono::milliseconds;
constexpr milliseconds kQuiet{300};
constexpr milliseconds kLimit{10000};

constexpr milliseconds kAnswerQuiet{150};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> env;  // "NAME=value", over the environment
    bool interacts = false;        // clicked and typed at after its first frame
    bool freshCache = false;       // each run a first start ever: an empty $XDG_CACHE_HOME
};

struct Run {
    bool ok = false;
    double frameMs = 0;
    double rssMiB = 0;
    std::string why;  // when not ok
    Clock::time_point start, frameAt, end;
    std::vector<double> clickMs, keyMs;
};

double Median(std::vector<double> v)
{
    if (v.empty()) return std::nan("");  // nothing answered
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

// Where a window shows, from what was drawn for it.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    void add(int l, int t, int r, int b)
    {
        if (empty()) *this = Box{l, t, r, b};
        else *this = Box{std::min(left, l), std::min(top, t), std::max(right, r), std::max(bottom, b)};
    }
};

class Bench {
public:
    // Watches `display` and starts the programs on `programDisplay` (a
    // forwarder to it, say), with `interactions` clicks and as many keys
    // after the first frame.
    Bench(const std::string& display, const std::string& programDisplay, int interactions)
            : display_(programDisplay), interactions_(interactions)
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
        if (interactions_ > 0 && !(input_ = XOpenDisplay(display.c_str()))) return;
        ok_ = true;
    }
    ~Bench()
    {
        if (input_) XCloseDisplay(input_);
        xcb_disconnect(c_);
    }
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
        run.start = start;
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
        Box box;
        for (;;) {
            if (const auto at = nextDamage(last ? *last + kQuiet : start + kLimit, &box)) {
                last = *at;
                continue;
            }
            if (!ok_) {
                run.why = "lost the X server";
                break;
            }
            if (last) {
                run.ok = true;
                run.frameAt = *last;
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
        if (run.ok && p.interacts) interact(box, run);
        run.end = Clock::now();
        if (!ended) {
            kill(-pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
        run.rssMiB = peakKiB.value_or(usage.ru_maxrss) / 1024.0;
        return run;
    }

private:
    // Clicks on two rows of the list in turn, then Down and Up in turn: each
    // moves the selection. The time from sending each to the last drawing it caused.
    void interact(const Box& window, Run& run)
    {
        const int x = window.left + 45;
        const int rows[] = {window.top + 64, window.top + 94};
        for (int i = 0; i < interactions_; ++i) {
            XTestFakeMotionEvent(input_, -1, x, rows[i % 2], CurrentTime);
            XTestFakeButtonEvent(input_, 1, True, CurrentTime);
            XTestFakeButtonEvent(input_, 1, False, CurrentTime);
            if (const auto ms = answered()) run.clickMs.push_back(*ms);
        }
        const KeyCode keys[] = {XKeysymToKeycode(input_, XK_Down), XKeysymToKeycode(input_, XK_Up)};
        for (int i = 0; i < interactions_; ++i) {
            XTestFakeKeyEvent(input_, keys[i % 2], True, CurrentTime);
            XTestFakeKeyEvent(input_, keys[i % 2], False, CurrentTime);
            if (const auto ms = answered()) run.keyMs.push_back(*ms);
        }
    }

    // Milliseconds from now (what was faked goes out) to the last drawing before a quiet spell.
    std::optional<double> answered()
    {
        XFlush(input_);
        const Clock::time_point sent = Clock::now();
        std::optional<Clock::time_point> last;
        for (;;) {
            const Clock::time_point until = (last ? *last : sent) + kAnswerQuiet;
            if (const auto at = nextDamage(until, nullptr)) last = *at;
            else if (!ok_ || Clock::now() >= until) break;
        }
        if (!last) return std::nullopt;
        return std::chrono::duration<double, std::milli>(*last - sent).count();
    }

    // The time of the next damage before `until` (and before the next look
    // at the child, every 20 ms); nullopt when none came. What it covered goes into `box`.
    std::optional<Clock::time_point> nextDamage(Clock::time_point until, Box* box)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const bool damage = (event->response_type & 0x7F) == damageEvent_;
                if (damage && box) {
                    const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                    box->add(d->area.x, d->area.y, d->area.x + d->area.width, d->area.y + d->area.height);
                }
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
            if (const auto at = nextDamage(quietUntil, nullptr)) quietUntil = *at + milliseconds(150);
            else if (!ok_ || Clock::now() >= quietUntil) return;
        }
    }

    std::string display_;
    int interactions_;
    xcb_connection_t* c_ = nullptr;
    Display* input_ = nullptr;  // XTest's, for the clicks and keys
    uint8_t damageEvent_ = 0;
    bool ok_ = false;
};

// A private session bus, as a desktop has one; with startLauncher, the
// accessibility bus launcher on it too, which answers that assistive
// technologies are off.
struct SessionBus {
    SessionBus()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        daemon = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"},
            std::vector<std::string>{}, std::vector<e2e::ChildProcess::FdMap>{{fds[1], 3}});
        close(fds[1]);
        const std::optional<std::string> line = e2e::ReadFrom(fds[0], 5000, '\n');
        close(fds[0]);
        if (line && line->find("unix:") == 0) address = line->substr(0, line->find('\n'));
    }

    bool startLauncher()
    {
        const std::string env = "DBUS_SESSION_BUS_ADDRESS=" + address;
        // Without the display: the bus it may start must not be announced on the root window the runs look at.
        launcher = std::make_unique<e2e::ChildProcess>(std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher"},
                                                       std::vector<std::string>{env, "DISPLAY"});
        // Once it holds its name: a question before would start another through the bus's activation.
        for (int i = 0; i < 100; ++i) {
            const std::optional<std::string> said =
                e2e::RunAndRead({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                                {env}, 2000);
            if (said && said->find("boolean true") != std::string::npos) return true;
            usleep(50000);
        }
        return false;
    }

    std::unique_ptr<e2e::ChildProcess> daemon;
    std::unique_ptr<e2e::ChildProcess> launcher;
    std::string address;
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

}  // namespace

// Each program once first, not counted: the caches fill, and what does not
// start at all (a driver that is not built) is left out. Then `runs` rounds,
// each program taking each place in turn.
struct Rows {
    std::vector<Program> programs;
    std::vector<std::vector<Run>> runs;
};

template <class Measuring>
std::optional<Rows> RunRounds(Measuring& bench, std::vector<Program> programs, int runs, const std::string& logDir)
{
    Rows rows;
    int fresh = 0;
    const auto withCache = [&](Program p) {
        // A folder of each program's own: another build's store must not be taken for ours.
        const std::string own = "/cache-" + std::to_string(std::hash<std::string>{}(p.name));
        p.env.push_back("XDG_CACHE_HOME=" + logDir + (p.freshCache ? "/fresh" + std::to_string(++fresh) : own));
        return p;
    };
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const Run first = bench.measure(withCache(programs[i]), logDir + "/" + std::to_string(i) + ".log");
        if (first.ok) rows.programs.push_back(programs[i]);
        else std::printf("left out: %s (%s)\n", programs[i].name.c_str(), first.why.c_str());
    }
    rows.runs.resize(rows.programs.size());
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < rows.programs.size(); ++k) {
            const std::size_t i = (k + round) % rows.programs.size();
            const Run run = bench.measure(withCache(rows.programs[i]), logDir + "/run.log");
            if (!run.ok) {
                std::fprintf(stderr, "bench_startup: %s %s\n", rows.programs[i].name.c_str(), run.why.c_str());
                return std::nullopt;
            }
            rows.runs[i].push_back(run);
        }
    }
    return rows;
}

template <class Of> double MedianOf(const std::vector<Run>& runs, Of of)
{
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(of(r));
    return Median(v);
}

// Every run's values of one kind together.
std::vector<double> Pooled(const std::vector<Run>& runs, std::vector<double> Run::*values)
{
    std::vector<double> all;
    for (const Run& r : runs) all.insert(all.end(), (r.*values).begin(), (r.*values).end());
    return all;
}

std::optional<std::size_t> Find(const Rows& rows, const std::string& name)
{
    for (std::size_t i = 0; i < rows.programs.size(); ++i)
        if (rows.programs[i].name == name) return i;
    return std::nullopt;
}

constexpr const char* kQt = "Qt 6 Widgets dialog, same rows";
constexpr const char* kQtFirst = "Qt 6 Widgets dialog, first start";

void PrintLocal(const Rows& rows, int runs, const std::string& where, const std::string& targets)
{
    std::printf("\nMedians of %d interleaved runs on %s: exec to the first complete frame, peak RSS\n\n", runs,
                where.c_str());
    const std::optional<std::size_t> qt = Find(rows, kQt), qtFirst = Find(rows, kQtFirst);
    std::printf("%-52s %12s %10s %9s %9s\n", "program", "first frame", "peak RSS", "frame/Qt", "RSS/Qt");
    for (std::size_t i = 0; i < rows.programs.size(); ++i) {
        const auto frame = [](const Run& r) { return r.frameMs; };
        const auto rss = [](const Run& r) { return r.rssMiB; };
        const double f = MedianOf(rows.runs[i], frame), m = MedianOf(rows.runs[i], rss);
        std::printf("%-52s %9.1f ms %6.1f MiB", rows.programs[i].name.c_str(), f, m);
        // A first start is compared with Qt's first start.
        const std::optional<std::size_t> peer = rows.programs[i].freshCache && qtFirst ? qtFirst : qt;
        if (peer)
            std::printf(" %9.2f %9.2f\n", f / MedianOf(rows.runs[*peer], frame), m / MedianOf(rows.runs[*peer], rss));
        else std::printf("\n");
    }
    if (!qt) std::printf("\nNo Qt 6 peer (qt6-base-dev was not installed at build time): no ratios.\n");
    std::printf("\nTargets for Morrowquill: %s\n", targets.c_str());
}

void PrintRemote(const Rows& rows, int runs, const DelayProxy& proxy, milliseconds eachWay, int interactions)
{
    std::printf("\nThrough a forwarder that holds each direction %lld ms (a round trip of %lld ms), Xvfb over TCP (no "
                "MIT-SHM); medians of %d interleaved runs.\n"
                "Round trips: the program's bursts of sending before its first frame, less one. Bytes: what it sent "
                "to the server, by the first frame and by the end of %d clicks and %d keys.\n\n",
                static_cast<long long>(eachWay.count()), static_cast<long long>(2 * eachWay.count()), runs,
                interactions, interactions);
    const milliseconds silence = eachWay * 3 / 2;
    const std::optional<std::size_t> qt = Find(rows, kQt);
    std::printf("%-40s %11s %6s %10s %10s %10s %10s\n", "program", "first frame", "trips", "click", "key", "KB start",
                "KB all");
    std::vector<double> qtValues;
    for (std::size_t i = 0; i < rows.programs.size(); ++i) {
        const std::vector<Run>& rs = rows.runs[i];
        const double frame = MedianOf(rs, [](const Run& r) { return r.frameMs; });
        const double trips = MedianOf(rs, [&](const Run& r) {
            return DelayProxy::Bursts(proxy.sentToServer(r.start, r.frameAt), silence) - 1.0;
        });
        const double startKB = MedianOf(
            rs, [&](const Run& r) { return DelayProxy::Bytes(proxy.sentToServer(r.start, r.frameAt)) / 1000.0; });
        const double allKB =
            MedianOf(rs, [&](const Run& r) { return DelayProxy::Bytes(proxy.sentToServer(r.start, r.end)) / 1000.0; });
        const bool interacts = rows.programs[i].interacts;
        const double click = Median(Pooled(rs, &Run::clickMs)), key = Median(Pooled(rs, &Run::keyMs));
        std::printf("%-40s %8.1f ms %6.0f", rows.programs[i].name.c_str(), frame, trips);
        if (interacts) std::printf(" %7.1f ms %7.1f ms %10.1f %10.1f", click, key, startKB, allKB);
        else std::printf(" %10s %10s %10.1f %10s", "", "", startKB, "");
        const std::size_t asked = interacts ? rs.size() * interactions : 0;
        const std::size_t unanswered = 2 * asked - Pooled(rs, &Run::clickMs).size() - Pooled(rs, &Run::keyMs).size();
        if (unanswered) std::printf("  (%zu of %zu drew nothing)", unanswered, 2 * asked);
        std::printf("\n");
        if (qt && i == *qt) qtValues = {frame, trips, click, key, startKB, allKB};
    }
    if (!qtValues.empty()) {
        std::printf("\nAs a share of Qt's:\n");
        for (std::size_t i = 0; i < rows.programs.size(); ++i) {
            if (!rows.programs[i].interacts || (qt && i == *qt)) continue;
            const std::vector<Run>& rs = rows.runs[i];
            const double trips = MedianOf(rs, [&](const Run& r) {
                return DelayProxy::Bursts(proxy.sentToServer(r.start, r.frameAt), silence) - 1.0;
            });
            const double allKB = MedianOf(
                rs, [&](const Run& r) { return DelayProxy::Bytes(proxy.sentToServer(r.start, r.end)) / 1000.0; });
            std::printf("%-40s first frame %5.2f, trips %5.2f, click %5.2f, key %5.2f, bytes %5.2f\n",
                        rows.programs[i].name.c_str(),
                        MedianOf(rs, [](const Run& r) { return r.frameMs; }) / qtValues[0], trips / qtValues[1],
                        Median(Pooled(rs, &Run::clickMs)) / qtValues[2], Median(Pooled(rs, &Run::keyMs)) / qtValues[3],
                        allKB / qtValues[5]);
        }
    }
    std::printf("\nTargets for Morrowquill: start-up in at most 5 round trips (at most 0.07 x Qt's); a click in one "
                "round trip; bytes for the start, the clicks and the keys at most Qt's.\n");
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(9, std::atoi(argv[1])) : 9;
    constexpr int kInteractions = 20;
    constexpr milliseconds kEachWay{10};
    std::vector<Program> local = {
        {"X11 floor: connect, map one window, one fill", {MQ_BENCH_FLOOR}, {}},
        {"xcb + fonts floor: fontconfig, FreeType, the rows", {MQ_BENCH_FONTS_FLOOR}, {}},
        {"Morrowquill, X11 driver", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11"}},
        {"Morrowquill, X11 driver, NO_AT_BRIDGE=1", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11", "NO_AT_BRIDGE=1"}},
        {"Morrowquill, X11 driver, first start", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11"}, false, true},
    };
    std::vector<Program> remote = {
        {"X11 floor", {MQ_BENCH_FLOOR}, {}},
        {"xcb + fonts floor", {MQ_BENCH_FONTS_FLOOR}, {}},
        {"Morrowquill, X11 driver", {MQ_BENCH_PROGRAM}, {"MORROWQUILL_DISPLAY=x11"}, true},
    };
    for (int i = 2; i < argc; ++i) {
        const std::string x11 = "MORROWQUILL_DISPLAY=x11";
        local.push_back({std::string(argv[i]) + ", x11", {argv[i]}, {x11}});
        local.push_back({std::string(argv[i]) + ", x11, first start", {argv[i]}, {x11}, false, true});
        remote.push_back({std::string(argv[i]) + ", x11", {argv[i]}, {x11}, true});
    }
#ifdef MQ_BENCH_QT_PEER
    local.push_back({kQt, {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=xcb"}});
    local.push_back({kQtFirst, {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=xcb"}, false, true});
    remote.push_back({kQt, {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=xcb"}, true});
#endif
    SessionBus bare;
    SessionBus withLauncher;
    if (bare.address.empty() || withLauncher.address.empty() || !withLauncher.startLauncher())
        std::printf("left out: the runs with a session bus (dbus-daemon or the bus launcher did not start)\n");
    else
        for (const auto& [name, bus] :
             {std::pair{"no accessibility bus", &bare}, std::pair{"accessibility off", &withLauncher}})
            local.push_back({std::string("Morrowquill, X11 driver, session bus, ") + name,
                             {MQ_BENCH_PROGRAM},
                             {"MORROWQUILL_DISPLAY=x11", "DBUS_SESSION_BUS_ADDRESS=" + bus->address}});
    char logTemplate[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(logTemplate)) {
        std::fprintf(stderr, "bench_startup: cannot make a folder in /tmp\n");
        return 1;
    }
    const std::string logDir = logTemplate;

    e2e::XvfbServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "bench_startup: Xvfb did not start\n");
        return 1;
    }
    {
        Bench bench(server.display(), server.display(), 0);
        if (!bench.ok()) {
            std::fprintf(stderr, "bench_startup: the X server on %s has no DAMAGE extension\n",
                         server.display().c_str());
            return 1;
        }
        const std::optional<Rows> rows = RunRounds(bench, local, runs, logDir);
        if (!rows) return 1;
        PrintLocal(*rows, runs, "one Xvfb (" + server.display() + ")",
                   "first frame at most 2 x the X11 floor's; a first start at most 0.25 x Qt's first start; peak RSS "
                   "at most 0.25 x Qt's.");
    }

    e2e::XvfbServer far({"-listen", "tcp"});
    const DelayProxy proxy(far.ok() ? std::atoi(far.display().c_str() + 1) : 0, kEachWay);
    if (!far.ok() || !proxy.ok()) {
        std::fprintf(stderr, "bench_startup: no Xvfb on TCP, or no port for the forwarder\n");
        return 1;
    }
    Bench bench(far.display(), "127.0.0.1:" + std::to_string(proxy.displayNumber()), kInteractions);
    if (!bench.ok()) {
        std::fprintf(stderr, "bench_startup: the X server on %s has no DAMAGE or XTEST extension\n",
                     far.display().c_str());
        return 1;
    }
    mkdir((logDir + "/far").c_str(), 0755);
    const std::optional<Rows> rows = RunRounds(bench, remote, runs, logDir + "/far");
    if (!rows) return 1;
    PrintRemote(*rows, runs, proxy, kEachWay, kInteractions);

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
    onWayland.push_back({kQt, {MQ_BENCH_QT_PEER}, {"QT_QPA_PLATFORM=wayland"}});
#endif
    WaylandBench wayland(sway);
    mkdir((logDir + "/wayland").c_str(), 0755);
    const std::optional<Rows> onSway = RunRounds(wayland, onWayland, runs, logDir + "/wayland");
    if (!onSway) return 1;
    PrintLocal(*onSway, runs, "sway, headless: its protocol log's last commit",
               "first frame and peak RSS at most 0.25 x Qt's.");
    return 0;
}

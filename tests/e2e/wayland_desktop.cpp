/*
 * Starts a compositor of the test's own, drives it from outside through helper processes, and
 * reads back what it shows. The constructor runs one of two start paths, and a failure in either
 * leaves the socket's path empty, which is how ok() tells. On sway, pointer and key requests go as
 * lines over a pipe to an input client that answers line by line, while windows are found in the
 * compositor's JSON tree. On weston, the presence of the X server object switches those same
 * requests to xdotool and XTEST, and windows are found by scanning a picture. Compositors start
 * slowly and give no signal here, so readiness, pictures and window places are polled against
 * deadlines.
 */
#include "tests/e2e/wayland_desktop.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
// After gtest: its names are macros of Xlib.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace e2e {
namespace {

// Applies to a single wait, not to the whole start: sway's start has three such waits in a row.
constexpr int kStartLimitMs = 20000;
constexpr int kAnswerLimitMs = 5000;
constexpr uid_t kNobody = 65534;  // sway refuses to run as root
constexpr int kPointerRoom = 64;  // of weston's X screen, beyond its output

std::string MakeRuntimeDir()
{
    std::string dir = ::testing::TempDir() + "wayland_XXXXXX";
    // mkdtemp writes the chosen letters over the X's in place, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(dir.data())) return {};
    chmod(dir.c_str(), 0700);
    // When the tests run as root, sway runs as kNobody and must be able to create its sockets and
    // lock files in here.
    if (geteuid() == 0 && chown(dir.c_str(), kNobody, kNobody) != 0) return {};
    return dir;
}

// The compositor as the unprivileged user it must be, going with the test even when the test dies.
std::vector<std::string> CompositorCommand(std::vector<std::string> argv, bool dropRoot)
{
    std::vector<std::string> command{"setpriv", "--pdeathsig", "KILL"};
    // The same number as kNobody, which owns the runtime folder: change both together. The options
    // must come before argv, since setpriv runs what follows them. As root, "sway --config f"
    // becomes "setpriv --pdeathsig KILL --reuid=65534 --regid=65534 --clear-groups sway --config
    // f".
    if (dropRoot && geteuid() == 0) command.insert(command.end(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// The first file in `dir` whose name starts with `prefix` and ends with `suffix`.
std::string FileIn(const std::string& dir, const std::string& prefix, const std::string& suffix)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The socket test matters for an empty suffix: libwayland keeps a lock file beside its
        // socket, so "wayland-1.lock" would match the prefix as well as "wayland-1" does.
        if (name.starts_with(prefix) && name.ends_with(suffix) && entry.is_socket(ec)) return entry.path().string();
    }
    return {};
}

// Polls `ready` every 20 ms until it holds or the limit has passed. It is asked at least once,
// even with a limit of 0, and a slow `ready` can overrun the limit, as the clock is read only
// between calls.
template <class Ready> bool WaitFor(Ready ready, int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A binary picture (P6) as grim writes it.
Screenshot FromPpm(const std::string& ppm)
{
    std::istringstream in(ppm);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    in >> magic >> w >> h >> maxValue;
    // Exactly one whitespace byte ends the header. Skipping more would swallow first pixels whose
    // bytes happen to look like spaces.
    in.get();
    Screenshot shot;
    const auto start = static_cast<std::size_t>(in.tellg());
    // The 3ull makes the product 64 bits wide, so a big picture does not overflow int. At 1024x768
    // the pixels take 2359296 bytes after the header.
    if (magic != "P6" || maxValue != 255 || w <= 0 || h <= 0 || ppm.size() < start + 3ull * w * h) return shot;
    shot.width = w;
    shot.height = h;
    shot.pixels.resize(static_cast<std::size_t>(w) * h);
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start);
    for (std::uint32_t& px : shot.pixels) {
        // Red ends up in the high byte: the bytes 20 40 60 (hex) become 0x204060, the form the
        // colour constants are compared in.
        px = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        p += 3;
    }
    return shot;
}

// The object of sway's tree around position `at` of `json`: from its '{' to its '}'.
std::string EnclosingObject(const std::string& json, std::size_t at)
{
    // Walking back, a '}' opens a finished sibling to be skipped and its '{' closes it again. In
    // {"rect": {"x": 1}, "name": "T"}, starting at "name", depth goes to 1 and back to 0 over the
    // rect, and the search ends at the outer '{'.
    int depth = 0;
    std::size_t open = at;
    for (; open > 0; --open) {
        if (json[open] == '}') ++depth;
        else if (json[open] == '{' && depth-- == 0) break;
    }
    // The '{' that ended the search also decremented depth to -1, so the forward count needs a
    // fresh start.
    depth = 0;
    // Starts on the '{' itself, so depth is 1 after the first step and back at 0 on its partner.
    for (std::size_t close = open; close < json.size(); ++close) {
        if (json[close] == '{') ++depth;
        else if (json[close] == '}' && --depth == 0) return json.substr(open, close - open + 1);
    }
    return {};
}

// The number after "key": in `json`, from `from` on.
std::optional<int> NumberAfter(const std::string& json, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nullopt;
    // The 3 covers the two quotes and the colon. For "width": 640, atoi starts at the space after
    // the colon, skips it and stops at the comma, giving 640; text that is no number gives 0.
    return std::atoi(json.c_str() + at + key.size() + 3);
}

// A rectangle {"x":..,"y":..,"width":..,"height":..} named `key` at the object's own level.
std::optional<WindowGeometry> RectNamed(const std::string& object, const std::string& key)
{
    // Only a key at depth 1 counts, because a container's nested nodes have rectangles under the
    // same names and may come earlier in the text. The four numbers are then the first ones found
    // after the key.
    std::size_t at = std::string::npos;
    int depth = 0;
    for (std::size_t i = 0; i < object.size(); ++i) {
        if (object[i] == '{' || object[i] == '[') ++depth;
        else if (object[i] == '}' || object[i] == ']') --depth;
        else if (depth == 1 && object.compare(i, key.size() + 3, "\"" + key + "\":") == 0) {
            at = i;
            break;
        }
    }
    if (at == std::string::npos) return std::nullopt;
    const auto x = NumberAfter(object, "x", at), y = NumberAfter(object, "y", at);
    const auto w = NumberAfter(object, "width", at), h = NumberAfter(object, "height", at);
    if (!x || !y || !w || !h) return std::nullopt;
    return WindowGeometry{*x, *y, *w, *h};
}

}  // namespace

WaylandDesktop::WaylandDesktop(const WaylandDesktopOptions& options) : options_(options)
{
    runtimeDir_ = MakeRuntimeDir();
    if (runtimeDir_.empty()) return;
    // startSway fills socket_ while it is still waiting, before the input client is known to work.
    // Clearing it on failure keeps ok() from reporting a half-started desktop.
    if (!(options_.compositor == Compositor::Sway ? startSway() : startWeston())) socket_.clear();
}

WaylandDesktop::~WaylandDesktop()
{
    // Closing the command pipe gives the input client its end of input. The client then goes
    // before the compositor it is connected to, and the folder after both. The X server goes last,
    // as a member destroyed after this body, so weston does not lose its display first.
    if (inputCommands_) std::fclose(inputCommands_);
    if (inputAnswers_ >= 0) close(inputAnswers_);
    input_.reset();
    compositor_.reset();
    std::error_code ec;
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_, ec);
}

bool WaylandDesktop::startSway()
{
    const std::string config = runtimeDir_ + "/sway.config";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // sway reads it. HEADLESS-1 is the name wlroots gives the first output of its headless back
    // end.
    std::ofstream(config) << "output HEADLESS-1 resolution " << options_.width << "x" << options_.height << " scale "
                          << options_.scale << "\nxwayland disable\n";
    // Under a strict umask, a file written by root would be unreadable to the user sway runs as.
    chmod(config.c_str(), 0644);
    // What it says goes to a log beside its socket, not into the test's output.
    const int log = open((runtimeDir_ + "/compositor.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    compositor_ = std::make_unique<ChildProcess>(
        CompositorCommand({"sway", "--config", config}, true),
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtimeDir_, "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                                 "WLR_LIBINPUT_NO_DEVICES=1", "WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK",
                                 "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DEBUG"},
        std::vector<ChildProcess::FdMap>{{log, STDERR_FILENO}});
    close(log);
    // The wait also ends when sway dies, so that a failed start does not use up the whole limit;
    // running() is therefore asked once more to tell the two endings apart. Both sockets are
    // needed: one for clients, the other for swaymsg.
    if (!WaitFor(
            [&] {
                socket_ = FileIn(runtimeDir_, "wayland-", "");
                swaySocket_ = FileIn(runtimeDir_, "sway-ipc.", ".sock");
                return !compositor_->running() || (!socket_.empty() && !swaySocket_.empty());
            },
            kStartLimitMs) ||
        !compositor_->running())
        return false;
    // Answering on its socket is not yet showing the output: ready once it tells of the output.
    if (!WaitFor(
            [&] {
                // A swaymsg that fails reads as an empty answer, which means not ready yet rather
                // than an error.
                return swaymsg({"-t", "get_outputs"}).value_or("").find("HEADLESS-1") != std::string::npos;
            },
            kStartLimitMs))
        return false;

    int commands[2], answers[2];
    // Close-on-exec keeps these ends out of other children. A stray copy of the command pipe's
    // write end would hide the end of input from the client.
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) return false;
    // The input client works in logical pixels, as movePointer's callers do: 1536 device pixels at
    // scale 1.5 are 1024.
    const int logicalW = static_cast<int>(std::lround(options_.width / scale()));
    const int logicalH = static_cast<int>(std::lround(options_.height / scale()));
    input_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{MQ_E2E_WAYLAND_INPUT, "--layout", options_.keyboardLayout, "--extent",
                                 std::to_string(logicalW), std::to_string(logicalH)},
        clientEnv(), std::vector<ChildProcess::FdMap>{{commands[0], STDIN_FILENO}, {answers[1], STDOUT_FILENO}});
    // The client has its own copies. While ours of the answers' write end stayed open, reading the
    // answers would meet no end of file after the client's death.
    close(commands[0]);
    close(answers[1]);
    inputCommands_ = fdopen(commands[1], "w");
    inputAnswers_ = answers[0];
    const std::optional<std::string> ready = ReadFrom(inputAnswers_, kStartLimitMs, '\n');
    return ready && ready->starts_with("ready");
}

bool WaylandDesktop::startWeston()
{
    // Its output is a window at the top left of its X server's screen, with
    // room around it for the pointer to leave it: weston follows the X
    // pointer only once it has entered the window.
    xserver_ = std::make_unique<XvfbServer>(std::vector<std::string>{
        "-screen", "0",
        std::to_string(options_.width + kPointerRoom) + "x" + std::to_string(options_.height + kPointerRoom) + "x24"});
    if (!xserver_->ok()) return false;
    xdesktop_ = std::make_unique<XDesktop>(xserver_->display());
    if (!xdesktop_->ok()) return false;
    // Weston takes its keymap's names from the X server.
    if (!RunAndRead({"setxkbmap", "-display", xserver_->display(), "-layout", options_.keyboardLayout}, {}))
        return false;
    const std::string config = runtimeDir_ + "/weston.ini";
    // The colour without its alpha byte must equal kBackground below. With no panel, the corners
    // of the output show plain background, and idle-time 0 keeps weston from blanking the screen.
    std::ofstream(config) << "[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n";
    // Weston takes whole scales, and its width and height are logical: an output of 2048 at scale
    // 2 is asked for as 1024 and fills 2048 pixels of the X screen.
    const int scale = std::max(1, std::atoi(options_.scale.c_str()));
    compositor_ = std::make_unique<ChildProcess>(
        CompositorCommand({"weston", "--backend=x11-backend.so", "--use-pixman", "--config=" + config,
                           "--socket=wayland-test", "--width=" + std::to_string(options_.width / scale),
                           "--height=" + std::to_string(options_.height / scale), "--scale=" + std::to_string(scale)},
                          false),
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtimeDir_, xserver_->displayEnv(), "WAYLAND_DISPLAY",
                                 "DBUS_SESSION_BUS_ADDRESS"},
        std::vector<ChildProcess::FdMap>{});
    // Ready once its shell has drawn the background.
    constexpr std::uint32_t kBackground = 0x204060;
    if (!WaitFor(
            [&] {
                // A dead weston ends the wait early; the running() after it turns that into a
                // failure.
                if (!compositor_->running()) return true;
                const Screenshot s = grab();
                return s.width > 0 && s.at(s.width - 1, s.height - 1) == kBackground;
            },
            kStartLimitMs) ||
        !compositor_->running())
        return false;
    // Set last, so ok() stays false until the background was seen. The name is the one given with
    // --socket, so no search is needed as on sway.
    socket_ = runtimeDir_ + "/wayland-test";
    // For an output of 1024x768 the pointer first goes to 1056, 800, in the margin outside
    // weston's window, and then to 0, 0 inside it. The pause gives weston time to see the two as
    // separate moves, the second one an entry.
    return Xdotool(xserver_->display(),
                   {"mousemove", std::to_string(options_.width + kPointerRoom / 2),
                    std::to_string(options_.height + kPointerRoom / 2), "sleep", "0.1", "mousemove", "0", "0"});
}

std::vector<std::string> WaylandDesktop::clientEnv() const
{
    // A full path: libwayland takes it as it is, whoever owns the runtime folder.
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtimeDir_, "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
}

std::optional<std::string> WaylandDesktop::swaymsg(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"swaymsg", "--socket", swaySocket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAndRead(argv, clientEnv(), kAnswerLimitMs);
}

Screenshot WaylandDesktop::grab()
{
    if (xdesktop_) {
        // The output's part of the X server's screen.
        const Screenshot all = xdesktop_->grab();
        // The X screen must cover the output, or the row copies below would read past its pixels.
        if (all.width < options_.width || all.height < options_.height) return Screenshot{};
        Screenshot shot{options_.width, options_.height, {}};
        shot.pixels.reserve(static_cast<std::size_t>(shot.width) * shot.height);
        // Rows are cut out one by one because the X screen is kPointerRoom wider than the output.
        // With an output 1024 wide, the screen's rows are 1088 long, so row 2 starts at pixel 2176
        // and 1024 pixels are taken from there.
        for (int y = 0; y < shot.height; ++y)
            shot.pixels.insert(shot.pixels.end(), all.pixels.begin() + static_cast<std::ptrdiff_t>(y) * all.width,
                               all.pixels.begin() + static_cast<std::ptrdiff_t>(y) * all.width + shot.width);
        return shot;
    }
    const std::optional<std::string> ppm = RunAndRead({"grim", "-t", "ppm", "-"}, clientEnv(), kAnswerLimitMs);
    return ppm ? FromPpm(*ppm) : Screenshot{};
}

std::optional<Screenshot> WaylandDesktop::grabUntil(const std::function<bool(const Screenshot&)>& done, int limitMs)
{
    // Kept outside the lambda so that the caller gets the very picture `done` accepted, not a
    // later one that may differ.
    std::optional<Screenshot> shot;
    if (!WaitFor(
            [&] {
                shot = grab();
                // The width is tested first, so `done` can look at pixels without checking for a
                // failed grab.
                return shot->width > 0 && done(*shot);
            },
            limitMs))
        return std::nullopt;
    return shot;
}

void WaylandDesktop::savePicture(const Screenshot& shot, const std::string& pngPath) const
{
    // ImageMagick reads the picture as a PPM on its standard input.
    const std::string ppm = pngPath + ".ppm";
    {
        // The inner block closes the stream, so all bytes are in the file before convert opens it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
        for (std::uint32_t p : shot.pixels) {
            // The casts keep the lowest byte of each shift: 0x204060 is written as 20, 40, 60
            // (hex).
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
    }
    RunAndRead({"convert", ppm, pngPath}, {});
    std::filesystem::remove(ppm);
}

std::optional<WindowGeometry> WaylandDesktop::swayGeometry(const std::string& title)
{
    const std::optional<std::string> tree = swaymsg({"-t", "get_tree", "--raw"});
    if (!tree) return std::nullopt;
    // The quotes on both sides make this a match of the whole title: "Color" does not find a
    // window named "Colors". The single space after the colon is part of the match, so it depends
    // on how swaymsg prints its raw JSON.
    const std::size_t at = tree->find("\"name\": \"" + title + "\"");
    if (at == std::string::npos) return std::nullopt;
    const std::string view = EnclosingObject(*tree, at);
    // The container's place on the output, and the surface's within it.
    const auto rect = RectNamed(view, "rect"), inner = RectNamed(view, "window_rect");
    // A container whose inner rectangle has no width shows no surface, so it counts as no window
    // yet and waitForWindow goes on asking.
    if (!rect || !inner || inner->width <= 0) return std::nullopt;
    // The inner rectangle is relative to the container: a container at 100, 50 with its surface at
    // 2, 24 within it puts the surface at 102, 74.
    return WindowGeometry{rect->x + inner->x, rect->y + inner->y, inner->width, inner->height};
}

std::optional<WindowGeometry> WaylandDesktop::pictureGeometry()
{
    // Out of the way, so that the pointer's picture is not taken for a window's.
    movePointer(0, 0);
    const Screenshot shot = grab();
    if (shot.width <= 0) return std::nullopt;
    // Relies on the window leaving the bottom right corner of the output free.
    const std::uint32_t background = shot.at(shot.width - 1, shot.height - 1);
    // Only this square is left out, not its rows and columns. A window starting at 10, 10 is still
    // measured from there, as long as it reaches beyond the square in both directions.
    const int pointerArea = static_cast<int>(48 * scale());  // the pointer's picture at the top left
    // Inverted bounds: the first differing pixel sets all four, and a right edge still at -1 means
    // that nothing but background was seen.
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if ((x >= pointerArea || y >= pointerArea) && shot.at(x, y) != background) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    const double s = scale();
    // The right and bottom edges are inclusive, hence the 1. At scale 2, pixels 200 to 839 give x
    // 100 and width (839 - 200 + 1) / 2 = 320.
    return WindowGeometry{static_cast<int>(left / s), static_cast<int>(top / s),
                          static_cast<int>((right - left + 1) / s), static_cast<int>((bottom - top + 1) / s)};
}

std::optional<WindowGeometry> WaylandDesktop::waitForWindow(const std::string& title, int limitMs)
{
    // Settled: the compositor places a new window, then frames it, so the
    // same place read twice a moment apart is where it stays.
    std::optional<WindowGeometry> g, before;
    const auto same = [](const WindowGeometry& a, const WindowGeometry& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    WaitFor(
        [&] {
            before = g;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // A failed reading empties g, so two good readings in a row are needed again. On
            // weston the title plays no part, and each reading moves the pointer to 0, 0.
            g = options_.compositor == Compositor::Sway ? swayGeometry(title) : pictureGeometry();
            return g && before && same(*g, *before);
        },
        limitMs);
    return g && before && same(*g, *before) ? g : std::nullopt;
}

bool WaylandDesktop::windowShown(const std::string& title) { return swayGeometry(title).has_value(); }

bool WaylandDesktop::requestClose(const std::string& title)
{
    if (options_.compositor != Compositor::Sway) return false;
    // The title is a regular expression to sway, and the anchors make it match whole. True means
    // that swaymsg delivered the request, not that the window is gone; callers wait for that
    // themselves.
    return swaymsg({"[title=\"^" + title + "$\"]", "kill"}).has_value();
}

bool WaylandDesktop::command(const std::string& line)
{
    // Without the input client, as on weston, there is nobody to write to.
    if (!inputCommands_) return false;
    std::fprintf(inputCommands_, "%s\n", line.c_str());
    // A stream on a pipe is fully buffered: unflushed, the line would stay here while we wait for
    // its answer. Waiting for the answer keeps a press from being sent before the move ahead of it
    // was dealt with.
    std::fflush(inputCommands_);
    const std::optional<std::string> answer = ReadFrom(inputAnswers_, kAnswerLimitMs, '\n');
    return answer && answer->starts_with("ok");
}

bool WaylandDesktop::movePointer(int x, int y)
{
    if (xserver_) {
        // The X server counts in device pixels: 100, 50 at scale 2 becomes 200, 100. No offset is
        // added, because the output lies at the X screen's top left.
        const double s = scale();
        return Xdotool(xserver_->display(),
                       {"mousemove", std::to_string(static_cast<int>(x * s)), std::to_string(static_cast<int>(y * s))});
    }
    return command("move " + std::to_string(x) + " " + std::to_string(y));
}

bool WaylandDesktop::button(int b, bool down)
{
    if (xserver_) return Xdotool(xserver_->display(), {down ? "mousedown" : "mouseup", std::to_string(b)});
    return command((down ? "down " : "up ") + std::to_string(b));
}

bool WaylandDesktop::click(int x, int y) { return movePointer(x, y) && button(1, true) && button(1, false); }

bool WaylandDesktop::wheel(int notches)
{
    if (xserver_) {
        // X's wheel is buttons 4 (away) and 5 (towards the user), one click a notch.
        std::vector<std::string> args;
        for (int i = 0; i < std::abs(notches); ++i) args.insert(args.end(), {"click", notches > 0 ? "4" : "5"});
        // No notches means nothing to do, which counts as success without running xdotool. For -2
        // the arguments are "click 5 click 5".
        return args.empty() || Xdotool(xserver_->display(), args);
    }
    return command("wheel " + std::to_string(notches));
}

bool WaylandDesktop::key(int code, bool down)
{
    if (xserver_) {
        // Through XTEST by key code (X's are evdev's and 8): xdotool takes key names only.
        ::Display* dpy = XOpenDisplay(xserver_->display().c_str());
        if (!dpy) return false;
        // KEY_A, evdev code 30, is sent as X key code 38.
        const bool sent = XTestFakeKeyEvent(dpy, static_cast<unsigned>(code + 8), down, CurrentTime);
        // Waits until the server has handled the event, so it is not lost with the connection and
        // the next key comes after it.
        XSync(dpy, False);
        XCloseDisplay(dpy);
        return sent;
    }
    return command((down ? "keydown " : "keyup ") + std::to_string(code));
}

bool WaylandDesktop::type(const std::string& text)
{
    if (xserver_) return Xdotool(xserver_->display(), {"type", "--delay", "20", text});
    return RunAndRead({"wtype", "-d", "20", text}, clientEnv()).has_value();
}

void WaylandDesktop::kill()
{
    // Ends the compositor alone: socket_ keeps its value, so ok() stays true, and the rest is left
    // to the destructor.
    if (compositor_) compositor_->kill();
}

}  // namespace e2e

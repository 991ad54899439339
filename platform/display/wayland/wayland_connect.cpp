/*
 * Opens the connection in two steps: a plain socket probe finds out whether anything listens and,
 * if not, why; only when it succeeds is libwayland asked to connect. Each failure is handed to
 * CannotOpen, which names the display by the same rule as the probe. RoundTrip then waits, with a
 * time limit, for the answer to a sync request. What libwayland logs goes through Keep into one
 * stored string, which LibraryLastSaid returns.
 */
#include "platform/display/wayland/wayland_connect.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/stderr_catcher.h"
#include "platform/text/utf8.h"

namespace wayland {
namespace {

// An unset variable and an empty one give the same empty string, so callers test for both with
// empty().
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Why nothing listens at the socket WAYLAND_DISPLAY names; empty when something does.
std::string SocketProblem()
{
    // An empty value falls back to wayland-0, so name has at least one character and front() below
    // is valid.
    const std::string name = Env("WAYLAND_DISPLAY").empty() ? "wayland-0" : Env("WAYLAND_DISPLAY");
    std::string path = name;
    if (name.front() != '/') {
        if (Env("XDG_RUNTIME_DIR").empty())
            return "no such socket (XDG_RUNTIME_DIR, where its socket would be, is not set)";
        path = Env("XDG_RUNTIME_DIR") + "/" + name;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The terminating null must fit too: with Linux's 108-byte sun_path, a path of 107 characters
    // passes and one of 108 is turned away before the copy.
    if (path.size() >= sizeof addr.sun_path) return "no such socket (" + path + " is too long a socket path)";
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("no socket can be made: ") + std::strerror(errno);
    const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // Kept before close(), which may set errno itself.
    const int error = errno;
    close(fd);
    if (rc == 0) return {};
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "no such socket (" + path + ")";
    case ECONNREFUSED: return "refused: no compositor listens at " + path;
    case EACCES: return "refused: " + path + " may not be opened";
    default: return path + ": " + std::strerror(error);
    }
}

// What libwayland last said of its own accord (a protocol error, say), kept
// for our one line instead of its own lines on standard error.
std::string& LastSaid()
{
    static std::string said;
    return said;
}

void Keep(const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    // A later message replaces the earlier one, and what exceeds 511 characters is cut off by
    // vsnprintf.
    LastSaid() = text::OneLine(line);
}

}  // namespace

std::string LibraryLastSaid() { return LastSaid(); }

std::string CannotOpen(const std::string& why)
{
    const std::string name = Env("WAYLAND_DISPLAY").empty() ? "wayland-0" : Env("WAYLAND_DISPLAY");
    return "cannot open the Wayland display \"" + name + "\": " + why;
}

wl_display* Connect(std::string* whyNot)
{
    if (std::string why = SocketProblem(); !why.empty()) {
        if (whyNot) *whyNot = CannotOpen(why);
        return nullptr;
    }
    // libwayland writes its own complaints to standard error: caught, they
    // become part of our one line.
    display::StderrCatcher catcher;
    wl_log_set_handler_client(Keep);
    wl_display* d = wl_display_connect(nullptr);
    // Read before catcher.end(), whose own calls could change errno.
    const int error = errno;
    const std::string said = catcher.end();
    if (!d && whyNot) *whyNot = CannotOpen(std::string("refused: ") + (said.empty() ? std::strerror(error) : said));
    return d;
}

bool RoundTrip(wl_display* d, int ms, std::string* whyNot)
{
    bool answered = false;
    static const wl_callback_listener kDone{
        [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback* sync = wl_display_sync(d);
    wl_callback_add_listener(sync, &kDone, &answered);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::string why;
    while (!answered && why.empty()) {
        // Non-zero means events are already queued: they must be dispatched before a read can be
        // prepared, and one of them may be the answer.
        if (wl_display_prepare_read(d) != 0) {
            if (wl_display_dispatch_pending(d) < 0) why = "the compositor hung up without answering";
            continue;
        }
        wl_display_flush(d);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            // A prepared read must end in either a read or a cancel, so giving up cancels it.
            wl_display_cancel_read(d);
            why = "the compositor does not answer";
        } else if (wl_display_read_events(d) < 0 || wl_display_dispatch_pending(d) < 0) {
            why = "the compositor hung up without answering";
        }
    }
    // Destroyed on a timeout as well: its listener writes to the local answered, which is gone
    // after the return.
    wl_callback_destroy(sync);
    if (!why.empty() && whyNot) *whyNot = CannotOpen(why);
    return answered;
}

}  // namespace wayland

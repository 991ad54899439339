/*
 * Forwards loopback TCP connections to an X server's port from one background thread, which holds
 * what it reads for a fixed delay before passing it on. The constructor finds a free port and
 * starts run(), which polls a stop pipe, the listener and the sockets, and queues each piece read
 * in its leg. Reads bound for the server are also logged under mutex_, and sentToServer copies a
 * time span of that log for Bursts and Bytes to work on.
 */
#include "bench/startup/delay_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace bench {
namespace {

// X display n is served on TCP port 6000 + n, so display 20 means port 6020.
constexpr int kXPort = 6000;

int ConnectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    // With Nagle's algorithm on, small requests could wait for an acknowledgement, adding delay
    // beyond the configured one.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// One direction of one connection: what was read, each piece held until it is due.
struct Leg {
    // Each socket is `from` in one leg of a pair and `to` in the other, so closing both legs'
    // `from` closes each socket exactly once.
    int from = -1, to = -1;
    struct Piece {
        DelayProxy::Clock::time_point due;
        std::string bytes;
    };
    // All pieces get the same delay on a steady clock, so the front is the earliest due.
    std::deque<Piece> held;
    bool ended = false;  // `from` closed: `to` is shut once all is written
};

}  // namespace

DelayProxy::DelayProxy(int serverDisplay, std::chrono::milliseconds eachWay)
        : delay_(eachWay), serverPort_(kXPort + serverDisplay)
{
    // A display number already taken fails to bind and the next is tried; if 20 to 99 all fail,
    // listener_ stays -1 and no thread starts.
    for (int n = 20; n < 100 && listener_ < 0; ++n) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(kXPort + n));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd, 16) == 0) {
            listener_ = fd;
            number_ = n;
        } else {
            close(fd);
        }
    }
    if (listener_ < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { run(); });
}

DelayProxy::~DelayProxy()
{
    if (thread_.joinable()) {
        // The byte ends a poll that may have no timeout; joining comes before the closes because
        // run() still uses these descriptors.
        [[maybe_unused]] ssize_t n = write(stop_[1], "x", 1);
        thread_.join();
    }
    for (int fd : {listener_, stop_[0], stop_[1]})
        if (fd >= 0) close(fd);
}

void DelayProxy::run()
{
    std::vector<std::unique_ptr<Leg>> legs;  // in pairs: to the server, back from it
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        auto wake = Clock::time_point::max();
        for (const auto& l : legs) {
            fds.push_back(pollfd{l->from, static_cast<short>(l->ended ? 0 : POLLIN), 0});
            if (!l->held.empty()) wake = std::min(wake, l->held.front().due);
        }
        const auto now = Clock::now();
        // Rounded up, so 9.2 ms left waits 10; rounding down would spin through the last fraction.
        // With nothing held, -1 waits for a descriptor alone.
        const int timeout = wake == Clock::time_point::max()
            ? -1
            : static_cast<int>(
                  std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(wake - now).count()));
        poll(fds.data(), fds.size(), timeout);
        if (fds[0].revents) break;
        // Legs accepted below have no pollfd yet: with one connection fds holds 4 entries, and new
        // leg 2 would look up fds[4], past the end.
        const std::size_t polled = legs.size();
        if (fds[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectTo(serverPort_) : -1;
            if (server >= 0) {
                const int one = 1;
                setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                // The leg to the server must come first: the log takes even indexes as the
                // programs' sending.
                legs.push_back(std::make_unique<Leg>(Leg{client, server, {}, false}));
                legs.push_back(std::make_unique<Leg>(Leg{server, client, {}, false}));
            } else if (client >= 0) {
                close(client);
            }
        }
        for (std::size_t i = 0; i < polled; ++i) {
            Leg& l = *legs[i];
            if (l.ended || !(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(l.from, buffer.data(), buffer.size());
            const auto at = Clock::now();
            if (n <= 0) {
                l.ended = true;
                continue;
            }
            l.held.push_back({at + delay_, std::string(buffer.data(), static_cast<std::size_t>(n))});
            if (i % 2 == 0) {
                const std::lock_guard<std::mutex> lock(mutex_);
                sent_.push_back(Sent{at, static_cast<std::size_t>(n)});
            }
        }
        // What is due goes on, in order; a slow reader holds up only its own leg.
        for (auto& l : legs) {
            while (!l->held.empty() && l->held.front().due <= Clock::now()) {
                std::string& b = l->held.front().bytes;
                const ssize_t n = send(l->to, b.data(), b.size(), MSG_NOSIGNAL);
                if (n < 0) {
                    b.clear();
                } else {
                    // A partial send leaves the rest at the front, so order is kept.
                    b.erase(0, static_cast<std::size_t>(n));
                }
                if (!b.empty()) break;
                l->held.pop_front();
            }
        }
        // A connection whose either side ended and whose bytes are all out goes.
        for (std::size_t i = 0; i < legs.size();) {
            Leg& up = *legs[i];
            Leg& down = *legs[i + 1];
            if ((up.ended && up.held.empty()) || (down.ended && down.held.empty())) {
                close(up.from);
                close(down.from);
                legs.erase(legs.begin() + static_cast<std::ptrdiff_t>(i),
                           legs.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            } else {
                i += 2;
            }
        }
    }
    for (auto& l : legs) close(l->from);
}

std::vector<DelayProxy::Sent> DelayProxy::sentToServer(Clock::time_point from, Clock::time_point to) const
{
    // run() may be appending from its own thread meanwhile.
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.at >= from && s.at <= to) out.push_back(s);
    return out;
}

int DelayProxy::Bursts(const std::vector<Sent>& sent, std::chrono::milliseconds silence)
{
    int bursts = 0;
    // With a silence of 15 ms, sends at 0, 2, 21 and 43 ms have gaps of 2, 19 and 22, which makes
    // 3 bursts; an empty list gives 0.
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (i == 0 || sent[i].at - sent[i - 1].at >= silence) ++bursts;
    return bursts;
}

std::size_t DelayProxy::Bytes(const std::vector<Sent>& sent)
{
    std::size_t bytes = 0;
    for (const Sent& s : sent) bytes += s.bytes;
    return bytes;
}

}  // namespace bench

// A forwarder between programs and an X server that holds each direction's
// bytes for a fixed delay, as a network does (ssh -X, a remote desktop), and
// notes when the programs send what: their round trips and their bytes.
//
// A program that waits for an answer sends nothing until it comes, at
// least twice the delay later; so its sending falls into bursts separated by
// silences of nearly a round trip. Start-up's sequential round trips are the
// bursts before its first frame, less one (the last burst is the frame).
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

class DelayProxy {
public:
    using Clock = std::chrono::steady_clock;

    // Listens on the first free X display number from 20 on loopback TCP
    // and forwards to the server's display number `serverDisplay` there.
    DelayProxy(int serverDisplay, std::chrono::milliseconds eachWay);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    bool ok() const { return listener_ >= 0; }
    int displayNumber() const { return number_; }

    struct Sent {
        Clock::time_point at;
        std::size_t bytes;
    };
    // What programs sent to the server from `from` to `to`.
    std::vector<Sent> sentToServer(Clock::time_point from, Clock::time_point to) const;
    // Bursts in `sent` (sending separated by at least `silence`).
    static int Bursts(const std::vector<Sent>& sent, std::chrono::milliseconds silence);
    static std::size_t Bytes(const std::vector<Sent>& sent);

private:
    void run();

    std::chrono::milliseconds delay_;
    int serverPort_;
    int listener_ = -1;
    int number_ = 0;
    int stop_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    std::thread thread_;
};

}  // namespace bench

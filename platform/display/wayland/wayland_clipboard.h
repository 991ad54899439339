// The clipboard (wl_data_device) as source and as destination, UTF-8 text.
// As source we offer the text under the text MIME types and write it to
// each reader's pipe as the pipe takes it, at most kMaxOutgoing readers at
// once, each dropped when it takes nothing for kTimeoutMs. As destination
// we read the selection's text through a pipe: a step may take kTimeoutMs,
// the whole kDeadlineMs, the text kMaxTextBytes; an owner that is slower,
// sends more or fails gives an empty clipboard, never a part of its text.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/wayland/wayland_globals.h"
#include "platform/display/wayland/wayland_host.h"

namespace wayland {

class Clipboard final : public Waiter {
public:
    // Null data device manager or seat: a clipboard of our own process only.
    Clipboard(wl_display* display, const Interfaces& interfaces);
    ~Clipboard() override;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Offers `text` as the selection; `serial` is the user's latest press (Seat::inputSerial).
    void setText(const std::string& text, std::uint32_t serial);
    // The selection's text, waited for (display.h's deadlines). `pump` runs
    // the display's events for up to `ms` (the owner may be ourselves) and
    // returns true when the user pressed Escape: nothing is pasted then.
    std::string text(const std::function<bool(int ms)>& pump);

    void addWaits(std::vector<pollfd>& fds, int& timeoutMs) override;
    void serve(std::span<const pollfd> fds) override;

    static constexpr int kTimeoutMs = 1500;   // the longest an owner or a reader may keep a step waiting
    static constexpr int kDeadlineMs = 5000;  // the longest a whole paste may take
    static constexpr std::size_t kMaxOutgoing = 8;
    static constexpr std::size_t kMaxTextBytes = 16u << 20;

private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing {  // our text going to a reader's pipe
        int fd;
        std::shared_ptr<const std::string> data;
        std::size_t sent = 0;
        Clock::time_point deadline;  // for the reader to take the next piece
    };
    static void Offer(void* data, wl_data_offer* offer, const char* mime);
    static void DataOffer(void* data, wl_data_device*, wl_data_offer* offer);
    static void Selection(void* data, wl_data_device*, wl_data_offer* offer);
    static void Enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                      wl_data_offer* offer);
    static void Leave(void* data, wl_data_device*);
    static void Send(void* data, wl_data_source* source, const char* mime, std::int32_t fd);
    static void Cancelled(void* data, wl_data_source* source);
    void dropOffer(wl_data_offer* offer);
    void dropSource();
    void writeSome(Outgoing& o);
    std::string readOffer(wl_data_offer* offer, const std::string& mime, const std::function<bool(int ms)>& pump);

    wl_data_device* device_ = nullptr;
    wl_data_device_manager* manager_ = nullptr;
    std::map<wl_data_offer*, std::vector<std::string>> offers_;  // each offer's MIME types
    wl_data_offer* selection_ = nullptr;                         // the clipboard's, another client's
    wl_data_offer* dragged_ = nullptr;                           // a drag over us: taken by nothing
    wl_data_source* source_ = nullptr;                           // ours while we own the clipboard
    std::uint32_t sourceSerial_ = 0;                             // the press it was offered for
    std::shared_ptr<const std::string> own_;                     // what we offer
    std::vector<Outgoing> outgoing_;
};

}  // namespace wayland

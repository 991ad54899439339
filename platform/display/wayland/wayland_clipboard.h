// The clipboard (wl_data_device) as source and as destination, UTF-8 text.
#pragma once

#include <functional>
#include <string>

#include "platform/display/wayland/wayland_globals.h"
#include "platform/display/wayland/wayland_host.h"

namespace wayland {

class Clipboard final : public Waiter {
public:
    // Null data device manager or seat: a clipboard of our own process only.
    Clipboard(wl_display* display, const Interfaces& interfaces);
    ~Clipboard() override;

    // Offers `text` as the selection; `serial` is the user's latest press (Seat::inputSerial).
    void setText(const std::string& text, std::uint32_t serial);
    // The selection's text, waited for (display.h's deadlines). `pump` runs
    // the display's events for up to `ms` (the owner may be ourselves) and
    // returns true when the user pressed Escape: nothing is pasted then.
    std::string text(const std::function<bool(int ms)>& pump);

    void addWaits(std::vector<pollfd>& fds, int& timeoutMs) override;
    void serve(std::span<const pollfd> fds) override;

private:
    std::string own_;  // what we offer
};

}  // namespace wayland

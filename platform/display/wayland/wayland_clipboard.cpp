#include "platform/display/wayland/wayland_clipboard.h"

namespace wayland {

Clipboard::Clipboard(wl_display*, const Interfaces&) {}

Clipboard::~Clipboard() = default;

void Clipboard::setText(const std::string& text, std::uint32_t) { own_ = text; }

std::string Clipboard::text(const std::function<bool(int ms)>&) { return own_; }

void Clipboard::addWaits(std::vector<pollfd>&, int&) {}

void Clipboard::serve(std::span<const pollfd>) {}

}  // namespace wayland

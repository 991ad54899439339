// A 32-bit pixel surface: what every window draws on and every display shows.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

// Pixels are 0x00RRGGBB, row by row from the top (the SDL and PNG order;
// note that COLORREF is 0x00BBGGRR).
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    void resize(int w, int h, std::uint32_t fill = 0)
    {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * h, fill);
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace display

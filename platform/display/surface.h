// A 32-bit pixel surface: what every window draws on and every display shows.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

// Pixels are 0x00RRGGBB, row by row from the top (XRGB8888, as X and Wayland take them;
// note that COLORREF is 0x00BBGGRR). Width and height count device pixels;
// on a HiDPI screen each logical pixel of the window system is `scale`
// device pixels wide and tall.
struct Surface {
    int width = 0;
    int height = 0;
    int scale = 1;
    std::vector<std::uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill)
    {
    }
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

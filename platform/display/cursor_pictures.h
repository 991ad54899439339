// What every driver that shows cursors needs of them: the names a cursor
// theme gives each shape, and our own pictures as desktops take them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/surface.h"

namespace display {

// Cursor theme names of a shape, with the older name of the same shape.
inline std::array<const char*, 2> CursorThemeNames(Cursor c)
{
    constexpr const char* kNames[][2] = {
        {"default", "left_ptr"},
        {"text", "xterm"},
        {"wait", "watch"},
        {"crosshair", "crosshair"},
        {"ew-resize", "sb_h_double_arrow"},
        {"ns-resize", "sb_v_double_arrow"},
        {"nwse-resize", "bottom_right_corner"},
        {"nesw-resize", "bottom_left_corner"},
        {"move", "fleur"},
        {"not-allowed", "crossed_circle"},
        {"pointer", "hand2"},
    };
    static_assert(std::size(kNames) == static_cast<std::size_t>(Cursor::Hand) + 1);
    const auto* names = kNames[static_cast<std::size_t>(c)];
    return {names[0], names[1]};
}

// The largest cursor picture a desktop is given; a larger one shows the arrow.
inline constexpr int kLargestCursorPicture = 256;

// A picture's pixels with their colour premultiplied by their opacity (the
// top byte), as desktops take cursor pictures.
inline std::vector<std::uint32_t> PremultipliedPixels(const Surface& picture)
{
    std::vector<std::uint32_t> out(picture.pixels.size());
    std::transform(picture.pixels.begin(), picture.pixels.end(), out.begin(), [](std::uint32_t p) {
        const std::uint32_t a = p >> 24;
        const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    });
    return out;
}

}  // namespace display

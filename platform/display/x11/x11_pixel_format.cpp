/*
 * Decides whether the root window's visual can be drawn on, and turns surface pixels into its
 * layout. OfScreen() gathers depth, pixel size, row padding, byte order and colour masks from the
 * connection setup, and the constructor expands the masks into one table per channel. convert()
 * then needs only three lookups and a byte store per pixel, while rowBytes() gives the row length
 * the server expects.
 */
#include "platform/display/x11/x11_pixel_format.h"

#include <algorithm>
#include <bit>

namespace display::x11 {
namespace {

const char* const kVisualClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                      "PseudoColor", "TrueColor", "DirectColor"};

}  // namespace

std::optional<PixelFormat> PixelFormat::OfScreen(const xcb_setup_t* setup, const xcb_screen_t* screen,
                                                 std::string* whyNot)
{
    const xcb_visualtype_t* visual = nullptr;
    // The id and the depth must both match, and a depth without the visual leaves the pointer
    // null, so the search goes on to the next depth.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !visual; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual && d.data->depth == screen->root_depth) visual = v.data;
    const xcb_format_t* format = nullptr;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth) format = f.data;
    const int depth = screen->root_depth;
    // Padding is counted in bits here and divided by 8 below, so it has to be whole bytes. A pixel
    // must also hold its depth: 30 bits in a 24-bit pixel are refused.
    const bool drawable = visual && format && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
        (depth == 15 || depth == 16 || depth == 24 || depth == 30) &&
        (format->bits_per_pixel == 16 || format->bits_per_pixel == 24 || format->bits_per_pixel == 32) &&
        format->bits_per_pixel >= depth && format->scanline_pad % 8 == 0;
    if (drawable)
        return PixelFormat(screen->root_depth, format->bits_per_pixel / 8, format->scanline_pad / 8,
                           setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
                           {visual->red_mask, visual->green_mask, visual->blue_mask});
    if (whyNot) {
        const char* kind =
            visual && visual->_class < std::size(kVisualClasses) ? kVisualClasses[visual->_class] : "unknown";
        const char* article = depth == 8 || depth == 11 || depth == 18 ? "an " : "a ";  // as it is said
        *whyNot = "has " + std::string(article) + std::to_string(depth) + "-bit " + kind +
            " screen; Morrowquill draws on 15-, 16-, 24- and 30-bit TrueColor screens (Xvfb -screen 0 1024x768x24 "
            "makes one)";
    }
    return std::nullopt;
}

PixelFormat::PixelFormat(std::uint8_t depth, int bytesPerPixel, int scanlinePadBytes, bool msbFirst,
                         std::array<std::uint32_t, 3> rgbMasks)
        : depth_(depth), bytes_(bytesPerPixel), pad_(std::max(1, scanlinePadBytes)), msbFirst_(msbFirst),
          ours_(bytesPerPixel == 4 && !msbFirst && rgbMasks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF})
{
    for (std::size_t c = 0; c < 3; ++c) {
        const std::uint32_t mask = rgbMasks[c];
        if (!mask) continue;
        // Mask 0xF800 gives shift 11 and 5 bits, so top is 31; the value 128 becomes (128 * 31 +
        // 127) / 255 = 16, stored as 0x8000. The 32-bit case stands apart because shifting a
        // 32-bit value by 32 is undefined.
        const int shift = std::countr_zero(mask), bits = std::popcount(mask);
        const std::uint32_t top = (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
        // Rounded to the nearest level, so that white stays white and black black.
        for (std::uint32_t v = 0; v < 256; ++v)
            channel_[c][v] = static_cast<std::uint32_t>((v * std::uint64_t{top} + 127) / 255) << shift & mask;
    }
}

std::size_t PixelFormat::rowBytes(int width) const
{
    const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * bytes_;
    // Rounds up to a multiple of the padding: 3 pixels of 3 bytes are 9, which a padding of 4
    // makes 12.
    return (bytes + pad_ - 1) / pad_ * pad_;
}

void PixelFormat::convert(const std::uint32_t* from, int count, std::uint8_t* to) const
{
    for (int i = 0; i < count; ++i, to += bytes_) {
        const std::uint32_t p = from[i];
        const std::uint32_t v = channel_[0][(p >> 16) & 0xFF] | channel_[1][(p >> 8) & 0xFF] | channel_[2][p & 0xFF];
        // Works by shifts, so the host's own byte order does not matter: 0x1234 in two bytes is
        // stored as 34 12, or as 12 34 when the server wants the high byte first.
        for (int b = 0; b < bytes_; ++b) to[msbFirst_ ? bytes_ - 1 - b : b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
}

}  // namespace display::x11

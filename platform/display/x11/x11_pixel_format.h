// How the screen's pixels lie in an image, and our surfaces' pixels turned
// into that form.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace display::x11 {

// How the screen's pixels lie in an image: a TrueColor visual of 15, 16, 24
// or 30 bits, each pixel in 2, 3 or 4 bytes of the server's byte order.
class PixelFormat {
public:
    // The root visual's format, or nullopt and the reason in one phrase.
    static std::optional<PixelFormat> OfScreen(const xcb_setup_t* setup, const xcb_screen_t* screen,
                                               std::string* whyNot);
    // A format of the given masks, for a server of the given byte order.
    PixelFormat(std::uint8_t depth, int bytesPerPixel, int scanlinePadBytes, bool msbFirst,
                std::array<std::uint32_t, 3> rgbMasks);

    std::uint8_t depth() const { return depth_; }
    int bytesPerPixel() const { return bytes_; }
    // Our own surfaces' 0x00RRGGBB words as they are: nothing to convert.
    bool ours() const { return ours_; }
    // Bytes of a row of `width` pixels, padded as the server pads them.
    std::size_t rowBytes(int width) const;
    // `count` surface pixels into the format, at `to`.
    void convert(const std::uint32_t* from, int count, std::uint8_t* to) const;

private:
    std::uint8_t depth_;
    int bytes_;
    int pad_;
    bool msbFirst_;
    bool ours_;
    // Each channel's 8 bits as the pixel's bits of that channel.
    std::array<std::array<std::uint32_t, 256>, 3> channel_{};
};

}  // namespace display::x11

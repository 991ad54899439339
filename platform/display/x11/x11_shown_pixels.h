// What the X server shows of a window: the pixels we last put into it, in
// the server's pixel format, and the parts it lost (exposed) since. A
// present puts only the rectangles where the surface differs from them,
// however much the window system repainted: over a network every pixel sent
// costs, and a repaint often changes a small part of what it covers (a
// list's selection moving). The rows are also what is put: under MIT-SHM
// they are the segment the server reads, so the window's pixels are kept
// once beside its surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/surface.h"
#include "platform/display/x11/x11_pixel_format.h"
#include "platform/wintypes.h"

namespace display::x11 {

class ShownPixels {
public:
    // Where the rows are kept: memory of at least `bytes`, ours to write
    // until it is asked again; null for memory of its own.
    using RowMemory = std::function<std::uint8_t*(std::size_t bytes)>;

    explicit ShownPixels(const PixelFormat& format, RowMemory memory = nullptr);

    // A window of this size whose every pixel is still to be sent.
    void resize(int width, int height);
    // The server lost these pixels (an exposure): they go with the next present.
    void lose(const RECT& r);
    // The rectangles of `dirty` (inside `s`) where `s` differs from what is
    // shown, with the lost ones; written to the rows and taken as shown from now on.
    std::vector<RECT> changes(const Surface& s, const std::vector<RECT>& dirty);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t stride() const { return stride_; }
    // Row `y` in the server's pixel format.
    const std::uint8_t* row(int y) const { return rows_ + static_cast<std::size_t>(y) * stride_; }

private:
    std::uint8_t* rowToWrite(int y) { return rows_ + static_cast<std::size_t>(y) * stride_; }
    // Pixels `left` to `right` of the surface's row `y` as the server takes them.
    const std::uint8_t* asShown(const Surface& s, int y, LONG left, LONG right);
    void differing(const Surface& s, const RECT& r, std::vector<RECT>& out);

    const PixelFormat& format_;  // the display's, which outlives its windows
    RowMemory memory_;
    std::unique_ptr<std::uint8_t[]> own_;
    std::uint8_t* rows_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::vector<RECT> lost_;
    std::vector<std::uint8_t> converted_;  // a row of the surface, where the server's format is not ours
};

}  // namespace display::x11

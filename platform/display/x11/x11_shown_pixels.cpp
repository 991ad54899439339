#include "platform/display/x11/x11_shown_pixels.h"

#include <algorithm>
#include <cstring>

namespace display::x11 {

ShownPixels::ShownPixels(const PixelFormat& format, RowMemory memory) : format_(format), memory_(std::move(memory)) {}

void ShownPixels::resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    stride_ = format_.rowBytes(width_);
    const std::size_t bytes = stride_ * height_;
    rows_ = memory_ ? memory_(bytes) : nullptr;
    own_.reset();
    if (!rows_) {
        // Not cleared: all of it is lost, so written before it is compared.
        own_ = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(bytes, 1));
        rows_ = own_.get();
    }
    lost_.assign(1, RECT{0, 0, width_, height_});
}

void ShownPixels::lose(const RECT& r)
{
    const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width_),
                 std::min<LONG>(r.bottom, height_)};
    if (c.right <= c.left || c.bottom <= c.top) return;
    for (const RECT& have : lost_)  // inside one already lost: it goes with that one
        if (have.left <= c.left && have.top <= c.top && have.right >= c.right && have.bottom >= c.bottom) return;
    lost_.push_back(c);
}

const std::uint8_t* ShownPixels::asShown(const Surface& s, int y, LONG left, LONG right)
{
    const std::uint32_t* from = &s.pixels[static_cast<std::size_t>(y) * s.width + left];
    if (format_.ours()) return reinterpret_cast<const std::uint8_t*>(from);
    converted_.resize(static_cast<std::size_t>(right - left) * format_.bytesPerPixel());
    format_.convert(from, static_cast<int>(right - left), converted_.data());
    return converted_.data();
}

std::vector<RECT> ShownPixels::changes(const Surface& s, const std::vector<RECT>& dirty)
{
    if (s.width != width_ || s.height != height_) resize(s.width, s.height);
    // What was lost goes whole, and is shown from then on: a dirty pixel
    // inside it compares equal below, so it goes once.
    const std::size_t bpp = format_.bytesPerPixel();
    std::vector<RECT> out;
    for (const RECT& r : lost_) {
        for (LONG y = r.top; y < r.bottom; ++y)
            std::memcpy(rowToWrite(y) + r.left * bpp, asShown(s, y, r.left, r.right), (r.right - r.left) * bpp);
        out.push_back(r);
    }
    lost_.clear();
    for (const RECT& r : dirty) differing(s, r, out);
    return out;
}

// Runs of rows that differ, each as the columns from its leftmost to its
// rightmost differing pixel; written to the rows as they are found, so a
// pixel of two overlapping rectangles goes once. Pixels compare as the
// server shows them: two colours it shows alike need not go.
void ShownPixels::differing(const Surface& s, const RECT& r, std::vector<RECT>& out)
{
    const LONG left = std::max<LONG>(r.left, 0), right = std::min<LONG>(r.right, s.width);
    const LONG top = std::max<LONG>(r.top, 0), bottom = std::min<LONG>(r.bottom, s.height);
    if (right <= left) return;
    const std::size_t bpp = format_.bytesPerPixel(), bytes = static_cast<std::size_t>(right - left) * bpp;
    bool open = false;
    RECT run{};
    for (LONG y = top; y <= bottom; ++y) {
        const std::uint8_t* now = y < bottom ? asShown(s, y, left, right) : nullptr;
        std::uint8_t* then = y < bottom ? rowToWrite(y) + left * bpp : nullptr;
        if (!now || std::memcmp(now, then, bytes) == 0) {
            if (open) out.push_back(run);
            open = false;
            continue;
        }
        std::size_t a = 0, b = bytes;
        while (now[a] == then[a]) ++a;
        while (now[b - 1] == then[b - 1]) --b;
        a = a / bpp * bpp;
        b = (b + bpp - 1) / bpp * bpp;
        std::memcpy(then + a, now + a, b - a);
        const LONG from = left + static_cast<LONG>(a / bpp), to = left + static_cast<LONG>(b / bpp);
        if (!open) run = RECT{from, y, to, y};
        run.left = std::min(run.left, from);
        run.right = std::max(run.right, to);
        run.bottom = y + 1;
        open = true;
    }
}

}  // namespace display::x11

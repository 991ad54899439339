#include "platform/display/x11/x11_shown_pixels.h"

#include <algorithm>
#include <cstring>

namespace display::x11 {

void ShownPixels::resize(int width, int height)
{
    shown_.resize(width, height);
    lost_.assign(1, RECT{0, 0, width, height});
}

void ShownPixels::lose(const RECT& r)
{
    const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, shown_.width),
                 std::min<LONG>(r.bottom, shown_.height)};
    if (c.right > c.left && c.bottom > c.top) lost_.push_back(c);
}

std::vector<RECT> ShownPixels::changes(const Surface& s, const std::vector<RECT>& dirty)
{
    if (s.width != shown_.width || s.height != shown_.height) resize(s.width, s.height);
    // What was lost goes whole, and is shown from then on: a dirty pixel
    // inside it compares equal below, so it goes once.
    std::vector<RECT> out;
    for (const RECT& r : lost_) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * s.width + r.left;
            std::memcpy(&shown_.pixels[row], &s.pixels[row], static_cast<std::size_t>(r.right - r.left) * 4);
        }
        out.push_back(r);
    }
    lost_.clear();
    for (const RECT& r : dirty) differing(s, r, out);
    return out;
}

// Runs of rows that differ, each as the columns from its leftmost to its
// rightmost differing pixel; copied to what is shown as they are found, so
// a pixel of two overlapping rectangles goes once.
void ShownPixels::differing(const Surface& s, const RECT& r, std::vector<RECT>& out)
{
    const LONG left = std::max<LONG>(r.left, 0), right = std::min<LONG>(r.right, s.width);
    const LONG top = std::max<LONG>(r.top, 0), bottom = std::min<LONG>(r.bottom, s.height);
    if (right <= left) return;
    const std::size_t width = static_cast<std::size_t>(right - left);
    bool open = false;
    RECT run{};
    for (LONG y = top; y <= bottom; ++y) {
        const std::uint32_t* now = y < bottom ? &s.pixels[static_cast<std::size_t>(y) * s.width + left] : nullptr;
        std::uint32_t* then = y < bottom ? &shown_.pixels[static_cast<std::size_t>(y) * s.width + left] : nullptr;
        if (!now || std::memcmp(now, then, width * sizeof *now) == 0) {
            if (open) out.push_back(run);
            open = false;
            continue;
        }
        std::size_t a = 0, b = width;
        while (now[a] == then[a]) ++a;
        while (now[b - 1] == then[b - 1]) --b;
        std::memcpy(then + a, now + a, (b - a) * sizeof *now);
        const LONG from = left + static_cast<LONG>(a), to = left + static_cast<LONG>(b);
        if (!open) run = RECT{from, y, to, y};
        run.left = std::min(run.left, from);
        run.right = std::max(run.right, to);
        run.bottom = y + 1;
        open = true;
    }
}

}  // namespace display::x11

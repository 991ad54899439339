// What a present costs the X11 display before anything is sent: finding the
// pixels that differ from what the server shows, for the repaint a click on
// the list makes (the whole visible list, two rows of it changed), against
// copying the whole repaint as a present did before (into the shared
// segment, or into a request's buffer).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/display/x11/x11_pixel_format.h"
#include "platform/display/x11/x11_shown_pixels.h"

namespace {

constexpr int kWidth = 317, kHeight = 278;     // the dialog's surface
const RECT kList{15, 33, 188, 260};            // the list's visible part
constexpr int kRowHeight = 20, kRowsTop = 33;  // its rows

void Select(display::Surface& s, int row, std::uint32_t colour)
{
    for (int y = kRowsTop + row * kRowHeight; y < kRowsTop + (row + 1) * kRowHeight - 1; ++y)
        for (LONG x = kList.left + 86; x < kList.right - 17; ++x) s.at(static_cast<int>(x), y) = colour;
}

void BM_ChangesOfAListClick(benchmark::State& state)
{
    display::Surface s(kWidth, kHeight, 0xC0C0C0);
    const display::x11::PixelFormat ours(24, 4, 4, false, {0xFF0000, 0xFF00, 0xFF});
    display::x11::ShownPixels shown(ours);
    shown.resize(kWidth, kHeight);
    shown.changes(s, {});
    int row = 1;
    for (auto _ : state) {
        Select(s, row, 0xFFFFFF);
        row = row == 1 ? 2 : 1;
        Select(s, row, 0x000080);
        benchmark::DoNotOptimize(shown.changes(s, {kList}));
    }
}
BENCHMARK(BM_ChangesOfAListClick);

void BM_CopyOfTheWholeRepaint(benchmark::State& state)
{
    display::Surface s(kWidth, kHeight, 0xC0C0C0);
    const int w = kList.right - kList.left;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * (kList.bottom - kList.top));
    int row = 1;
    for (auto _ : state) {
        Select(s, row, 0xFFFFFF);
        row = row == 1 ? 2 : 1;
        Select(s, row, 0x000080);
        for (LONG y = kList.top; y < kList.bottom; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y - kList.top) * w], &s.at(kList.left, static_cast<int>(y)),
                        w * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CopyOfTheWholeRepaint);

}  // namespace

// How fast the drawing layer fills, draws and measures text and repaints a list-sized window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"

namespace {

constexpr int kWidth = 400;   // about the inspector dialog's size
constexpr int kHeight = 340;  // 17 rows of 20 pixels
constexpr int kRowHeight = 20;

// `scale` device pixels to a logical one: a HiDPI screen's surface.
struct Canvas {
    explicit Canvas(int scale = 1) : surface(kWidth * scale, kHeight * scale, 0xFFFFFF)
    {
        surface.scale = scale;
        dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, {RECT{0, 0, kWidth, kHeight}});
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~Canvas()
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        gdi::DeleteSurfaceDC(dc);
    }
    display::Surface surface;
    HDC dc = nullptr;
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
};

void BM_FillSolidWindow(benchmark::State& state)
{
    Canvas c;
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        SetBkColor(c.dc, RGB(192, 192, 192));
        ExtTextOut(c.dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FillSolidWindow);

void BM_DrawTextLine(benchmark::State& state, const char* text)
{
    Canvas c;
    RECT cell{3, 3, 200, 23};
    for (auto _ : state) {
        DrawText(c.dc, text, -1, &cell, DT_SINGLELINE);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_DrawTextLine, Latin, "Horiz. Text Pos.");
// Characters the font lacks, drawn with the linked font's glyphs: the choice
// is cached per font and code point, so a repeat costs what Latin text does.
BENCHMARK_CAPTURE(BM_DrawTextLine, Linked,
                  "\xE6\x96\x87\xE5\xAD\x97 \xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C");  // "文字 你好世界"
// Shaped and reordered: Arabic joined, right to left, beside Latin.
BENCHMARK_CAPTURE(
    BM_DrawTextLine, Arabic,
    "Text \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85");  // "Text مرحبا بالعالم"

// Partial extents of a line of N characters: each one measures its prefix
// as GetTextExtentPoint32 would, so the cost grows with the square of N.
void BM_TextExtentEx(benchmark::State& state)
{
    Canvas c;
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    std::vector<int> extents(text.size());
    SIZE size;
    for (auto _ : state) {
        GetTextExtentExPoint(c.dc, text.data(), static_cast<int>(text.size()), 0, nullptr, extents.data(), &size);
        benchmark::DoNotOptimize(extents.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextExtentEx)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Complexity();

// A whole list repainted: per row a grey name cell, two sunken edges and two texts.
void RepaintList(benchmark::State& state, int scale)
{
    Canvas c(scale);
    const int split = kWidth / 2;
    HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(c.dc, &all, window);
        for (int row = 0; row * kRowHeight < kHeight; ++row) {
            const int top = row * kRowHeight;
            RECT name{0, top, split - 1, top + kRowHeight};
            RECT value{split, top, kWidth, top + kRowHeight};
            SetBkColor(c.dc, RGB(192, 192, 192));
            ExtTextOut(c.dc, 0, 0, ETO_OPAQUE, &name, nullptr, 0, nullptr);
            DrawEdge(c.dc, &name, EDGE_SUNKEN, BF_BOTTOMRIGHT);
            DrawEdge(c.dc, &value, EDGE_SUNKEN, BF_BOTTOM);
            RECT nameText{name.left + 3, name.top + 3, name.right - 3, name.bottom + 3};
            RECT valueText{value.left + 3, value.top + 3, value.right + 3, value.bottom + 3};
            const std::string label = "Property " + std::to_string(row);
            DrawText(c.dc, label.c_str(), -1, &nameText, DT_SINGLELINE);
            DrawText(c.dc, "RIGHT|LEFT|CENTER", -1, &valueText, DT_SINGLELINE);
        }
        benchmark::ClobberMemory();
    }
}
void BM_RepaintList(benchmark::State& state) { RepaintList(state, 1); }
BENCHMARK(BM_RepaintList);

// The same on a HiDPI surface of scale 2: four times the pixels, text rendered at twice its size.
void BM_RepaintListAtScale2(benchmark::State& state) { RepaintList(state, 2); }
BENCHMARK(BM_RepaintListAtScale2);

void BM_InvertSplitLine(benchmark::State& state)
{
    Canvas c;
    SetROP2(c.dc, R2_NOT);
    for (auto _ : state) {
        MoveToEx(c.dc, kWidth / 2, 0, nullptr);
        LineTo(c.dc, kWidth / 2, kHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InvertSplitLine);

}  // namespace

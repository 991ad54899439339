// A full repaint of a top-level window with many child windows: invalidate
// it all, then pump until everything is painted and presented.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/winapi.h"

namespace {

// Each child paints a line of text on its background, as a row of a list does.
LRESULT RowProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    // Erasing goes to DefWindowProc too, which fills with the class brush; the text is then drawn
    // over that.
    if (m != WM_PAINT) return DefWindowProc(h, m, wp, lp);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, "Double Buffered", -1, &rc, DT_SINGLELINE);
    EndPaint(h, &ps);
    return 0;
}

void RegisterRowClass()
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = RowProc;
    // A system colour stands in for a brush as its index plus one, so that index 0 is not taken
    // for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "BenchRow";
    RegisterClassEx(&wc);
    // The same structure is reused, so a field set above and not set again here carries over to
    // the frame's class.
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_3DFACE + 1));
    wc.lpszClassName = "BenchFrame";
    RegisterClassEx(&wc);
}

void FullRepaint(benchmark::State& state)
{
    const int children = static_cast<int>(state.range(0));
    user::Initialize(std::make_unique<display::HeadlessDisplay>(1024, 768));
    RegisterRowClass();
    HWND top =
        CreateWindowEx(WS_EX_DLGMODALFRAME, "BenchFrame", "Bench", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 100,
                       100, 640, 480, nullptr, nullptr, nullptr, nullptr);
    const int columns = 4, width = 150, height = 20;
    for (int i = 0; i < children; ++i) {
        // Rows step by 21 pixels and wrap after 22, so 88 children fill the grid; child 88 lands
        // on child 0 at (5, 5).
        const int x = 5 + (i % columns) * (width + 5), y = 5 + (i / columns % 22) * (height + 1);
        CreateWindowEx(i % 2 ? WS_EX_CLIENTEDGE : 0, "BenchRow", "", WS_CHILD | WS_VISIBLE | (i % 3 ? WS_BORDER : 0), x,
                       y, width, height, top, nullptr, nullptr, nullptr);
    }
    // The first paint is done before timing starts, so the loop measures repaints alone.
    user::PumpMessages();
    for (auto _ : state) {
        InvalidateRect(top, nullptr, TRUE);
        user::PumpMessages();
    }
    // The frame counts as an item as well: 17 children make 18 per iteration.
    state.SetItemsProcessed(state.iterations() * (children + 1));
    user::Shutdown();
}

BENCHMARK(FullRepaint)->Arg(17)->Arg(88)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

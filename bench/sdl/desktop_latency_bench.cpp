// Input-to-screen latency of the program on the SDL display, seen from
// outside as a person sees it: the time until the pixels are on the X
// server's screen.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLimitMs = 20000;

// The pixels of one screen rectangle, straight from the server.
std::vector<unsigned long> Pixels(Display* dpy, const RECT& r)
{
    std::vector<unsigned long> out;
    XImage* img =
        XGetImage(dpy, DefaultRootWindow(dpy), r.left, r.top, r.right - r.left, r.bottom - r.top, AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<std::size_t>(img->width) * img->height);
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) out.push_back(XGetPixel(img, x, y));
    XDestroyImage(img);
    return out;
}

// Polls until the rectangle's pixels satisfy `done`; false at the limit.
template <class Done> bool WaitForPixels(Display* dpy, const RECT& r, Done done)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLimitMs);
    while (Clock::now() < deadline)
        if (done(Pixels(dpy, r))) return true;
    return false;
}

struct Session {
    e2e::XvfbServer server;
    Display* dpy = nullptr;
    std::unique_ptr<e2e::ChildProcess> program;
    e2e::DialogLayout layout{};

    Session() { dpy = server.ok() ? XOpenDisplay(server.display().c_str()) : nullptr; }
    ~Session()
    {
        program.reset();
        if (dpy) XCloseDisplay(dpy);
    }

    // Starts the program; true once its list shows (white at the value cells' right end).
    bool start()
    {
        program = std::make_unique<e2e::ChildProcess>(
            std::vector<std::string>{MQ_BENCH_PROGRAM},
            std::vector<std::string>{server.displayEnv(), "MORROWQUILL_DISPLAY=sdl"});
        e2e::XDesktop desktop(server.display());
        const auto w = desktop.waitForWindow("Morrowquill", kLimitMs);
        if (!w) return false;
        const auto g = desktop.geometry(*w);
        if (!g) return false;
        layout = e2e::DialogLayoutOf(*g, false);  // SDL: the window is the client area
        const RECT probe{layout.list.right - 3, layout.list.top + 5, layout.list.right - 2, layout.list.top + 6};
        return WaitForPixels(dpy, probe, [](const std::vector<unsigned long>& p) {
            return !p.empty() && (p[0] & 0xFFFFFF) == 0xFFFFFF;
        });
    }

    // Until the rectangle has not changed over a run of reads.
    void waitUntilStill(const RECT& r)
    {
        std::vector<unsigned long> last = Pixels(dpy, r);
        for (int same = 0, reads = 0; same < 30 && reads < 10000; ++reads) {
            std::vector<unsigned long> now = Pixels(dpy, r);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
    }

    void click(POINT at)
    {
        XTestFakeMotionEvent(dpy, -1, at.x, at.y, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
    }
};

void BM_StartToFirstPresentedFrame(benchmark::State& state)
{
    Session s;
    if (!s.dpy) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!s.start()) {
            state.SkipWithError("the program showed no list");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        s.program.reset();  // killed: how it ends is not measured here
    }
}
BENCHMARK(BM_StartToFirstPresentedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A click on a row's name opens its editor: the choice rows 1 and 2 in turn,
// so that every click moves the drop-down list and changes the picture.
void BM_ClickOnRowToPresentedFrame(benchmark::State& state)
{
    Session s;
    if (!s.dpy || !s.start()) {
        state.SkipWithError("the program showed no list");
        return;
    }
    int row = 1;
    for (auto _ : state) {
        const RECT& list = s.layout.list;
        const std::vector<unsigned long> before = Pixels(s.dpy, list);
        const auto t0 = Clock::now();
        s.click(s.layout.nameCell(row));
        if (!WaitForPixels(s.dpy, list, [&](const std::vector<unsigned long>& p) { return p != before; })) {
            state.SkipWithError("the click changed nothing on the screen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        s.waitUntilStill(list);  // the next click starts from a finished picture
        row = 3 - row;
    }
}
BENCHMARK(BM_ClickOnRowToPresentedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

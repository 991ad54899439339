// The look for an accessibility bus, which every start pays: two variables
// of the environment, and on X11 one property of the root window, asked by
// the window system's display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/access/access.h"
#include "platform/display/x11/x11_display.h"
#include "platform/user/platform.h"
#include "tests/e2e/xvfb_server.h"

namespace {

void Clear()
{
    for (const char* name : {"AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "DISPLAY"}) unsetenv(name);
}

void BM_BusLookWithoutDisplay(benchmark::State& state)
{
    Clear();
    for (auto _ : state) benchmark::DoNotOptimize(a11y::BusPresent());
}
BENCHMARK(BM_BusLookWithoutDisplay);

// A desktop without a bus: the root window is asked, and says nothing.
void BM_BusLookOnXWithoutBus(benchmark::State& state)
{
    static e2e::XvfbServer server;
    if (!server.ok()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    Clear();
    setenv("DISPLAY", server.display().c_str(), 1);
    std::unique_ptr<display::Display> x11 = display::CreateX11Display(nullptr);
    if (!x11) {
        state.SkipWithError("the X11 display did not open");
        return;
    }
    user::Initialize(std::move(x11));
    for (auto _ : state)
        if (a11y::BusPresent()) state.SkipWithError("a bus where none was started");
    user::Shutdown();
    Clear();
}
BENCHMARK(BM_BusLookOnXWithoutBus)->Unit(benchmark::kMicrosecond);

// A start with the bridge refused: nothing is looked at.
void BM_BusLookRefused(benchmark::State& state)
{
    Clear();
    setenv("DISPLAY", ":0", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    for (auto _ : state) benchmark::DoNotOptimize(a11y::BusPresent());
    Clear();
}
BENCHMARK(BM_BusLookRefused);

}  // namespace

BENCHMARK_MAIN();

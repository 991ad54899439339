// The tasks that wait for the first frame: they run once, at the first wait
// for input after a shown window's pixels reached the desktop, after those
// pixels were sent on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/user/first_frame.h"
#include "tests/user/test_windows.h"

namespace {

// A desktop that shows a window's pixels only once the test says it has
// exposed the window, as a desktop with a window manager does.
class ExposingDisplay : public display::HeadlessDisplay {
public:
    bool pixelsShown(display::WindowId) const override { return exposed; }
    bool flush() override
    {
        ++flushes;
        return true;
    }
    bool exposed = false;
    int flushes = 0;
};

class FirstFrame : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto d = std::make_unique<ExposingDisplay>();
        desktop = d.get();
        user::Initialize(std::move(d));
        testwin::RegisterClasses();
    }
    // Runs the message loop over `steps`, one at each wait for input, then ends it.
    void runWaits(std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps) desktop->addStep(std::move(step));
        desktop->addStep([] { PostQuitMessage(0); });
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    }
    ExposingDisplay* desktop = nullptr;
    std::vector<int> ran;  // the flushes seen by each task run, in order
};

TEST_F(FirstFrame, TasksWaitForAShownWindowsPixelsAndRunOnceAfterTheyAreSent)
{
    const HWND top = testwin::TopLevel(RECT{10, 10, 200, 100}, WS_POPUP);
    user::AfterFirstFrame([&] { ran.push_back(desktop->flushes); });
    std::vector<std::size_t> seen;  // tasks run by each wait
    runWaits({
        [&] {  // hidden: nothing is out
            seen.push_back(ran.size());
            ShowWindow(top, SW_SHOW);
        },
        [&] {  // shown, painted and presented, not yet exposed
            seen.push_back(ran.size());
            desktop->exposed = true;
        },
        [&] {  // out: the task ran before this wait, after a flush; one added now runs at the next
            seen.push_back(ran.size());
            user::AfterFirstFrame([&] { ran.push_back(-1); });
        },
        [&] { seen.push_back(ran.size()); },
        [&] { seen.push_back(ran.size()); },
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 1, 2, 2}));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], 1);
}

TEST_F(FirstFrame, ARestartedWindowSystemForgetsTheTasks)
{
    user::AfterFirstFrame([&] { ran.push_back(0); });
    user::Initialize(std::make_unique<display::HeadlessDisplay>());
    testwin::RegisterClasses();
    testwin::TopLevel(RECT{10, 10, 200, 100});
    pump();
    WaitMessage();  // a wait with a frame out
    EXPECT_TRUE(ran.empty());
}

}  // namespace

// On a display that draws the frames itself, a top-level window's surface is
// its client area and the desktop's frame gives its window rectangle.
#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "tests/user/test_windows.h"

namespace {

constexpr RECT kInsets{4, 22, 4, 4};

class FramingDisplay : public display::HeadlessDisplay {
public:
    bool decoratesWindows() const override { return true; }
    RECT frameInsets(display::WindowId) override { return kInsets; }
};

class Decorated : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto d = std::make_unique<FramingDisplay>();
        screen = d.get();
        user::Initialize(std::move(d));
        testwin::RegisterClasses();
    }
    void TearDown() override { user::Shutdown(); }
    FramingDisplay* screen = nullptr;
};

TEST_F(Decorated, ClientKeepsItsSizeAndTheDesktopFrameGoesAround)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    RECT client, window;
    GetClientRect(top, &client);
    GetWindowRect(top, &window);
    EXPECT_EQ(client.right, 300 - 2 * 3);  // as our own dialog frame and caption would leave it
    EXPECT_EQ(client.bottom, 200 - 2 * 3 - 18);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.x - window.left, kInsets.left);
    EXPECT_EQ(origin.y - window.top, kInsets.top);
    EXPECT_EQ(window.right - window.left, client.right + kInsets.left + kInsets.right);
    const RECT surface = screen->windowRect(user::DesktopWindowOf(top));
    EXPECT_EQ(surface.left, origin.x);
    EXPECT_EQ(surface.top, origin.y);
    EXPECT_EQ(surface.right - surface.left, client.right);
    MoveWindow(top, 50, 60, window.right - window.left, window.bottom - window.top, TRUE);
    RECT again;
    GetClientRect(top, &again);
    EXPECT_TRUE(EqualRect(&again, &client));  // moving keeps the size: no drift
}

TEST_F(Decorated, ContextsDrawAtTheSurfaceOriginAndOnlyTheClientIsOurs)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    user::PumpMessages();
    HDC hdc = GetDC(top);
    testwin::Fill(hdc, RECT{0, 0, 2, 2}, RGB(255, 0, 0));
    ReleaseDC(top, hdc);
    user::PumpMessages();
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(screen->screenPixel(origin.x, origin.y), 0xFF0000u);
    EXPECT_EQ(screen->screenPixel(origin.x - 1, origin.y), 0x008080u);  // the desktop's frame is not ours to draw
    RECT wr;
    GetWindowRect(top, &wr);
    EXPECT_EQ(
        SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(wr.left + 1), static_cast<WORD>(wr.top + 1))),
        HTBORDER);
}

}  // namespace

// The desktop shows a pop-up (a dropped list) bare, so its border is ours.
TEST_F(Decorated, PopUpDrawsItsOwnBorder)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, testwin::kClass, "",
                                WS_POPUP | WS_BORDER | WS_VISIBLE, 150, 150, 80, 60, top, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    user::PumpMessages();
    RECT window, client;
    GetWindowRect(popup, &window);
    GetClientRect(popup, &client);
    EXPECT_EQ(window.left, 150);
    EXPECT_EQ(window.right - window.left, 80);
    EXPECT_EQ(client.right, 80 - 2);
    const RECT surface = screen->windowRect(user::DesktopWindowOf(popup));
    EXPECT_TRUE(EqualRect(&surface, &window));
    EXPECT_EQ(screen->screenPixel(150, 170), 0x000000u);
    EXPECT_EQ(screen->screenPixel(229, 170), 0x000000u);
    EXPECT_EQ(screen->screenPixel(151, 170), 0xFFFFFFu);
    DestroyWindow(popup);
}

// On a display that draws the frames itself, a top-level window's surface is
// its client area and the desktop's frame gives its window rectangle.
#include <gtest/gtest.h>

#include <deque>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "tests/user/test_windows.h"

namespace {

// These tests check the geometry and drawing split when the display reports that it decorates
// windows itself. A display subclass answers yes and hands out fixed insets, and the fixture
// starts the user layer on it. The tests then compare client and window rectangles with the
// surface the display holds and read pixels back from the screen. A captioned window gets the
// insets around its client area, while a bordered pop-up has a surface equal to its window
// rectangle.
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
        // The raw pointer is taken before the move, because d can't be relied on to hold the
        // display afterwards.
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
    // The client is 294 wide, so the window is 294 + 4 + 4 = 302, wider than the 300 asked for.
    EXPECT_EQ(window.right - window.left, client.right + kInsets.left + kInsets.right);
    const RECT surface = screen->windowRect(user::DesktopWindowOf(top));
    EXPECT_EQ(surface.left, origin.x);
    EXPECT_EQ(surface.top, origin.y);
    EXPECT_EQ(surface.right - surface.left, client.right);
    // The size passed is the outer one, so the insets have to come off again to arrive at the same
    // client.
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

namespace {

// A display whose window manager comes and goes while the program runs.
class SwitchingDisplay : public display::HeadlessDisplay {
public:
    bool decoratesWindows() const override { return decorates; }
    RECT frameInsets(display::WindowId) override { return decorates ? kInsets : RECT{}; }
    std::optional<display::Event> pollEvent() override
    {
        if (told.empty()) return HeadlessDisplay::pollEvent();
        display::Event e = told.front();
        told.pop_front();
        return e;
    }
    // The window manager comes (or goes): the display says so of `id`.
    void frameBy(bool desktop, display::WindowId id)
    {
        decorates = desktop;
        display::Event e;
        e.type = display::EventType::FramingChanged;
        e.window = id;
        told.push_back(e);
    }
    bool decorates = false;
    std::deque<display::Event> told;
};

struct Framing {
    RECT window;
    RECT client;  // screen pixels
    RECT surface;
};

Framing FramingOf(SwitchingDisplay& d, HWND top)
{
    Framing f{};
    GetWindowRect(top, &f.window);
    GetClientRect(top, &f.client);
    MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&f.client), 2);
    f.surface = d.windowRect(user::DesktopWindowOf(top));
    return f;
}

class FramingChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto d = std::make_unique<SwitchingDisplay>();
        screen = d.get();
        user::Initialize(std::move(d));
        testwin::RegisterClasses();
        top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
        user::PumpMessages();
        own = FramingOf(*screen, top);
        framed = own;
        framed.window = RECT{own.client.left - kInsets.left, own.client.top - kInsets.top,
                             own.client.right + kInsets.right, own.client.bottom + kInsets.bottom};
        framed.surface = own.client;
    }
    void TearDown() override { user::Shutdown(); }
    void expectFramed(const Framing& want, const char* what)
    {
        SCOPED_TRACE(what);
        const Framing now = FramingOf(*screen, top);
        EXPECT_TRUE(EqualRect(&now.window, &want.window));
        EXPECT_TRUE(EqualRect(&now.client, &want.client));  // the inside stays where it was
        EXPECT_TRUE(EqualRect(&now.surface, &want.surface));
    }
    SwitchingDisplay* screen = nullptr;
    HWND top = nullptr;
    Framing own{}, framed{};  // with our frame, and the desktop's around the same inside
};

// A window manager comes: the window takes its frame, the surface holds the
// inside alone and our caption is drawn no more; it goes: our frame comes
// back around the same inside.
TEST_F(FramingChanges, TheInsideStaysWhereItIsAndTheFrameIsTheDesktopsOrOurs)
{
    EXPECT_EQ(screen->screenPixel(own.window.left + 150, own.window.top + 12), 0x000080u);  // our active caption
    screen->frameBy(true, user::DesktopWindowOf(top));
    user::PumpMessages();
    expectFramed(framed, "framed by the desktop");
    EXPECT_EQ(
        SendMessage(top, WM_NCHITTEST, 0,
                    MAKELPARAM(static_cast<WORD>(framed.window.left + 1), static_cast<WORD>(framed.window.top + 1))),
        HTBORDER);
    screen->frameBy(false, user::DesktopWindowOf(top));
    user::PumpMessages();
    expectFramed(own, "our own frame again");
    EXPECT_EQ(screen->screenPixel(own.window.left + 150, own.window.top + 12), 0x000080u);
}

// Changes heard late: a window manager replaced (gone and back before the
// window system looked) changes nothing; an icon is framed anew once restored.
TEST_F(FramingChanges, AChangeUndoneOrHeardAsAnIconIsFollowedOnce)
{
    const display::WindowId id = user::DesktopWindowOf(top);
    screen->frameBy(true, id);
    screen->frameBy(false, id);
    user::PumpMessages();
    expectFramed(own, "gone and back");
    ShowWindow(top, SW_MINIMIZE);
    user::PumpMessages();
    screen->frameBy(true, id);
    user::PumpMessages();
    ShowWindow(top, SW_RESTORE);
    user::PumpMessages();
    expectFramed(framed, "restored under the desktop's frame");
}

}  // namespace

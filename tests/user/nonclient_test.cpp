// Frames, captions and their behaviour: sizes, hit tests, pixels, the close
// box and moving by the caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Fixture that measures a window's frame as four thicknesses, which the style tests compare with
// their tables.
class NonClient : public testwin::WindowTest {
protected:
    // Client rectangle's place inside the window rectangle.
    RECT insets(HWND h)
    {
        RECT wr, cr;
        GetWindowRect(h, &wr);
        GetClientRect(h, &cr);
        POINT o{0, 0};
        ClientToScreen(h, &o);
        // These are widths, not a position. The client rectangle starts at 0,0, so cr.right is its
        // width: a window 200 wide with insets 2 and 18 has a client width of 180, and 200 - (2 +
        // 180) gives 18 again.
        return RECT{o.x - wr.left, o.y - wr.top, wr.right - (o.x + cr.right), wr.bottom - (o.y + cr.bottom)};
    }
};

TEST_F(NonClient, StylesGiveTheClassicFrameSizes)
{
    HWND top = testwin::TopLevel(RECT{0, 0, 600, 500}, WS_POPUP | WS_VISIBLE);
    // Parts add up from the outside in: frame, then 18 for a caption or 16 for a scroll bar.
    // WS_BORDER counts 1 alone but nothing beside a modal frame, so that row expects 3 + 16 = 19
    // on the right, not 20.
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        RECT insets;  // left, top, right, bottom
    } cases[] = {
        {"plain", WS_CHILD, 0, {0, 0, 0, 0}},
        {"border", WS_CHILD | WS_BORDER, 0, {1, 1, 1, 1}},
        {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {"modal frame", WS_CHILD, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {"border, scroll bar, modal frame", WS_CHILD | WS_BORDER | WS_VSCROLL, WS_EX_DLGMODALFRAME, {3, 3, 3 + 16, 3}},
        {"caption", WS_CHILD | WS_CAPTION, 0, {3, 3 + 18, 3, 3}},
        {"both bars in an edge", WS_CHILD | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, {2, 2, 2 + 16, 2 + 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND h = CreateWindowEx(c.exStyle, testwin::kClass, "", c.style | WS_VISIBLE, 10, 10, 200, 150, top, nullptr,
                                nullptr, nullptr);
        RECT got = insets(h);
        EXPECT_TRUE(EqualRect(&got, &c.insets)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        RECT adjusted{0, 0, 100, 100};
        // The reverse calculation must agree with the real window. For the caption row, a 100 by
        // 100 client area grows to -3,-21,103,103, which gives back the insets 3, 21, 3, 3.
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(-adjusted.left, c.insets.left);
        EXPECT_EQ(-adjusted.top, c.insets.top);
        EXPECT_EQ(adjusted.right - 100, c.insets.right);
        EXPECT_EQ(adjusted.bottom - 100, c.insets.bottom);
        DestroyWindow(h);
    }
}

TEST_F(NonClient, HitTestNamesEachPart)
{
    HWND top =
        testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_VSCROLL);
    RECT wr;
    GetWindowRect(top, &wr);
    // Points are offsets from the window's edges: with the right edge at 400, the close box is
    // probed at x = 400 - 3 - 8 = 389, and the scroll bar at the same x further down.
    struct Case {
        const char* what;
        POINT screen;
        int hit;
    } cases[] = {
        {"outside", {wr.left - 1, wr.top}, HTNOWHERE},
        {"frame", {wr.left + 1, wr.top + 100}, HTBORDER},
        {"caption", {wr.left + 50, wr.top + 10}, HTCAPTION},
        {"close box", {wr.right - 3 - 8, wr.top + 3 + 8}, HTCLOSE},
        {"scroll bar", {wr.right - 3 - 8, wr.top + 100}, HTVSCROLL},
        {"client", {wr.left + 50, wr.top + 100}, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // WM_NCHITTEST carries screen coordinates as two 16-bit halves of lParam. The casts keep
        // the low 16 bits of each, so neither spills into the other.
        EXPECT_EQ(
            SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(c.screen.x), static_cast<WORD>(c.screen.y))),
            c.hit);
    }
}

TEST_F(NonClient, CaptionShowsActiveAndInactiveColours)
{
    HWND a = testwin::TopLevel(RECT{100, 100, 400, 300});
    pump();
    RECT wr;
    GetWindowRect(a, &wr);
    // With the window at 100,100 this is 250,104: past the 3 pixel frame and one row into the bar.
    const int x = wr.left + 150, y = wr.top + 3 + 1;  // in the bar, away from the title
    EXPECT_EQ(display().screenPixel(x, y), 0x000080u);
    EXPECT_EQ(display().screenPixel(wr.left + 3, wr.top + 3 + 17), 0xC0C0C0u);  // the line under the bar
    // The second window takes the activation. It starts at x = 500, clear of the first one's right
    // edge at 400, so the sampled pixel changes colour without being covered.
    HWND b = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    EXPECT_EQ(display().screenPixel(x, y), 0x808080u);
    EXPECT_TRUE(IsWindow(b));
}

TEST_F(NonClient, TitleIsTheDesktopWindowTitleAndWindowText)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    EXPECT_EQ(display().title(desktopWindowOf(top)), "Test");
    SetWindowText(top, "Morrowquill");
    EXPECT_EQ(display().title(desktopWindowOf(top)), "Morrowquill");
    char buf[64];
    EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 11);
    EXPECT_STREQ(buf, "Morrowquill");
    // The size includes the terminator: 5 bytes hold four characters and the zero, and the count
    // returned leaves the zero out.
    EXPECT_EQ(GetWindowText(top, buf, 5), 4);
    EXPECT_STREQ(buf, "Morr");
    SetWindowText(top, "h\xC3\xA9llo");
    // Two bytes are free for text. "h" takes one, and the accented letter needs two, so it is
    // dropped whole.
    EXPECT_EQ(GetWindowText(top, buf, 3), 1);  // the two-byte character is not split
    EXPECT_STREQ(buf, "h");
    // The length is in bytes, not characters: 1 + 2 + 3 = 6 for five letters.
    EXPECT_EQ(GetWindowTextLength(top), 6);
}

TEST_F(NonClient, CloseBoxPressThenReleaseOnItCloses)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    pump();
    RECT wr;
    GetWindowRect(top, &wr);
    const POINT box{wr.right - 3 - 10, wr.top + 3 + 8};
    {
        // The block gives the cancelled press a spy of its own, so the one created after it
        // records only the press that closes.
        MessageSpy spy{top};
        display().moveMouse(box.x, box.y);
        display().pressButton();
        display().moveMouse(box.x - 100, box.y);  // slide off: no close
        display().releaseButton();
        pump();
        EXPECT_TRUE(IsWindow(top));
        EXPECT_EQ(spy.count(top, WM_SYSCOMMAND), 0);
    }
    MessageSpy spy{top};
    display().advanceTime(1000);  // a fresh press, not the second of a double-click
    display().click(box.x, box.y);
    pump();
    EXPECT_FALSE(IsWindow(top));
    // Pressing the box does not destroy the window directly: the press leads to WM_SYSCOMMAND,
    // then WM_CLOSE, then WM_DESTROY. The handle still serves to look up what was recorded.
    EXPECT_TRUE(spy.sawInOrder(top, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(NonClient, DesktopCloseRequestBecomesSysCommandClose)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    bool refuse = true;
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering WM_CLOSE here keeps it from the default handling, which would destroy the
        // window. The flag is captured by reference, so clearing it later lets the second request
        // through.
        if (m == WM_CLOSE && refuse) return 0;
        return std::nullopt;
    });
    display().closeWindow(desktopWindowOf(top));
    pump();
    EXPECT_TRUE(IsWindow(top));
    refuse = false;
    display().closeWindow(desktopWindowOf(top));
    pump();
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(NonClient, DraggingTheCaptionMovesTheWindow)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    pump();
    // The whole gesture is queued before pump runs. The press is 100,10 from the window's corner
    // and that offset is kept, so the last move while pressed, to 230,170, puts the corner at
    // 130,160.
    display().moveMouse(200, 110);
    display().pressButton();
    display().moveMouse(260, 150);
    display().moveMouse(230, 170);
    display().releaseButton();
    // Comes after the release, so the window must not follow it.
    display().moveMouse(600, 600);
    pump();
    RECT wr;
    GetWindowRect(top, &wr);
    EXPECT_EQ(wr.left, 130);
    EXPECT_EQ(wr.top, 160);
    // The desktop's idea of the window's place must match the one kept for GetWindowRect.
    const RECT shown = display().windowRect(desktopWindowOf(top));
    EXPECT_TRUE(EqualRect(&wr, &shown));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(display().screenPixel(wr.left + 150, wr.top + 4), 0x000080u);  // repainted at its new place
}

// Where the desktop alone places windows, the drag is its own: the window
// system asks it once and moves nothing, nor holds the mouse.
TEST_F(NonClient, DraggingTheCaptionIsTheDesktopsWhereItPlacesWindows)
{
    // Set before the window is created and the drag begins.
    display().movesWindowsItself(true);
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    pump();
    display().moveMouse(200, 110);
    display().pressButton();
    display().moveMouse(260, 150);
    pump();
    // Exactly one request, although the mouse moved again after the press.
    EXPECT_EQ(display().desktopMoves(), std::vector<display::WindowId>{desktopWindowOf(top)});
    EXPECT_EQ(GetCapture(), nullptr);
    display().releaseButton();
    pump();
    RECT wr;
    GetWindowRect(top, &wr);
    // The same move would have put the corner at 160,140 had the drag been handled here.
    EXPECT_EQ(wr.left, 100);
    EXPECT_EQ(wr.top, 100);
}

TEST_F(NonClient, PictureOfFrames)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                 WS_EX_DLGMODALFRAME);
    // The three children show a modal frame with a scroll bar, a client edge and a plain border.
    // They are there for the picture; the pixel checks below cover the outer window's frame only.
    testwin::Child(top, RECT{10, 10, 130, 160}, 1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, WS_EX_DLGMODALFRAME);
    testwin::Child(top, RECT{150, 10, 280, 60}, 2, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    testwin::Child(top, RECT{150, 80, 280, 130}, 3, WS_CHILD | WS_VISIBLE | WS_BORDER);
    pump();
    RECT wr;
    GetWindowRect(top, &wr);
    // The raised dialog frame: light outer top-left, white inner; black outer bottom-right, grey inner.
    EXPECT_EQ(display().screenPixel(wr.left, wr.top + 50), 0xC0C0C0u);
    EXPECT_EQ(display().screenPixel(wr.left + 1, wr.top + 50), 0xFFFFFFu);
    // The right edge is exclusive, so the last column of the window is right - 1.
    EXPECT_EQ(display().screenPixel(wr.right - 1, wr.top + 50), 0x000000u);
    EXPECT_EQ(display().screenPixel(wr.right - 2, wr.top + 50), 0x808080u);
    // The process id keeps test processes running side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("mq-frames-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(display().savePng(path.string(), wr));
    // The variable only has to exist, whatever its value, for the picture to be kept.
    if (!std::getenv("MQ_KEEP_PICTURES")) std::filesystem::remove(path);
}

}  // namespace

// Minimized top-level windows on the headless screen: the tile, its painting
// through WM_ICONERASEBKGND and WM_PAINT, dragging it, restoring it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

constexpr std::uint32_t kDesktop = 0x008080;

// One 32x32 image of a single opaque colour, as an icon resource holds it.
HICON SolidIcon(BYTE r, BYTE g, BYTE b)
{
    // 40 header bytes, 32 * 32 * 4 = 4096 colour bytes and 32 rows of 4 mask bytes make 4264. Zero
    // filling leaves the unset header fields and the whole mask at zero.
    std::vector<BYTE> bits(40 + 32 * 32 * 4 + 32 * 4, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bits[at], &v, 4); };
    put32(0, 40);
    put32(4, 32);
    put32(8, 64);  // colour and mask
    // Planes and bit count are 16-bit fields; setting the low byte is enough because the high byte
    // is already zero.
    bits[12] = 1;
    bits[14] = 32;
    // Pixels are stored blue, green, red, alpha. With a single colour the row order of the bitmap
    // makes no difference.
    for (std::size_t i = 0; i < 32 * 32; ++i) {
        bits[40 + i * 4] = b;
        bits[40 + i * 4 + 1] = g;
        bits[40 + i * 4 + 2] = r;
        bits[40 + i * 4 + 3] = 0xFF;
    }
    // The caller owns the icon and must pass it to DestroyIcon.
    return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 32, 32, 0);
}

// One visible window whose handler paints its own tile and offers the same magenta icon for
// dragging, so a test can recognise the tile by its pixels.
class Iconic : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        icon = SolidIcon(0xFF, 0x00, 0xFF);
        ASSERT_NE(icon, nullptr);
        top = testwin::TopLevel(RECT{200, 150, 500, 350});
        // Paints as the main dialog does: while minimized, erase through
        // WM_ICONERASEBKGND and draw the icon centred.
        testwin::SetHandler(top, [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_QUERYDRAGICON) return reinterpret_cast<LRESULT>(icon);
            if (m != WM_PAINT || !IsIconic(h)) return std::nullopt;
            // Paints of the restored window return above, so the first paint in SetUp is not
            // counted.
            ++iconPaints;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            // The erase uses the paint's own context and comes before DrawIcon; the other way
            // round it would wipe the icon out.
            SendMessage(h, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
            RECT rc;
            GetClientRect(h, &rc);
            const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
            DrawIcon(hdc, (rc.right - cx + 1) / 2, (rc.bottom - cy + 1) / 2, icon);
            EndPaint(h, &ps);
            return 0;
        });
        // Handles the messages of creation and the first paint now, so a spy set up by a test
        // starts with none of them.
        pump();
    }
    void TearDown() override
    {
        DestroyIcon(icon);
        WindowTest::TearDown();
    }
    // Gives the tile's screen rectangle while the window is minimized; once restored, the same
    // call gives the ordinary window rectangle.
    RECT tile() const
    {
        RECT r;
        GetWindowRect(top, &r);
        return r;
    }

    HICON icon = nullptr;
    HWND top = nullptr;
    int iconPaints = 0;
};

TEST_F(Iconic, MinimizedWindowBecomesATileAtTheBottomLeft)
{
    MessageSpy spy{top};
    ShowWindow(top, SW_MINIMIZE);
    // Nothing is pumped before these checks: the state, the style bit and WM_SIZE must be in place
    // when ShowWindow returns.
    EXPECT_TRUE(IsIconic(top));
    EXPECT_TRUE(GetWindowLong(top, GWL_STYLE) & WS_MINIMIZE);
    auto size = spy.find(top, WM_SIZE);
    ASSERT_TRUE(size);
    EXPECT_EQ(spy.messages()[*size].wParam, SIZE_MINIMIZED);
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const RECT t = tile();
    EXPECT_EQ(t.right - t.left, 48);
    EXPECT_EQ(t.bottom - t.top, 48);
    // A left edge less than 48 pixels in allows a small margin but no whole tile before this one;
    // the bottom edge is held to the work area in the same way.
    EXPECT_LT(t.left - work.left, 48);
    EXPECT_LE(t.bottom, work.bottom);
    EXPECT_GT(t.bottom, work.bottom - 48);
    RECT client;
    GetClientRect(top, &client);
    // The client area is as large as the 48 pixel tile, so a minimized window has no frame or
    // caption.
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 48);
    EXPECT_TRUE(display().isMinimized(desktopWindowOf(top)));
}

TEST_F(Iconic, TileIsPaintedThroughIconEraseThenPaintWhileIconic)
{
    MessageSpy spy{top};
    ShowWindow(top, SW_MINIMIZE);
    pump();
    EXPECT_TRUE(spy.sawInOrder(top, {WM_PAINT, WM_ICONERASEBKGND}));
    EXPECT_GE(iconPaints, 1);
    const RECT t = tile();
    // (48 - 32 + 1) / 2 is 8, the offset the handler computes, so the icon covers pixels 8 to 39
    // of the tile. The checks take its first pixel, its last one and the one just left of it.
    const int iconLeft = t.left + (48 - 32 + 1) / 2, iconTop = t.top + (48 - 32 + 1) / 2;
    EXPECT_EQ(display().screenPixel(iconLeft, iconTop), 0xFF00FFu);
    EXPECT_EQ(display().screenPixel(iconLeft + 31, iconTop + 31), 0xFF00FFu);
    EXPECT_EQ(display().screenPixel(iconLeft - 1, iconTop), kDesktop);  // erased around the icon
    EXPECT_EQ(display().screenPixel(250, 200), kDesktop);               // the window is gone from its place
}

TEST_F(Iconic, DesktopMinimizeAndSysCommandMinimizeToo)
{
    SendMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(top));
    SendMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(top));
    // Set up after the first round trip, so the WM_SYSCOMMAND it sees comes from the display's
    // request and not from the SendMessage calls above.
    MessageSpy spy{top};
    display().minimizeWindow(desktopWindowOf(top));
    pump();
    EXPECT_TRUE(IsIconic(top));
    EXPECT_TRUE(spy.sawInOrder(top, {WM_SYSCOMMAND, WM_SIZE}));
    display().restoreWindow(desktopWindowOf(top));
    pump();
    EXPECT_FALSE(IsIconic(top));
}

TEST_F(Iconic, DraggingTheTileAsksForTheDragIconAndMovesIt)
{
    ShowWindow(top, SW_MINIMIZE);
    pump();
    const RECT before = tile();
    MessageSpy spy{top};
    display().moveMouse(before.left + 10, before.top + 10);
    display().pressButton();
    // From 10, 10 inside the tile to 110, -90 is a move of 100 right and 100 up, the shift
    // expected of the tile after the drop.
    display().moveMouse(before.left + 110, before.top - 90);
    // Pumped with the button still down, so the cursor can be checked in the middle of the drag.
    pump();
    EXPECT_EQ(spy.count(top, WM_QUERYDRAGICON), 1);
    EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(icon));
    display().releaseButton();
    pump();
    const RECT after = tile();
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top - 100);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(display().screenPixel(after.left + 20, after.top + 20), 0xFF00FFu);
    EXPECT_TRUE(IsIconic(top));
}

TEST_F(Iconic, NullDragIconShowsTheArrow)
{
    // Replaces the fixture's handler, so the window now answers the drag query with no icon.
    testwin::SetHandler(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_QUERYDRAGICON) return 0;
        return std::nullopt;
    });
    ShowWindow(top, SW_MINIMIZE);
    pump();
    const RECT t = tile();
    display().moveMouse(t.left + 10, t.top + 10);
    display().pressButton();
    display().moveMouse(t.left + 30, t.top - 30);
    pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    display().releaseButton();
    pump();
}

TEST_F(Iconic, ClassIconIsDrawnByDefaultPainting)
{
    WNDCLASSEX wc;
    // With DefWindowProc as the window procedure, both the erase message and the drawing of the
    // class icon must come from default painting.
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = SolidIcon(0x00, 0xFF, 0x00);
    wc.lpszClassName = "WithIcon";
    ASSERT_TRUE(RegisterClassEx(&wc));
    HWND h = testwin::TopLevel(RECT{600, 100, 800, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, "WithIcon");
    MessageSpy spy{h};
    ShowWindow(h, SW_MINIMIZE);
    pump();
    EXPECT_TRUE(spy.sawInOrder(h, {WM_PAINT, WM_ICONERASEBKGND}));
    RECT t;
    GetWindowRect(h, &t);
    // 24, 24 is the middle of the 48 pixel tile and so lies inside the centred icon.
    EXPECT_EQ(display().screenPixel(t.left + 24, t.top + 24), 0x00FF00u);
    DestroyWindow(h);
    DestroyIcon(wc.hIcon);
}

TEST_F(Iconic, RestoreBringsTheWindowBack)
{
    RECT before;
    GetWindowRect(top, &before);
    ShowWindow(top, SW_MINIMIZE);
    pump();
    // Set up once minimizing is over; otherwise find would return the earlier WM_SIZE with
    // SIZE_MINIMIZED.
    MessageSpy spy{top};
    ShowWindow(top, SW_RESTORE);
    pump();
    EXPECT_FALSE(IsIconic(top));
    RECT after;
    GetWindowRect(top, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    auto size = spy.find(top, WM_SIZE);
    ASSERT_TRUE(size);
    EXPECT_EQ(spy.messages()[*size].wParam, SIZE_RESTORED);
    EXPECT_FALSE(display().isMinimized(desktopWindowOf(top)));
    // The middle of the restored rectangle is white again, which shows that the client area was
    // repainted and not just moved back.
    EXPECT_EQ(display().screenPixel(350, 250), 0xFFFFFFu);
}

TEST_F(Iconic, SecondMinimizedWindowTakesTheNextTile)
{
    HWND other = testwin::TopLevel(RECT{100, 100, 200, 200});
    // Minimized first, so `top` holds the first tile and `other` has to go beside it in the same
    // row without overlapping.
    ShowWindow(top, SW_MINIMIZE);
    ShowWindow(other, SW_MINIMIZE);
    RECT a = tile(), b;
    GetWindowRect(other, &b);
    EXPECT_EQ(a.top, b.top);
    EXPECT_GE(b.left, a.right);
}

}  // namespace

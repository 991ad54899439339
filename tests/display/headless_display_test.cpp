// The headless display on its own: screen, windows, presenting, input
// injection, the clock and the step script.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/display/headless/headless_display.h"

namespace {

using display::Event;
using display::EventType;
using display::HeadlessDisplay;
using display::WindowDesc;
using display::WindowId;

// Pixels read as 0xRRGGBB, so this is red 0, green 0x80, blue 0x80; the PNG test checks the last
// two as bytes.
constexpr std::uint32_t kDesktop = 0x008080;

// Creates a window, fills its whole surface with one colour, presents it and then shows it.
// Presenting comes in between because the screen shows what was last presented, not what the
// surface holds. Tests count on the order of the calls: a later window lies above an earlier one
// unless owner or topmost says otherwise.
WindowId ShownWindow(HeadlessDisplay& d, RECT r, std::uint32_t colour, WindowId owner = 0, bool topmost = false)
{
    WindowDesc desc;
    desc.rect = r;
    desc.owner = owner;
    desc.topmost = topmost;
    WindowId id = d.createWindow(desc);
    display::Surface& s = d.surface(id);
    std::fill(s.pixels.begin(), s.pixels.end(), colour);
    d.present(id, {RECT{0, 0, s.width, s.height}});
    d.showWindow(id, true);
    return id;
}

// The process id in the name keeps two test runs at once from writing and removing the same file.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".png")).string();
}

TEST(HeadlessScreen, DesktopTaskBarAndWorkArea)
{
    HeadlessDisplay d(640, 480);
    EXPECT_EQ(d.screenSize().cx, 640);
    EXPECT_EQ(d.screenSize().cy, 480);
    const RECT work = d.workArea();
    // The task bar is 28 pixels tall, so the bottom is 452. It is exclusive: row 451 is still
    // desktop and row 452 is already bar.
    EXPECT_EQ(work.bottom, 480 - 28);
    EXPECT_EQ(d.screenPixel(10, work.bottom - 1), kDesktop);
    EXPECT_NE(d.screenPixel(10, work.bottom), kDesktop);  // the task bar
    // A point off the screen reads as 0, not as the desktop colour.
    EXPECT_EQ(d.screenPixel(-1, 0), 0u);
}

TEST(HeadlessScreen, WindowsComposeInZOrderAndRaiseBringsToTop)
{
    HeadlessDisplay d(400, 300);
    WindowId a = ShownWindow(d, RECT{10, 10, 110, 110}, 0xFF0000);
    WindowId b = ShownWindow(d, RECT{60, 60, 160, 160}, 0x0000FF);
    // The list runs from the top window down. The two windows overlap from 60 to 110, so the pixel
    // at 80, 80 tells which one is above.
    EXPECT_EQ(d.windowsInZOrder(), (std::vector<WindowId>{b, a}));
    EXPECT_EQ(d.screenPixel(80, 80), 0x0000FFu);
    EXPECT_EQ(d.screenPixel(20, 20), 0xFF0000u);
    d.raiseWindow(a);
    EXPECT_EQ(d.screenPixel(80, 80), 0xFF0000u);
    d.showWindow(a, false);
    EXPECT_EQ(d.screenPixel(20, 20), kDesktop);
    d.destroyWindow(b);
    EXPECT_EQ(d.screenPixel(150, 150), kDesktop);
    // Hidden above, a is still listed: hiding keeps a window's place in the order, while
    // destroying takes it out.
    EXPECT_EQ(d.windowsInZOrder(), (std::vector<WindowId>{a}));
}

TEST(HeadlessScreen, OwnedAndTopmostWindowsStayAbove)
{
    HeadlessDisplay d(400, 300);
    WindowId top = ShownWindow(d, RECT{0, 0, 50, 50}, 1, 0, true);
    WindowId owner = ShownWindow(d, RECT{0, 0, 50, 50}, 2);
    WindowId owned = ShownWindow(d, RECT{0, 0, 50, 50}, 3, owner);
    WindowId other = ShownWindow(d, RECT{0, 0, 50, 50}, 4);
    // Raising the owner carries its owned window along, still above it, and both pass other. The
    // topmost window, though made first, stays ahead of them.
    d.raiseWindow(owner);
    EXPECT_EQ(d.windowsInZOrder(), (std::vector<WindowId>{top, owned, owner, other}));
}

TEST(HeadlessScreen, OnlyPresentedPixelsShow)
{
    HeadlessDisplay d(200, 200);
    WindowId id = ShownWindow(d, RECT{0, 0, 100, 100}, 0xFFFFFF);
    display::Surface& s = d.surface(id);
    // Writing to the surface leaves the screen as it was; it keeps the pixels of the last present
    // until a rectangle covering them is presented.
    s.at(10, 10) = 0x123456;
    s.at(50, 50) = 0x654321;
    EXPECT_EQ(d.screenPixel(10, 10), 0xFFFFFFu);
    const int before = d.presentCount();
    // Two rectangles in one call count as one present. The second reaches to 500 on a surface of
    // 100, so it is cut to 90 to 100 instead of reading past the pixels.
    d.present(id, {RECT{0, 0, 20, 20}, RECT{90, 90, 500, 500}});
    EXPECT_EQ(d.presentCount(), before + 1);
    EXPECT_EQ(d.screenPixel(10, 10), 0x123456u);
    EXPECT_EQ(d.screenPixel(50, 50), 0xFFFFFFu);  // drawn but not presented
    ASSERT_EQ(d.lastPresented(id).size(), 2u);
    EXPECT_EQ(d.lastPresented(id)[1].right, 100);  // cut to the surface
}

TEST(HeadlessScreen, MinimizedWindowShowsAsTile)
{
    HeadlessDisplay d(400, 300);
    WindowId id = ShownWindow(d, RECT{100, 100, 300, 250}, 0xFF00FF);
    d.setMinimized(id, true);
    EXPECT_TRUE(d.isMinimized(id));
    // The tile is 48 pixels square at the window's own top left corner: from 100 it covers up to
    // 147, and 148 is desktop again although the full window reached 300 and 250.
    EXPECT_EQ(d.screenPixel(147, 147), 0xFF00FFu);
    EXPECT_EQ(d.screenPixel(148, 100), kDesktop);
    EXPECT_EQ(d.screenPixel(100, 148), kDesktop);
}

TEST(HeadlessScreen, UnknownWindowsAreHarmless)
{
    // No window has the number 42. Calls that change a window must return quietly, and queries
    // must give empty values: a surface of width 0, an empty title, a null icon.
    HeadlessDisplay d(100, 100);
    d.destroyWindow(42);
    d.setWindowRect(42, RECT{0, 0, 10, 10});
    d.present(42, {RECT{0, 0, 10, 10}});
    EXPECT_EQ(d.surface(42).width, 0);
    EXPECT_FALSE(d.isShown(42));
    EXPECT_EQ(d.title(42), "");
    EXPECT_EQ(d.icon(42), nullptr);
}

TEST(HeadlessInput, InjectionQueuesEventsWithTheVirtualClock)
{
    HeadlessDisplay d(400, 300);
    WindowId id = ShownWindow(d, RECT{10, 10, 110, 110}, 0);
    // The clock starts at 1000 and moves on by 1 with every queued event. The click makes three
    // events, the text one and the key two, so they carry 1000 to 1005 and leave the clock at
    // 1006; 500 more gives the 1506 at the end.
    EXPECT_EQ(d.nowMs(), 1000u);
    d.click(20, 30);
    d.typeText("é");
    d.pressKey(0x41);
    struct Expect {
        EventType type;
        std::uint32_t time;
    } expected[] = {{EventType::MouseMove, 1000}, {EventType::ButtonDown, 1001}, {EventType::ButtonUp, 1002},
                    {EventType::Text, 1003},      {EventType::KeyDown, 1004},    {EventType::KeyUp, 1005}};
    for (const Expect& x : expected) {
        auto e = d.pollEvent();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, x.type);
        EXPECT_EQ(e->timeMs, x.time);
        if (x.type == EventType::ButtonDown) {
            // The position is in screen coordinates: the window starts at 10, 10, yet the press
            // reads 20, 30 as injected.
            EXPECT_EQ(e->x, 20);
            EXPECT_EQ(e->y, 30);
            EXPECT_EQ(e->window, id);
        }
        if (x.type == EventType::Text) {
            EXPECT_EQ(e->text, "é");
        }
    }
    EXPECT_FALSE(d.pollEvent());
    d.advanceTime(500);
    EXPECT_EQ(d.nowMs(), 1506u);
}

TEST(HeadlessInput, DoubleClickFallsWithinTheDoubleClickTime)
{
    HeadlessDisplay d;
    d.doubleClick(5, 5);
    std::vector<std::uint32_t> presses;
    while (auto e = d.pollEvent())
        if (e->type == EventType::ButtonDown) presses.push_back(e->timeMs);
    ASSERT_EQ(presses.size(), 2u);
    // 500 ms is the usual Windows double-click time; presses further apart would count as two
    // single clicks.
    EXPECT_LT(presses[1] - presses[0], 500u);
}

TEST(HeadlessInput, ConfinedPointerStaysInside)
{
    HeadlessDisplay d;
    // Right and bottom are exclusive, so x 500 is held at 199, while y 10 is pulled up to the
    // first row inside, 100.
    RECT clip{100, 100, 200, 150};
    d.clipCursor(&clip);
    ASSERT_NE(d.clipRect(), nullptr);
    d.moveMouse(500, 10);
    auto e = d.pollEvent();
    EXPECT_EQ(e->x, 199);
    EXPECT_EQ(e->y, 100);
    d.clipCursor(nullptr);
    EXPECT_EQ(d.clipRect(), nullptr);
    d.moveMouse(500, 10);
    EXPECT_EQ(d.pollEvent()->x, 500);
}

TEST(HeadlessScript, StepsRunWhenWaitingThenWaitEnds)
{
    HeadlessDisplay d;
    std::vector<int> ran;
    d.addStep([&] { ran.push_back(1); });
    d.addStep([&] {
        ran.push_back(2);
        d.pressKey(0x1B);
    });
    EXPECT_FALSE(d.scriptDone());
    // With nothing queued, a wait runs one step and returns true even if, as here, the step queues
    // no input.
    EXPECT_TRUE(d.waitEvent(-1));
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(d.waitEvent(-1));
    EXPECT_TRUE(d.waitEvent(-1));  // the step's key is pending: no step runs
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The queue must be emptied first: a pending event would make the last wait return true. With
    // no event and no step left, an endless wait returns false, so a message loop can end instead
    // of hanging.
    while (d.pollEvent()) {}
    EXPECT_TRUE(d.scriptDone());
    EXPECT_FALSE(d.waitEvent(-1));
}

TEST(HeadlessScript, WaitWithTimeoutAdvancesTheClockForAWhile)
{
    HeadlessDisplay d;
    const auto start = d.nowMs();
    EXPECT_TRUE(d.waitEvent(250));
    EXPECT_EQ(d.nowMs(), start + 250);
    int waits = 1;
    while (d.waitEvent(1000)) ++waits;  // a timer that runs with nothing else to do
    // Together with the first wait, 600 waits succeed, which moves the clock by 250 + 599 * 1000 =
    // 599250 ms. The next one returns false, so a repeating timer cannot keep a finished script
    // running for ever.
    EXPECT_EQ(waits, 1 + 599);
    d.keyDown(0x41);  // input starts the while again
    // Takes the key out of the queue, so that the wait below succeeds because the count began anew
    // and not because an event is pending.
    d.pollEvent();
    EXPECT_TRUE(d.waitEvent(1000));
}

TEST(HeadlessPicture, PngHoldsTheScreen)
{
    HeadlessDisplay d(64, 48);
    ShownWindow(d, RECT{0, 0, 8, 8}, 0xFF0000);
    const std::string path = TempPath("mq-headless-screen");
    ASSERT_TRUE(d.savePng(path));
    png_image image{};
    // libpng wants the version set before reading begins. The format is chosen after that, since
    // beginning fills in the file's own, and the buffer size below depends on it.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 48u);
    EXPECT_EQ(rgb[0], 0xFF);
    EXPECT_EQ(rgb[1], 0x00);
    // Byte offset of pixel 10, 10 at three bytes a pixel: (10 * 64 + 10) * 3 = 1950. It lies
    // outside the red window, which ends at 8, and above the task bar, which starts at row 20.
    const std::size_t desktop = (10 * 64 + 10) * 3;
    EXPECT_EQ(rgb[desktop + 1], 0x80);
    EXPECT_EQ(rgb[desktop + 2], 0x80);
    std::remove(path.c_str());
    EXPECT_FALSE(d.savePng(path, RECT{70, 70, 80, 80}));  // off the screen
    EXPECT_FALSE(d.savePng("/nonexistent-folder/x.png"));
}

}  // namespace

// A single pixel reads what the whole composed picture holds there.
TEST(HeadlessScreen, OnePixelAgreesWithTheComposedScreen)
{
    HeadlessDisplay d(120, 90);
    ShownWindow(d, RECT{-10, 50, 60, 100}, 0x112233);  // over the task bar and off the screen
    // Minimized below, this one shows as a tile from 30, 10 that the topmost window partly covers,
    // so the comparison also meets tile, overlap and bar.
    WindowId tiled = ShownWindow(d, RECT{30, 10, 110, 70}, 0x445566);
    ShownWindow(d, RECT{20, 20, 50, 40}, 0x778899, 0, true);
    d.setMinimized(tiled, true);
    const display::Surface all = d.screen();
    for (int y = 0; y < all.height; ++y)
        for (int x = 0; x < all.width; ++x) ASSERT_EQ(d.screenPixel(x, y), all.at(x, y)) << x << "," << y;
}

// A display that cannot watch descriptors serves them at once and looks for
// its own input without waiting after them; with none to watch it waits as asked.
TEST(HeadlessScript, AWaitWithOtherDescriptorsEndsWhenOneIsReadyWithoutRunningAStep)
{
    HeadlessDisplay d;
    display::Display& wait = d;  // the wait as the window system calls it
    int steps = 0;
    d.addStep([&] { ++steps; });
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::vector<pollfd> also{pollfd{ends[0], POLLIN, 0}};
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    EXPECT_TRUE(wait.waitEvent(-1, also));
    EXPECT_TRUE(also[0].revents & POLLIN);
    EXPECT_EQ(steps, 0);  // the display's own wait never began
    char c;
    // The byte has to be read back, or the pipe would stay ready and the second wait would end as
    // the first did.
    ASSERT_EQ(read(ends[0], &c, 1), 1);
    also[0].revents = 0;
    const auto start = d.nowMs();
    EXPECT_TRUE(wait.waitEvent(-1, also));  // nothing ready: the display is asked for input, without waiting
    EXPECT_EQ(also[0].revents, 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(d.nowMs(), start);
    std::vector<pollfd> none;
    // An empty list leaves the timeout in force, so the clock moves by the full 250 ms.
    EXPECT_TRUE(wait.waitEvent(250, none));
    EXPECT_EQ(d.nowMs(), start + 250);
    close(ends[0]);
    close(ends[1]);
}

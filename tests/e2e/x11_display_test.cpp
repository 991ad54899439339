// The X11 display's pictures, pointer pictures and look at the root window
// on a virtual X server of each test's own, watched and set from outside (a
// grab of the screen, XFixes, Xlib), the pointer moved with xdotool.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/display/x11/x11_display.h"
#include "platform/display/x11/x11_image.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

using display::WindowId;

constexpr int kLimitMs = 10000;  // how long a test waits for what must come

// The cursor the X server shows now: its size, hot spot and premultiplied ARGB pixels.
struct ShownCursor {
    int width = 0;
    int height = 0;
    POINT hotspot{};
    std::vector<std::uint32_t> pixels;
    unsigned long serial = 0;  // the server's number of the cursor: a new cursor gets a new one
    bool operator==(const ShownCursor& o) const
    {
        return width == o.width && height == o.height && hotspot.x == o.hotspot.x && hotspot.y == o.hotspot.y &&
            pixels == o.pixels;
    }
};

ShownCursor CursorShown(const std::string& displayName)
{
    ShownCursor shown;
    Display* dpy = XOpenDisplay(displayName.c_str());
    if (!dpy) return shown;
    if (XFixesCursorImage* c = XFixesGetCursorImage(dpy)) {
        shown.width = c->width;
        shown.height = c->height;
        shown.hotspot = POINT{c->xhot, c->yhot};
        shown.serial = c->cursor_serial;
        for (int i = 0; i < c->width * c->height; ++i) shown.pixels.push_back(static_cast<std::uint32_t>(c->pixels[i]));
        XFree(c);
    }
    XCloseDisplay(dpy);
    return shown;
}

// A 7x5 picture with opaque, half-opaque and clear pixels, and what the
// server shows of it: the colours premultiplied by their opacity.
display::Surface Picture()
{
    display::Surface p(7, 5, 0xFF0000FF);  // opaque blue
    p.at(0, 0) = 0x00FFFFFF;               // clear
    p.at(6, 4) = 0x80FF0000;               // half-opaque red
    p.at(3, 2) = 0xFF00FF00;               // opaque green
    return p;
}

ShownCursor PictureShown(POINT hotspot)
{
    ShownCursor want{7, 5, hotspot, Picture().pixels};
    want.pixels[0] = 0;
    want.pixels[6 + 4 * 7] = 0x80800000;
    return want;
}

class X11DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        setenv("DISPLAY", server.display().c_str(), 1);
        std::string why;
        x11 = display::CreateX11Display(&why);
        ASSERT_NE(x11, nullptr) << why;
        ASSERT_TRUE(desktop.ok());
    }
    void TearDown() override { x11.reset(); }

    // A shown window with the pointer at its middle.
    WindowId openUnderPointer(const RECT& rect, const std::string& title)
    {
        display::WindowDesc d;
        d.rect = rect;
        d.title = title;
        const WindowId id = x11->createWindow(d);
        display::Surface& s = x11->surface(id);
        x11->showWindow(id, true);
        x11->present(id, {RECT{0, 0, s.width, s.height}});
        EXPECT_TRUE(desktop.waitForWindow(title, kLimitMs)) << "no window titled " << title;
        EXPECT_TRUE(e2e::Xdotool(
            server.display(),
            {"mousemove", std::to_string((rect.left + rect.right) / 2), std::to_string((rect.top + rect.bottom) / 2)}));
        return id;
    }

    // Waits for the server to show `want` (it takes a moment).
    void expectShown(const ShownCursor& want, const char* what = "")
    {
        ShownCursor shown;
        for (auto start = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
            x11->waitEvent(0);
            while (x11->pollEvent()) {}
            if ((shown = CursorShown(server.display())) == want) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(shown, want) << what;
    }

    e2e::XvfbServer server;
    e2e::XDesktop desktop{server.display()};
    std::unique_ptr<display::Display> x11;
};

struct PresentCase {
    const char* what;
    int width;
    int height;
    std::vector<RECT> rects;
};

// However many rows it takes, what is presented arrives whole: what the
// shared segment cannot hold at once goes band by band, and rectangles of
// one present share it.
const PresentCase kPresents[] = {
    {"a small window", 40, 30, {RECT{0, 0, 40, 30}}},
    {"more rows than the segment holds", 600, 400, {RECT{0, 0, 600, 400}}},
    {"rectangles that together outgrow the segment",
     600,
     400,
     {RECT{0, 0, 600, 100}, RECT{0, 150, 600, 260}, RECT{100, 300, 400, 400}, RECT{590, 390, 600, 400}}},
};

TEST_F(X11DisplayTest, PresentedPixelsArriveWholeHowEverManyRowsTheyTake)
{
    ASSERT_GT(600 * 400 * 4, 2 * static_cast<int>(display::x11::WindowImage::kSegmentBytes));
    std::uint32_t seed = 1;
    for (const PresentCase& c : kPresents) {
        SCOPED_TRACE(c.what);
        display::WindowDesc d;
        d.rect = RECT{20, 20, 20 + c.width, 20 + c.height};
        d.title = c.what;
        const WindowId id = x11->createWindow(d);
        x11->showWindow(id, true);
        x11->waitEvent(0);  // the program's loop sends what it asked
        ASSERT_TRUE(desktop.waitForWindow(c.what, kLimitMs));
        // The window's exposure is answered first: only the present below may draw it.
        while (x11->waitEvent(50) && x11->pollEvent()) {}
        display::Surface& s = x11->surface(id);
        ASSERT_EQ(s.width, c.width);
        const auto colour = [seed](int x, int y) {
            return (static_cast<std::uint32_t>(x) * 7919 + y * 104729 + seed * 15485863) & 0xFFFFFF;
        };
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.at(x, y) = colour(x, y);
        x11->present(id, c.rects);
        x11->waitEvent(0);
        int wrong = -1;
        for (auto start = std::chrono::steady_clock::now();
             wrong != 0 && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const e2e::Screenshot shot = desktop.grab();
            wrong = 0;
            for (const RECT& r : c.rects)
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) wrong += shot.at(20 + x, 20 + y) != colour(x, y);
        }
        EXPECT_EQ(wrong, 0) << "pixels that did not arrive";
        x11->destroyWindow(id);
        ++seed;
    }
}

// A desktop service announces itself by a property of the root window; the
// display tells whether it is there, on its own connection.
TEST_F(X11DisplayTest, TellsWhetherTheRootWindowCarriesAProperty)
{
    EXPECT_EQ(x11->rootHasProperty("MQ_TEST_NEVER_NAMED"), false);
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    const Atom named = XInternAtom(dpy, "MQ_TEST_NAMED_ONLY", False);
    const Atom set = XInternAtom(dpy, "MQ_TEST_ON_THE_ROOT", False);
    const unsigned char value[] = "unix:path=/somewhere";
    XChangeProperty(dpy, DefaultRootWindow(dpy), set, XA_STRING, 8, PropModeReplace, value, sizeof value - 1);
    XSync(dpy, False);
    EXPECT_NE(named, 0u);
    EXPECT_EQ(x11->rootHasProperty("MQ_TEST_NAMED_ONLY"), false);
    EXPECT_EQ(x11->rootHasProperty("MQ_TEST_ON_THE_ROOT"), true);
    XDeleteProperty(dpy, DefaultRootWindow(dpy), set);
    XSync(dpy, False);
    EXPECT_EQ(x11->rootHasProperty("MQ_TEST_ON_THE_ROOT"), false);
    XCloseDisplay(dpy);
}

// On a server of two screens, with DISPLAY naming the second, the root that
// is asked is the second's, and the scale comes from the resources every
// screen shares (on the first screen's root) under the second's own.
TEST(X11DisplayOnASecondScreen, AsksItsOwnRootAndTheSharedResources)
{
    struct Property {
        int screen;
        const char* name;
        const char* value;
    };
    const struct {
        std::vector<Property> set;
        bool busFound;
        int scale;
    } cases[] = {
        {{{1, "AT_SPI_BUS", "unix:path=/a"}}, true, 1},
        {{{0, "AT_SPI_BUS", "unix:path=/a"}}, false, 1},
        {{{0, "RESOURCE_MANAGER", "Xft.dpi:\t192\n"}}, false, 2},
        {{{1, "RESOURCE_MANAGER", "Xft.dpi:\t192\n"}}, false, 1},  // not where X keeps the shared ones
        {{{0, "RESOURCE_MANAGER", "Xft.dpi:\t192\n"}, {1, "SCREEN_RESOURCES", "Xft.dpi:\t96\n"}}, false, 1},
        {{{1, "SCREEN_RESOURCES", "Xft.dpi:\t288\n"}}, false, 3},
        {{{0, "SCREEN_RESOURCES", "Xft.dpi:\t288\n"}}, false, 1},  // the first screen's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set[0].name) + " on screen " + std::to_string(c.set[0].screen));
        e2e::XvfbServer server({"-screen", "1", "1024x768x24"});
        ASSERT_TRUE(server.ok());
        Display* dpy = XOpenDisplay(server.display().c_str());
        ASSERT_NE(dpy, nullptr);
        for (const Property& p : c.set)
            XChangeProperty(dpy, RootWindow(dpy, p.screen), XInternAtom(dpy, p.name, False), XA_STRING, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(p.value),
                            static_cast<int>(std::strlen(p.value)));
        XSync(dpy, False);
        setenv("DISPLAY", (server.display() + ".1").c_str(), 1);
        std::string why;
        const std::unique_ptr<display::Display> x11 = display::CreateX11Display(&why);
        ASSERT_NE(x11, nullptr) << why;
        EXPECT_EQ(x11->rootHasProperty("AT_SPI_BUS"), c.busFound);
        EXPECT_EQ(x11->desktopScale(), c.scale);
        XCloseDisplay(dpy);
    }
}

bool CursorLibraryLoaded()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libxcb-cursor.so") != std::string::npos) return true;
    return false;
}

// The cursor theme's library is not loaded for a window to show, only for
// its first named cursor. (Before the tests that set cursors, for a run of
// them all in one process.)
TEST_F(X11DisplayTest, TheCursorThemeIsLoadedAtTheFirstNamedCursor)
{
    EXPECT_FALSE(CursorLibraryLoaded());
    openUnderPointer(RECT{100, 100, 300, 200}, "Themed");
    EXPECT_FALSE(CursorLibraryLoaded());
    x11->setCursor(display::Cursor::IBeam);
    EXPECT_TRUE(CursorLibraryLoaded());
}

TEST_F(X11DisplayTest, PictureCursorShowsWithItsHotspotAndColours)
{
    openUnderPointer(RECT{100, 100, 300, 200}, "Picture");
    x11->setCursorPicture(Picture(), POINT{3, 2});
    expectShown(PictureShown(POINT{3, 2}));
}

TEST_F(X11DisplayTest, NamedAndPictureCursorsTakeTurnsAndNewWindowsShowTheCurrentOne)
{
    openUnderPointer(RECT{100, 100, 300, 200}, "First");
    x11->setCursor(display::Cursor::IBeam);
    x11->waitEvent(0);
    const ShownCursor ibeam = CursorShown(server.display());
    ASSERT_GT(ibeam.width, 0);
    x11->setCursorPicture(Picture(), POINT{1, 1});
    expectShown(PictureShown(POINT{1, 1}));
    x11->setCursor(display::Cursor::IBeam);
    expectShown(ibeam, "a named cursor replaces the picture");

    // A second picture with another hot spot replaces the first; a window
    // made while it is shown shows it too.
    x11->setCursorPicture(Picture(), POINT{1, 1});
    x11->setCursorPicture(Picture(), POINT{6, 4});
    openUnderPointer(RECT{400, 300, 600, 400}, "Second");
    expectShown(PictureShown(POINT{6, 4}));
}

// Programs set their cursor on every pointer move: the same picture again
// makes no new cursor. The server numbers the cursors it makes in turn.
TEST_F(X11DisplayTest, TheSamePictureAgainMakesNoNewCursor)
{
    openUnderPointer(RECT{100, 100, 300, 200}, "Again");
    x11->setCursorPicture(Picture(), POINT{3, 2});
    expectShown(PictureShown(POINT{3, 2}));
    const unsigned long first = CursorShown(server.display()).serial;
    for (int i = 0; i < 3; ++i) x11->setCursorPicture(Picture(), POINT{3, 2});
    x11->setCursorPicture(Picture(), POINT{1, 1});
    expectShown(PictureShown(POINT{1, 1}));
    EXPECT_EQ(CursorShown(server.display()).serial, first + 1) << "the same picture again made cursors of its own";
}

TEST_F(X11DisplayTest, PictureThatCannotBeACursorShowsTheArrow)
{
    openUnderPointer(RECT{100, 100, 300, 200}, "Arrow");
    x11->setCursor(display::Cursor::Arrow);
    x11->waitEvent(0);
    const ShownCursor arrow = CursorShown(server.display());
    ASSERT_GT(arrow.width, 0);
    for (const display::Surface& bad : {display::Surface(), display::Surface(1000, 4, 0xFF000000)}) {
        SCOPED_TRACE(bad.width);
        x11->setCursorPicture(Picture(), POINT{3, 2});
        expectShown(PictureShown(POINT{3, 2}));
        x11->setCursorPicture(bad, POINT{0, 0});
        expectShown(arrow);
    }
}

}  // namespace

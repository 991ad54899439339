// The X11 display's pictures, pointer pictures and look at the root window
// on a virtual X server of each test's own, watched and set from outside (a
// grab of the screen, XFixes, Xlib), the pointer moved with xdotool.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/x11/x11_display.h"
#include "platform/display/x11/x11_image.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/drawn_on_server.h"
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
        x11->waitEvent(0);  // the program's loop sends what it asked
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

// However many rows it takes, what is presented arrives whole, and
// rectangles of one present each arrive.
const PresentCase kPresents[] = {
    {"a small window", 40, 30, {RECT{0, 0, 40, 30}}},
    {"a large window", 600, 400, {RECT{0, 0, 600, 400}}},
    {"rectangles of a large window",
     600,
     400,
     {RECT{0, 0, 600, 100}, RECT{0, 150, 600, 260}, RECT{100, 300, 400, 400}, RECT{590, 390, 600, 400}}},
};

// How many pixels of the rectangles (window pixels of a window whose inside
// is at 20,20) are not `right`, in the first grab where none is or at the limit.
template <class Right> int WrongPixels(e2e::XDesktop& desktop, const std::vector<RECT>& rects, Right right)
{
    int wrong = -1;
    for (auto start = std::chrono::steady_clock::now();
         wrong != 0 && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const e2e::Screenshot shot = desktop.grab();
        wrong = 0;
        for (const RECT& r : rects)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) wrong += !right(shot.at(20 + x, 20 + y), x, y);
    }
    return wrong;
}

// Whether the process has mapped the library whose file name starts `/name.so`.
bool LibraryLoaded(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + name + ".so") != std::string::npos) return true;
    return false;
}

bool CursorLibraryLoaded() { return LibraryLoaded("libxcb-cursor"); }

// Nothing of the keyboard is loaded for a window to be shown and exposed,
// only once the window system has presented its first frame; then a key
// types. (Before every test that presents, for a run of them all in one process.)
TEST_F(X11DisplayTest, TheKeyboardIsLoadedOnceTheFirstFrameIsPresented)
{
    const char* const libraries[] = {"libxkbcommon", "libxkbcommon-x11", "libxcb-xkb", "libxcb-imdkit"};
    const auto anyLoaded = [&] { return std::any_of(std::begin(libraries), std::end(libraries), LibraryLoaded); };
    display::WindowDesc d;
    d.rect = RECT{20, 20, 120, 80};
    d.title = "keys";
    const WindowId id = x11->createWindow(d);
    x11->showWindow(id, true);
    bool exposed = false, focused = false;
    std::string typed;
    const auto take = [&](const std::function<bool()>& until, int limitMs = kLimitMs) {
        for (auto start = std::chrono::steady_clock::now();
             !until() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs);) {
            x11->waitEvent(20);
            while (auto e = x11->pollEvent()) {
                exposed = exposed || e->type == display::EventType::Exposed;
                focused = focused || e->type == display::EventType::FocusGained;
                if (e->type == display::EventType::Text) typed += e->text;
            }
        }
    };
    take([&] { return exposed && focused; });
    ASSERT_TRUE(exposed && focused) << "the window was not exposed, or never took the keyboard";
    take(anyLoaded, 300);  // time enough for a loading begun too soon to end
    EXPECT_FALSE(anyLoaded()) << "a keyboard library was loaded before the first frame";
    const display::Surface& s = x11->surface(id);
    x11->present(id, {RECT{0, 0, s.width, s.height}});
    take([&] { return LibraryLoaded("libxkbcommon"); });
    EXPECT_TRUE(LibraryLoaded("libxkbcommon")) << "the keyboard was not loaded after the first frame";
    ASSERT_TRUE(e2e::Xdotool(server.display(), {"key", "q"}));
    take([&] { return !typed.empty(); });
    EXPECT_EQ(typed, "q");
}

// Keys pressed before the keyboard is loaded wait for it, and type with the
// modifiers that were held when they were pressed (here AltGr, whose
// changes of state were told before the keyboard listened).
TEST_F(X11DisplayTest, KeysBeforeTheKeyboardIsLoadedTypeWithTheModifiersTheyWerePressedWith)
{
    ASSERT_TRUE(e2e::RunAndRead({"setxkbmap", "de"}, {server.displayEnv()})) << "setxkbmap failed";
    display::WindowDesc d;
    d.rect = RECT{20, 20, 120, 80};
    d.title = "early keys";
    const WindowId id = x11->createWindow(d);
    x11->showWindow(id, true);
    bool focused = false;
    std::string typed;
    const auto take = [&](const std::function<bool()>& until) {
        for (auto start = std::chrono::steady_clock::now();
             !until() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
            x11->waitEvent(20);
            while (auto e = x11->pollEvent()) {
                focused = focused || e->type == display::EventType::FocusGained;
                if (e->type == display::EventType::Text) typed += e->text;
            }
        }
    };
    take([&] { return focused; });
    ASSERT_TRUE(focused) << "the window never took the keyboard";
    ASSERT_TRUE(e2e::Xdotool(server.display(), {"keydown", "108", "key", "19", "keyup", "108"}));
    take([&] { return !typed.empty(); });
    EXPECT_EQ(typed, "}");
}

TEST_F(X11DisplayTest, PresentedPixelsArriveWholeHowEverManyRowsTheyTake)
{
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
        const int wrong =
            WrongPixels(desktop, c.rects, [&](std::uint32_t shown, int x, int y) { return shown == colour(x, y); });
        EXPECT_EQ(wrong, 0) << "pixels that did not arrive";
        x11->destroyWindow(id);
        ++seed;
    }
}

// A window that grows (its segment too small for it now) and shrinks again
// shows all of each size presented.
TEST_F(X11DisplayTest, AWindowThatGrowsAndShrinksShowsAllOfEachSize)
{
    display::WindowDesc d;
    d.rect = RECT{20, 20, 60, 50};
    d.title = "Growing";
    const WindowId id = x11->createWindow(d);
    x11->showWindow(id, true);
    x11->waitEvent(0);
    ASSERT_TRUE(desktop.waitForWindow(d.title, kLimitMs));
    std::uint32_t seed = 7;
    for (const SIZE size : {SIZE{40, 30}, SIZE{600, 400}, SIZE{120, 90}}) {
        SCOPED_TRACE(size.cx);
        x11->setWindowRect(id, RECT{20, 20, 20 + size.cx, 20 + size.cy});
        display::Surface& s = x11->surface(id);
        const auto colour = [seed](int x, int y) {
            return (static_cast<std::uint32_t>(x) * 7919 + y * 104729 + seed * 15485863) & 0xFFFFFF;
        };
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.at(x, y) = colour(x, y);
        const RECT all{0, 0, s.width, s.height};
        x11->present(id, {all});
        x11->waitEvent(0);
        EXPECT_EQ(WrongPixels(desktop, {all}, [&](std::uint32_t shown, int x, int y) { return shown == colour(x, y); }),
                  0);
        ++seed;
    }
}

// What the server draws while `display` runs its loop, its events handed to `handle`.
class DrawnOnServer : public e2e::DrawnOnServer {
public:
    using e2e::DrawnOnServer::DrawnOnServer;
    std::vector<RECT> untilQuiet(display::Display& display,
                                 const std::function<void(const display::Event&)>& handle = nullptr)
    {
        std::vector<RECT> drawn;
        for (const e2e::WindowGeometry& g : e2e::DrawnOnServer::untilQuiet([&] {
                 display.waitEvent(10);
                 while (std::optional<display::Event> e = display.pollEvent())
                     if (handle) handle(*e);
             }))
            drawn.push_back(RECT{g.x, g.y, g.x + g.width, g.y + g.height});
        return drawn;
    }
};

std::string Rects(const std::vector<RECT>& rects)
{
    std::string out;
    for (const RECT& r : rects)
        out += std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
            std::to_string(r.bottom) + " ";
    return out;
}

// The server's exposure of a new window asks the window system to present
// (it has painted by then); the display puts nothing of its own, and later
// presents put only the pixels that differ from what the server shows,
// however much is presented. An exposure puts what was lost again.
TEST_F(X11DisplayTest, PutsTheFirstFrameOnceAndThenOnlyWhatChanged)
{
    DrawnOnServer drawn(server.display());
    ASSERT_TRUE(drawn.ok());
    drawn.untilQuiet(*x11);  // the root's own background
    display::WindowDesc d;
    d.rect = RECT{20, 20, 80, 60};
    d.title = "Once";
    const WindowId id = x11->createWindow(d);
    display::Surface& s = x11->surface(id);
    for (std::uint32_t& p : s.pixels) p = 0x336699;
    x11->present(id, {RECT{0, 0, s.width, s.height}});  // not yet exposed: nothing can show
    x11->showWindow(id, true);
    const auto presentAsked = [&] {
        for (auto start = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
            x11->waitEvent(50);
            bool exposed = false;
            while (std::optional<display::Event> e = x11->pollEvent())
                exposed = exposed || e->type == display::EventType::Exposed;
            if (exposed) return true;
        }
        return false;
    };
    ASSERT_TRUE(presentAsked()) << "the window system was not asked to present";
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11)), "") << "drawn before the window system presented";

    x11->present(id, {RECT{0, 0, s.width, s.height}});
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11)), "20,20-80,60 ");
    s.at(7, 5) = 0xFFFFFF;
    for (int x = 10; x < 30; ++x) s.at(x, 30) = 0;
    x11->present(id, {RECT{0, 0, s.width, s.height}});
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11)), "27,25-28,26 30,50-50,51 ");
    x11->present(id, {RECT{0, 0, s.width, s.height}});
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11)), "") << "nothing changed";

    x11->showWindow(id, false);
    x11->showWindow(id, true);
    ASSERT_TRUE(presentAsked()) << "shown again, the window system was not asked to present";
    drawn.untilQuiet(*x11);
    x11->present(id, {RECT{0, 0, 1, 1}});  // the display puts all that was lost
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11)), "20,20-80,60 ");

    // Hidden before the window system presented, then shown: asked again.
    x11->showWindow(id, false);
    x11->showWindow(id, true);
    ASSERT_TRUE(presentAsked());
    x11->showWindow(id, false);
    x11->present(id, {RECT{0, 0, s.width, s.height}});  // hidden: nothing goes
    x11->showWindow(id, true);
    EXPECT_TRUE(presentAsked()) << "shown again after a present while hidden, the window system was not asked";
}

// A 60x40 window at 20,20 painted in Shade, shown and presented at once, as
// the window system shows a dialog it has just painted.
std::uint32_t Shade(int x, int y) { return static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) & 0xFFFFFF; }
constexpr RECT kPainted{0, 0, 60, 40};

WindowId ShowPaintedAtOnce(display::Display& x11, const char* title)
{
    display::WindowDesc d;
    d.rect = RECT{20, 20, 20 + kPainted.right, 20 + kPainted.bottom};
    d.title = title;
    const WindowId id = x11.createWindow(d);
    display::Surface& s = x11.surface(id);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.at(x, y) = Shade(x, y);
    x11.showWindow(id, true);
    x11.present(id, {kPainted});
    return id;
}

// Without a window manager a window is viewable once the server has mapped
// it: what is presented right after showing it goes at once, before the
// server's Expose, and that Expose, made before the put, puts nothing again
// nor asks the window system for more.
TEST_F(X11DisplayTest, PresentedRightAfterShowingWithoutAWindowManagerGoesOnce)
{
    DrawnOnServer drawn(server.display());
    ASSERT_TRUE(drawn.ok());
    drawn.untilQuiet(*x11);
    ShowPaintedAtOnce(*x11, "At once");
    bool exposed = false;
    EXPECT_EQ(Rects(drawn.untilQuiet(
                  *x11, [&](const display::Event& e) { exposed = exposed || e.type == display::EventType::Exposed; })),
              "20,20-80,60 ");
    EXPECT_FALSE(exposed) << "the window system was asked to present what had gone already";
    EXPECT_EQ(WrongPixels(desktop, {kPainted}, [](std::uint32_t p, int x, int y) { return p == Shade(x, y); }), 0);
}

// A server that cannot see our memory (in an IPC namespace of its own, as a
// sandboxed program's server is) refuses the shared segment, which the
// display attached without waiting: the refusal comes as an error, and what
// was presented goes again by plain PutImage, once, and shows.
TEST(X11DisplayOnAServerApart, PutsPlainlyWhatTheRefusedSegmentDidNotShow)
{
    const std::unique_ptr<e2e::XvfbServer> server = e2e::XvfbServer::Apart();
    if (!server) GTEST_SKIP() << "unprivileged namespaces are not allowed here (unshare -r -i)";
    ASSERT_TRUE(server->ok()) << "Xvfb did not start apart";
    {  // the fixture: the server does refuse a segment of ours
        xcb_connection_t* c = xcb_connect(server->display().c_str(), nullptr);
        const int shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
        ASSERT_GE(shmid, 0);
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_shm_attach_checked(c, xcb_generate_id(c), static_cast<std::uint32_t>(shmid), 0));
        shmctl(shmid, IPC_RMID, nullptr);
        ASSERT_NE(error, nullptr) << "the server apart attached our segment";
        std::free(error);
        xcb_disconnect(c);
    }
    setenv("DISPLAY", server->display().c_str(), 1);
    std::string why;
    std::unique_ptr<display::Display> x11 = display::CreateX11Display(&why);
    ASSERT_NE(x11, nullptr) << why;
    e2e::XDesktop desktop(server->display());
    DrawnOnServer drawn(server->display());
    ASSERT_TRUE(drawn.ok());
    drawn.untilQuiet(*x11);
    const WindowId id = ShowPaintedAtOnce(*x11, "Apart");
    EXPECT_EQ(Rects(drawn.untilQuiet(*x11,
                                     [&](const display::Event& e) {  // as the window system presents again
                                         if (e.type == display::EventType::Exposed) x11->present(id, {});
                                     })),
              "20,20-80,60 ");
    EXPECT_EQ(WrongPixels(desktop, {kPainted}, [](std::uint32_t p, int x, int y) { return p == Shade(x, y); }), 0);
}

// How many items of `property` the window carries, as another client reads it (-1: none).
long PropertyLength(const std::string& displayName, WindowId id, const char* property)
{
    Display* dpy = XOpenDisplay(displayName.c_str());
    if (!dpy) return -1;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, static_cast<Window>(id), XInternAtom(dpy, property, False), 0, 1 << 20, False,
                       AnyPropertyType, &type, &format, &items, &after, &data);
    if (data) XFree(data);
    XCloseDisplay(dpy);
    return type == None ? -1 : static_cast<long>(items);
}

// A window made before it has its text gets no empty title (the window
// system names it next), and its icon, which nothing of its first frame
// needs, goes right after that frame.
TEST_F(X11DisplayTest, TheIconGoesAfterTheFirstFrameAndAnEmptyTitleIsNone)
{
    display::WindowDesc d;
    d.rect = RECT{20, 20, 80, 60};
    const WindowId id = x11->createWindow(d);
    x11->setTitle(id, "Named");
    x11->setIcon(id, Picture());
    x11->showWindow(id, true);
    x11->rootHasProperty("MQ_TEST_NEVER_NAMED");  // a round trip: the server has all that was asked
    EXPECT_EQ(PropertyLength(server.display(), id, "_NET_WM_NAME"), 5);
    EXPECT_EQ(PropertyLength(server.display(), id, "_NET_WM_ICON"), -1) << "the icon went before the frame";
    display::Surface& s = x11->surface(id);
    x11->present(id, {RECT{0, 0, s.width, s.height}});
    x11->rootHasProperty("MQ_TEST_NEVER_NAMED");
    EXPECT_EQ(PropertyLength(server.display(), id, "_NET_WM_ICON"), 2 + 7 * 5) << "the icon did not follow the frame";
    x11->setIcon(id, display::Surface(3, 2, 0xFF000000));  // once the frame has gone, at once
    x11->rootHasProperty("MQ_TEST_NEVER_NAMED");
    EXPECT_EQ(PropertyLength(server.display(), id, "_NET_WM_ICON"), 2 + 3 * 2);

    const WindowId untitled = x11->createWindow(d);
    x11->rootHasProperty("MQ_TEST_NEVER_NAMED");
    EXPECT_EQ(PropertyLength(server.display(), untitled, "_NET_WM_NAME"), -1);
    EXPECT_EQ(PropertyLength(server.display(), untitled, "WM_NAME"), -1);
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

// The right Alt key is AltGr where the layout makes it so, plain Alt where
// not; a key pressed with it keeps the code it has without it and types its
// third level.
TEST_F(X11DisplayTest, AltGrIsAKeyOfItsOwnAndItsKeysKeepTheirCodes)
{
    struct Case {
        const char* layout;
        int rightAlt;
        std::string typed;  // by the key at 0's place with it
    };
    const Case cases[] = {{"de", display::kAltGrKey, "}"}, {"fr", display::kAltGrKey, "@"}, {"us", VK_MENU, "0"}};
    const WindowId id = openUnderPointer(RECT{20, 20, 120, 80}, "keys");
    std::vector<std::string> seen;
    bool focused = false;
    const auto take = [&](const std::function<bool()>& until) {
        for (auto start = std::chrono::steady_clock::now();
             !until() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kLimitMs);) {
            x11->waitEvent(20);
            while (auto e = x11->pollEvent()) {
                if (e->type == display::EventType::FocusGained) focused = true;
                if (e->type == display::EventType::KeyDown) seen.push_back("down " + std::to_string(e->vk));
                if (e->type == display::EventType::KeyUp) seen.push_back("up " + std::to_string(e->vk));
                if (e->type == display::EventType::Text) seen.push_back("text " + e->text);
            }
        }
    };
    x11->raiseWindow(id);
    take([&] { return focused; });
    ASSERT_TRUE(focused) << "the window never took the keyboard";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(e2e::RunAndRead({"setxkbmap", c.layout}, {server.displayEnv()})) << "setxkbmap failed";
        seen.clear();
        ASSERT_TRUE(e2e::Xdotool(server.display(), {"keydown", "108", "key", "19", "keyup", "108"}));
        const std::string last = "up " + std::to_string(c.rightAlt);
        take([&] { return !seen.empty() && seen.back() == last; });
        const std::vector<std::string> want{"down " + std::to_string(c.rightAlt), "down " + std::to_string('0'),
                                            "text " + c.typed, "up " + std::to_string('0'), last};
        EXPECT_EQ(seen, want);
    }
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

// ---- screens of other depths ----

struct DepthCase {
    int depth;
    int channelBits;  // the fewest of a channel's
    bool sharedMemory;
};

void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << c.depth << "-bit" << (c.sharedMemory ? "" : " without MIT-SHM");
}

class X11DisplayOnADepth : public ::testing::TestWithParam<DepthCase> {};

// A TrueColor screen of 15, 16, 24 or 30 bits, with MIT-SHM and without it:
// what is presented shows in its colours, as near as the screen's levels of
// each channel come, in rectangles of odd and even widths.
TEST_P(X11DisplayOnADepth, ShowsPresentedColours)
{
    const DepthCase& c = GetParam();
    std::vector<std::string> args{"-screen", "0", "1024x768x" + std::to_string(c.depth)};
    if (!c.sharedMemory) args.insert(args.end(), {"-extension", "MIT-SHM"});
    e2e::XvfbServer server(args);
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    std::string why;
    const std::unique_ptr<display::Display> x11 = display::CreateX11Display(&why);
    ASSERT_NE(x11, nullptr) << why;
    e2e::XDesktop desktop(server.display());
    display::WindowDesc d;
    d.rect = RECT{20, 20, 20 + 301, 20 + 203};
    d.title = "Depth";
    const WindowId id = x11->createWindow(d);
    x11->showWindow(id, true);
    x11->waitEvent(0);
    ASSERT_TRUE(desktop.waitForWindow(d.title, kLimitMs));
    while (x11->waitEvent(50) && x11->pollEvent()) {}
    display::Surface& s = x11->surface(id);
    const auto colour = [](int x, int y) {
        if (x < 8) return y % 2 ? 0xFFFFFFu : 0u;  // white and black stay as they are
        return (static_cast<std::uint32_t>(x) * 7919 + y * 104729 + 15485863) & 0xFFFFFF;
    };
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.at(x, y) = colour(x, y);
    const std::vector<RECT> rects{RECT{0, 0, 301, 100}, RECT{3, 100, 200, 203}, RECT{200, 150, 301, 203}};
    x11->present(id, rects);
    x11->waitEvent(0);
    // Off by at most a level's step, and not at all where a channel has 8 bits or more.
    const int step = c.channelBits >= 8 ? 0 : 256 >> c.channelBits;
    const auto near = [step](std::uint32_t got, std::uint32_t want) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > step)
                return false;
        return true;
    };
    const auto exact = [](std::uint32_t p) { return p == 0 || p == 0xFFFFFF; };
    const int wrong = WrongPixels(desktop, rects, [&](std::uint32_t shown, int x, int y) {
        return exact(colour(x, y)) ? shown == colour(x, y) : near(shown, colour(x, y));
    });
    EXPECT_EQ(wrong, 0) << "pixels not shown in their colours";
}

INSTANTIATE_TEST_SUITE_P(Screens, X11DisplayOnADepth,
                         ::testing::Values(DepthCase{15, 5, true}, DepthCase{16, 5, true}, DepthCase{24, 8, true},
                                           DepthCase{30, 10, true}, DepthCase{16, 5, false}, DepthCase{30, 10, false}),
                         [](const auto& p) {
                             return std::to_string(p.param.depth) + (p.param.sharedMemory ? "" : "Plain");
                         });

// A screen it cannot draw on: the reason names what the screen is and what would do.
TEST(X11DisplayOnAnEightBitScreen, SaysWhatTheScreenIsAndWhatWouldDo)
{
    e2e::XvfbServer server({"-screen", "0", "1024x768x8"});
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    std::string why;
    EXPECT_EQ(display::CreateX11Display(&why), nullptr);
    for (const char* words : {"has an 8-bit PseudoColor screen", "15-, 16-, 24- and 30-bit TrueColor", "1024x768x24",
                              server.display().c_str()})
        EXPECT_NE(why.find(words), std::string::npos) << words << " in: " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
}

}  // namespace

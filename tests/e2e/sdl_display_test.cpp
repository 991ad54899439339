// The SDL display on a virtual X server of each test's own, watched from
// outside through Xlib and driven with xdotool.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <functional>

#include "platform/display/sdl/sdl_display.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace {

using display::Event;
using display::EventType;
using display::WindowId;

// This is a ceiling, not a delay: eventsUntil returns at the match, so only a wait that fails
// costs the full ten seconds.
constexpr int kLimitMs = 10000;  // how long a test waits for what must come
// Colours are 0xRRGGBB. The three differ from one another and from the 0 of the bare screen, so
// one pixel tells which half of a window it belongs to, whether it was repainted, or that nothing
// was drawn there.
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Right and bottom are exclusive, as in any RECT, and an empty rectangle writes nothing. Nothing
// is clipped here, so the rectangle must lie inside the surface.
void Fill(display::Surface& s, const RECT& r, std::uint32_t colour)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) s.at(x, y) = colour;
}

// GoogleTest builds a new fixture for each test, so no window, focus or pointer position carries
// over. Tests act through `sdl` and check through `desktop` or another X connection, so that the
// display's own idea of its state is not the only witness. The usual order is open, then xWindow
// to wait until the server knows the window, then input, then eventsUntil.
class SdlDisplayTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so tests may use `sdl` without
    // checking it. TearDown still runs then, and resetting a null pointer does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "Xvfb did not start";
        // This must come before CreateSdlDisplay, which finds its server through the environment.
        // The 1 replaces a DISPLAY inherited from the developer's session.
        setenv("DISPLAY", server.display().c_str(), 1);
        // Otherwise an inherited Wayland session could be chosen in place of the test's X server.
        unsetenv("WAYLAND_DISPLAY");
        std::string why;
        sdl = display::CreateSdlDisplay(&why);
        ASSERT_NE(sdl, nullptr) << why;
        ASSERT_TRUE(desktop.ok());
    }
    // Closes the display while its X server still runs; the server goes only with the fixture,
    // after TearDown.
    void TearDown() override { sdl.reset(); }

    // A shown, focused window with its left half grey and its right half white.
    WindowId open(const RECT& rect, const std::string& title, WindowId owner = 0)
    {
        display::WindowDesc d;
        d.rect = rect;
        d.title = title;
        d.owner = owner;
        const WindowId id = sdl->createWindow(d);
        display::Surface& s = sdl->surface(id);
        // Integer division gives an odd column to the white half. A window 300 wide has grey
        // columns 0 to 149 and white ones 150 to 299.
        Fill(s, RECT{0, 0, s.width / 2, s.height}, kGrey);
        Fill(s, RECT{s.width / 2, 0, s.width, s.height}, kWhite);
        sdl->showWindow(id, true);
        sdl->raiseWindow(id);
        // Filling the surface changes memory only; the pixels reach the window through this call,
        // here for the whole client area.
        sdl->present(id, {RECT{0, 0, s.width, s.height}});
        return id;
    }

    // A window that is not found fails the test without stopping it, and the result is then 0.
    // Callers that drop the result use this as a wait, so that input or a screenshot does not come
    // before the window does.
    unsigned long xWindow(const std::string& title)
    {
        const auto w = desktop.waitForWindow(title, kLimitMs);
        EXPECT_TRUE(w) << "no window titled " << title;
        return w.value_or(0);
    }

    // Events until one matches `until` (included), or none is left within the limit.
    std::vector<Event> eventsUntil(const std::function<bool(const Event&)>& until)
    {
        std::vector<Event> seen;
        const std::uint32_t start = sdl->nowMs();
        // The unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0
        // to 0x10 gives 32.
        while (sdl->nowMs() - start < static_cast<std::uint32_t>(kLimitMs)) {
            // Waiting in slices of 100 ms brings control back to the time check above even when no
            // event comes. The result is not needed, since the loop below finds out whether there
            // is an event.
            sdl->waitEvent(100);
            while (auto e = sdl->pollEvent()) {
                seen.push_back(*e);
                // Events behind the match stay queued, and the next eventsUntil begins with them.
                if (until(*e)) return seen;
            }
        }
        // This marks the test as failed but does not stop it; the caller gets whatever was seen,
        // perhaps nothing.
        ADD_FAILURE() << "the awaited event did not come";
        return seen;
    }

    // Keeps the order of arrival, so back() of the result is the latest event of that type.
    static std::vector<Event> only(const std::vector<Event>& events, EventType type)
    {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }

    // An ASSERT inside a helper leaves only the helper: the test is marked as failed but runs on.
    void xdo(const std::vector<std::string>& args) { ASSERT_TRUE(e2e::Xdotool(server.display(), args)); }
    void clickAt(int x, int y) { xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

    e2e::XvfbServer server;
    // Must be declared after `server`, because members are built in the order of declaration and
    // this one asks the server for its name.
    e2e::XDesktop desktop{server.display()};
    std::unique_ptr<display::Display> sdl;
};

// A plain TEST without the fixture, as no server is wanted. The changes to the environment last
// beyond this test, which does no harm to the others because SetUp sets DISPLAY again.
TEST(SdlDisplayFactory, SaysWhyWithoutADesktop)
{
    struct Case {
        // Null stands for a DISPLAY that is not set at all, as against one that names no running
        // server.
        const char* display;
        const char* reasonPart;
    };
    for (const Case& c : {Case{nullptr, "DISPLAY"}, Case{":987654", "cannot open"}}) {
        SCOPED_TRACE(c.display ? c.display : "(unset)");
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string why;
        EXPECT_EQ(display::CreateSdlDisplay(&why), nullptr);
        EXPECT_NE(why.find(c.reasonPart), std::string::npos) << why;
        // The reason is optional: a caller that passes null still gets the null result.
        EXPECT_EQ(display::CreateSdlDisplay(nullptr), nullptr);
    }
}

TEST_F(SdlDisplayTest, ScreenIsTheServersAndBareXHasNoFrames)
{
    EXPECT_EQ(sdl->screenSize().cx, 1024);
    EXPECT_EQ(sdl->screenSize().cy, 768);
    // With no window manager there are no panels to leave room for, so the work area is the whole
    // screen.
    const RECT work = sdl->workArea();
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(work.top, 0);
    EXPECT_EQ(work.right, 1024);
    EXPECT_EQ(work.bottom, 768);
    EXPECT_FALSE(sdl->decoratesWindows());  // no window manager: the window system draws the frames
    const WindowId id = open(RECT{10, 10, 110, 60}, "Frameless");
    const RECT insets = sdl->frameInsets(id);
    EXPECT_EQ(insets.left + insets.top + insets.right + insets.bottom, 0);  // no window manager frames it
}

TEST_F(SdlDisplayTest, WindowShowsItsTitleRectAndPresentedPixels)
{
    const RECT rect{100, 50, 400, 250};
    open(rect, "Probe window");
    const unsigned long xw = xWindow("Probe window");
    const auto g = desktop.geometry(xw);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, rect.left);
    EXPECT_EQ(g->y, rect.top);
    EXPECT_EQ(g->width, rect.right - rect.left);
    EXPECT_EQ(g->height, rect.bottom - rect.top);

    const e2e::Screenshot shot = desktop.grab();
    EXPECT_EQ(shot.at(rect.left, rect.top), kGrey);
    // The window is 300 wide, so its colours meet between columns 149 and 150. This pixel and the
    // next one checked stand on either side of that edge, and a shift by a single pixel would
    // show.
    EXPECT_EQ(shot.at(rect.left + 149, rect.bottom - 1), kGrey);
    EXPECT_EQ(shot.at(rect.left + 150, rect.top), kWhite);
    EXPECT_EQ(shot.at(rect.right - 1, rect.bottom - 1), kWhite);
}

TEST_F(SdlDisplayTest, PresentShowsOnlyTheDirtyRectangles)
{
    const RECT rect{200, 100, 400, 200};
    const WindowId id = open(rect, "Dirty");
    xWindow("Dirty");
    display::Surface& s = sdl->surface(id);
    Fill(s, RECT{0, 0, s.width, s.height}, kRed);                       // everything changes ...
    // The window is 200 by 100, so the second rectangle is cut to {150, 80, 200, 100}. The first
    // covers columns 10 to 19 and rows 10 to 29, and the checks below take pixels just inside and
    // just outside of both.
    sdl->present(id, {RECT{10, 10, 20, 30}, RECT{150, 80, 400, 300}});  // ... two parts are shown (one cut)
    const e2e::Screenshot shot = desktop.grab();
    EXPECT_EQ(shot.at(rect.left + 10, rect.top + 10), kRed);
    EXPECT_EQ(shot.at(rect.left + 19, rect.top + 29), kRed);
    EXPECT_EQ(shot.at(rect.left + 20, rect.top + 29), kGrey);
    EXPECT_EQ(shot.at(rect.left + 9, rect.top + 10), kGrey);
    EXPECT_EQ(shot.at(rect.left + 150, rect.top + 80), kRed);
    EXPECT_EQ(shot.at(rect.right - 1, rect.bottom - 1), kRed);
    // Red in the surface by now but never presented, so the screen still shows the white from
    // open().
    EXPECT_EQ(shot.at(rect.left + 149, rect.top + 80), kWhite);
    EXPECT_EQ(shot.at(rect.right, rect.bottom), 0u) << "nothing is drawn beyond the window";
}

TEST_F(SdlDisplayTest, MouseArrivesInScreenPixelsWithTimes)
{
    const RECT rect{300, 200, 500, 300};
    const WindowId id = open(rect, "Mouse");
    xWindow("Mouse");
    clickAt(rect.left + 17, rect.top + 23);
    // X reports the wheel as buttons: 4 is a notch away from the user, 5 a notch towards. The
    // notch towards the user comes last, so waiting for a negative delta gathers everything before
    // it.
    xdo({"click", "4"});
    xdo({"click", "5"});
    const auto events = eventsUntil([](const Event& e) { return e.type == EventType::Wheel && e.wheelDelta < 0; });

    const auto downs = only(events, EventType::ButtonDown);
    const auto ups = only(events, EventType::ButtonUp);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    for (const Event& e : {downs[0], ups[0]}) {
        EXPECT_EQ(e.window, id);
        // Positions count from the screen's corner, not the window's: the click at (17, 23) in the
        // window is reported as (317, 223).
        EXPECT_EQ(e.x, rect.left + 17);
        EXPECT_EQ(e.y, rect.top + 23);
        EXPECT_EQ(e.button, display::MouseButton::Left);
    }
    // Press and release may fall in the same millisecond, hence "not later than". The second check
    // holds event times to the same clock as nowMs().
    EXPECT_LE(downs[0].timeMs, ups[0].timeMs);
    EXPECT_LE(ups[0].timeMs, sdl->nowMs());
    const auto moves = only(events, EventType::MouseMove);
    ASSERT_FALSE(moves.empty());
    // How many moves lead to the spot is left open; only the last one must be exact.
    EXPECT_EQ(moves.back().x, rect.left + 17);
    EXPECT_EQ(moves.back().y, rect.top + 23);
    const auto wheels = only(events, EventType::Wheel);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].wheelDelta, WHEEL_DELTA);  // away from the user
    EXPECT_EQ(wheels[1].wheelDelta, -WHEEL_DELTA);
    EXPECT_EQ(wheels[0].x, rect.left + 17);
    EXPECT_EQ(sdl->cursorPos().x, rect.left + 17);
    EXPECT_EQ(sdl->cursorPos().y, rect.top + 23);
}

TEST_F(SdlDisplayTest, KeysBecomeVirtualKeysAndTypedText)
{
    const RECT rect{100, 100, 300, 200};
    const WindowId id = open(rect, "Keys");
    xWindow("Keys");
    xdo({"mousemove", "150", "150"});
    xdo({"type", "aB1"});
    xdo({"key", "Escape"});
    // The release of Escape is the last thing sent, so all the text and key presses are in by
    // then.
    const auto events = eventsUntil([](const Event& e) { return e.type == EventType::KeyUp && e.vk == VK_ESCAPE; });

    std::string typed;
    for (const Event& e : only(events, EventType::Text)) typed += e.text;
    // Upper and lower case show in the text only; Escape must add no character to it.
    EXPECT_EQ(typed, "aB1");
    std::vector<int> downs;
    for (const Event& e : only(events, EventType::KeyDown)) {
        EXPECT_EQ(e.window, id);
        downs.push_back(e.vk);
    }
    // Virtual keys name the key, not the character, so "a" arrives as 'A'. The capital B needs
    // Shift, whose own press comes just before it.
    EXPECT_EQ(downs, (std::vector<int>{'A', VK_SHIFT, 'B', '1', VK_ESCAPE}));
}

// The window system alone refuses a disabled window's input: the display
// reports it as it came.
TEST_F(SdlDisplayTest, ADisabledWindowsInputIsReportedAsItCame)
{
    const WindowId blocked = open(RECT{100, 100, 300, 200}, "Blocked");
    const WindowId marker = open(RECT{400, 100, 600, 200}, "Marker");
    const unsigned long xBlocked = xWindow("Blocked");
    xWindow("Marker");
    sdl->setEnabled(blocked, false);
    clickAt(150, 150);
    ASSERT_TRUE(desktop.requestClose(xBlocked));
    clickAt(450, 150);  // events come in order: once this is seen, the others were reported
    const auto events =
        eventsUntil([&](const Event& e) { return e.type == EventType::ButtonUp && e.window == marker; });
    // Moves and focus changes are left out, because their number is not what this test is about.
    std::vector<EventType> toBlocked;
    for (const Event& e : events)
        if (e.window == blocked &&
            (e.type == EventType::ButtonDown || e.type == EventType::ButtonUp || e.type == EventType::Close))
            toBlocked.push_back(e.type);
    EXPECT_EQ(toBlocked, (std::vector<EventType>{EventType::ButtonDown, EventType::ButtonUp, EventType::Close}));
}

// Focus given to a disabled owner is reported as its own: the window system
// brings the modal window forward.
TEST_F(SdlDisplayTest, FocusOnADisabledOwnerIsReportedAsTheOwners)
{
    const WindowId owner = open(RECT{100, 100, 400, 300}, "Busy owner");
    const WindowId dialog = open(RECT{150, 150, 300, 250}, "Modal dialog", owner);
    sdl->setEnabled(owner, false);
    const unsigned long xOwner = xWindow("Busy owner");
    xWindow("Modal dialog");
    // Takes the focus events caused by opening the two windows, up to the dialog's own. The next
    // FocusGained can then only come from the xdotool call.
    eventsUntil([&](const Event& e) { return e.type == EventType::FocusGained && e.window == dialog; });
    // Sets the X focus from outside, so the display learns of it only through the server.
    xdo({"windowfocus", std::to_string(xOwner)});
    const auto events = eventsUntil([&](const Event& e) { return e.type == EventType::FocusGained; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().window, owner);
}

TEST_F(SdlDisplayTest, DesktopCloseRequestIsTheCloseEvent)
{
    const WindowId id = open(RECT{100, 100, 300, 200}, "Closable");
    ASSERT_TRUE(desktop.requestClose(xWindow("Closable")));
    const auto events = eventsUntil([](const Event& e) { return e.type == EventType::Close; });
    EXPECT_EQ(events.back().window, id);
    EXPECT_TRUE(desktop.windowExists(xWindow("Closable"))) << "closing is the program's decision";
}

TEST_F(SdlDisplayTest, WaitingKeepsTheEventItWaitedFor)
{
    open(RECT{100, 100, 300, 200}, "Waiting");
    xWindow("Waiting");
    // Empties the queue, so that what is waited for below comes from the click.
    while (sdl->pollEvent()) {}
    xdo({"mousemove", "150", "150", "click", "3"});
    std::optional<Event> down;
    // Moves may wake waitEvent before the press does, so one wait is not enough. It also returns
    // true at a plain timeout, so the count of tries is what ends the loop if the press never
    // comes.
    for (int tries = 0; tries < 50 && !down; ++tries) {
        ASSERT_TRUE(sdl->waitEvent(kLimitMs));
        // Only pollEvent takes events: whatever waitEvent saw is still there.
        while (auto e = sdl->pollEvent())
            if (e->type == EventType::ButtonDown) {
                down = e;
                break;
            }
    }
    ASSERT_TRUE(down);
    EXPECT_EQ(down->button, display::MouseButton::Right);
}

TEST_F(SdlDisplayTest, WaitingWithNothingToComeEndsAtTheTimeout)
{
    open(RECT{100, 100, 300, 200}, "Quiet");
    xWindow("Quiet");
    // Takes one event a round. waitEvent is true at a timeout too, so the loop ends when 200 ms
    // pass with nothing to poll.
    while (sdl->waitEvent(200) && sdl->pollEvent()) {}
    const std::uint32_t start = sdl->nowMs();
    // True here means that the wait went well, not that an event is there; the empty poll below
    // shows the difference.
    EXPECT_TRUE(sdl->waitEvent(50));
    // Only a lower bound is checked, because a busy machine may wake the program late.
    EXPECT_GE(sdl->nowMs() - start, 50u);
    EXPECT_FALSE(sdl->pollEvent());
}

TEST_F(SdlDisplayTest, CaptureKeepsMotionComingFromOutside)
{
    const RECT rect{100, 100, 300, 200};
    const WindowId id = open(rect, "Capture");
    xWindow("Capture");
    eventsUntil([](const Event& e) { return e.type == EventType::FocusGained; });  // SDL captures for the focus
    for (bool capture : {false, true}) {
        SCOPED_TRACE(capture ? "captured" : "free");
        // The button goes down inside the window and is still held when the pointer leaves it.
        xdo({"mousemove", "150", "150", "mousedown", "1"});
        sdl->captureMouse(capture);
        // (700, 500) lies outside the window, which ends at (300, 200), so an event with that
        // position can only be motion or a release beyond its edge.
        xdo({"mousemove", "700", "500", "mouseup", "1"});
        xdo({"mousemove", "150", "150", "click", "3"});  // back inside: the end of this round
        const auto events = eventsUntil(
            [](const Event& e) { return e.type == EventType::ButtonUp && e.button == display::MouseButton::Right; });
        // Released before the checks, so that the capture does not outlast its round.
        sdl->captureMouse(false);
        bool outside = false;
        for (const Event& e : events) outside |= e.x == 700 && e.y == 500;
        // Works both ways: without capture nothing may be reported from outside, even with the
        // button held.
        EXPECT_EQ(outside, capture);
        EXPECT_EQ(events.back().window, id);
    }
}

// A mouse moves relatively; the server's pointer barriers hold such motion.
TEST_F(SdlDisplayTest, ClipCursorConfinesThePointerAndNullFreesIt)
{
    const RECT rect{100, 100, 400, 300};
    open(rect, "Confined");
    xWindow("Confined");
    eventsUntil([](const Event& e) { return e.type == EventType::FocusGained; });
    // Starts outside the clip on both axes, so the pointer must be pulled to the nearest corner,
    // (200, 150).
    xdo({"mousemove", "50", "50"});
    const RECT clip{200, 150, 300, 250};
    sdl->clipCursor(&clip);
    POINT p = sdl->cursorPos();
    EXPECT_EQ(p.x, 200) << "a pointer outside is moved in";
    EXPECT_EQ(p.y, 150);
    xdo({"mousemove_relative", "30", "20"});
    p = sdl->cursorPos();
    EXPECT_EQ(p.x, 230) << "it moves freely inside";
    EXPECT_EQ(p.y, 170);
    // The "--" ends the options, so that xdotool does not read -120 as one. From (230, 170) the
    // move aims at (110, 470) and is held at (200, 249), since the clip's bottom edge is
    // exclusive.
    xdo({"mousemove_relative", "--", "-120", "300"});
    p = sdl->cursorPos();
    EXPECT_EQ(p.x, clip.left);
    EXPECT_EQ(p.y, clip.bottom - 1);

    sdl->clipCursor(nullptr);
    // From (200, 249) this leads to (130, 449), beyond the old clip on both axes, so a barrier
    // left behind would show.
    xdo({"mousemove_relative", "--", "-70", "200"});
    p = sdl->cursorPos();
    EXPECT_EQ(p.x, 130);
    EXPECT_EQ(p.y, 449);
}

// The cursor image the X server shows now.
std::vector<unsigned long> CursorImage(const std::string& displayName)
{
    Display* dpy = XOpenDisplay(displayName.c_str());
    // An empty result means that no image could be read; callers must check for it before they
    // compare.
    if (!dpy) return {};
    std::vector<unsigned long> pixels;
    if (XFixesCursorImage* c = XFixesGetCursorImage(dpy)) {
        pixels.assign(c->pixels, c->pixels + c->width * c->height);
        // The width goes in as well, so that images with the same pixels in another shape do not
        // compare equal.
        pixels.push_back(c->width);
        XFree(c);
    }
    XCloseDisplay(dpy);
    return pixels;
}

TEST_F(SdlDisplayTest, NamedCursorShows)
{
    open(RECT{100, 100, 300, 200}, "Cursors");
    xWindow("Cursors");
    // A window's cursor shows only while the pointer is over it.
    xdo({"mousemove", "150", "150"});
    sdl->setCursor(display::Cursor::Arrow);
    const auto arrow = CursorImage(server.display());
    sdl->setCursor(display::Cursor::SizeWE);
    const auto sizeWE = CursorImage(server.display());
    sdl->setCursor(display::Cursor::IBeam);
    const auto ibeam = CursorImage(server.display());
    // Set a second time after another cursor, the same name must bring back the same image.
    sdl->setCursor(display::Cursor::SizeWE);
    ASSERT_FALSE(arrow.empty());
    EXPECT_NE(sizeWE, arrow);
    EXPECT_NE(ibeam, sizeWE);
    EXPECT_EQ(CursorImage(server.display()), sizeWE);
}

TEST_F(SdlDisplayTest, IconTitleOwnerAndPopUpReachTheDesktop)
{
    const WindowId owner = open(RECT{100, 100, 300, 200}, "Owner");
    const WindowId dialog = open(RECT{150, 120, 250, 180}, "Owned", owner);
    display::Surface icon(16, 16, 0x123456);
    // The other pixels have an alpha of 0, so the checks below can tell whether alpha is passed on
    // unchanged.
    icon.at(0, 0) = 0x80FF0000;  // half-transparent red
    sdl->setIcon(dialog, icon);
    sdl->setTitle(dialog, "Renamed dialog");
    display::WindowDesc popupDesc;
    popupDesc.rect = RECT{500, 400, 600, 450};
    popupDesc.popup = true;
    popupDesc.title = "Dropped";
    const WindowId popup = sdl->createWindow(popupDesc);
    sdl->showWindow(popup, true);

    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    const unsigned long xOwner = xWindow("Owner");
    const unsigned long xDialog = xWindow("Renamed dialog");
    // Stays 0 if the dialog has no such hint, and the comparison then fails.
    Window transientFor = 0;
    XGetTransientForHint(dpy, xDialog, &transientFor);
    EXPECT_EQ(transientFor, xOwner) << "the dialog stays above its owner";

    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, xDialog, XInternAtom(dpy, "_NET_WM_ICON", False), 0, 1 << 16, False, XA_CARDINAL, &type,
                       &format, &count, &after, &data);
    ASSERT_NE(data, nullptr);
    // Xlib hands out 32-bit properties as an array of long, which is 8 bytes wide on 64-bit Linux.
    // Hence this type, and the masks below that keep the low 32 bits.
    const auto* words = reinterpret_cast<const unsigned long*>(data);
    // The property holds width, height and then the pixels row by row: 2 + 256 = 258 values.
    // words[2] is therefore the pixel at (0, 0) and words[3] its neighbour to the right.
    ASSERT_EQ(count, 2u + 16 * 16);
    EXPECT_EQ(words[0], 16u);
    EXPECT_EQ(words[1], 16u);
    EXPECT_EQ(words[2] & 0xFFFFFFFF, 0x80FF0000u);
    EXPECT_EQ(words[3] & 0xFFFFFFFF, 0x00123456u);
    XFree(data);

    const unsigned long xPopup = xWindow("Dropped");
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(dpy, xPopup, &a));
    EXPECT_TRUE(a.override_redirect) << "a dropped list is placed by us, not by a window manager";
    const auto g = desktop.geometry(xPopup);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 500);
    EXPECT_EQ(g->y, 400);
    EXPECT_EQ(g->width, 100);
    XCloseDisplay(dpy);
}

TEST_F(SdlDisplayTest, MovingAndResizingFollowTheRect)
{
    const WindowId id = open(RECT{100, 100, 300, 200}, "Moving");
    const unsigned long xw = xWindow("Moving");
    sdl->setWindowRect(id, RECT{220, 140, 520, 300});
    // The surface has its new size as soon as the call returns: 520 - 220 = 300 wide and 300 - 140
    // = 160 high.
    EXPECT_EQ(sdl->surface(id).width, 300);
    EXPECT_EQ(sdl->surface(id).height, 160);
    auto g = desktop.geometry(xw);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 220);
    EXPECT_EQ(g->y, 140);
    EXPECT_EQ(g->width, 300);
    EXPECT_EQ(g->height, 160);

    // Moved by someone else, the window says where it went.
    xdo({"windowmove", std::to_string(xw), "400", "300"});
    // This stops at the first Moved event since the window was opened, and that must be the one to
    // (400, 300). The program's own move to (220, 140) must therefore not be reported as one.
    const auto events = eventsUntil([](const Event& e) { return e.type == EventType::Moved; });
    EXPECT_EQ(events.back().window, id);
    EXPECT_EQ(events.back().x, 400);
    EXPECT_EQ(events.back().y, 300);
}

TEST_F(SdlDisplayTest, ShownAgainTheWindowIsExposedWithItsPixels)
{
    const RECT rect{100, 100, 300, 200};
    const WindowId id = open(rect, "Exposed");
    const unsigned long xw = xWindow("Exposed");
    sdl->showWindow(id, false);
    // Hiding takes effect in the server some time after the call, so this waits until the corner
    // is no longer grey. Polling meanwhile keeps SDL at work; the events it returns are dropped.
    while (desktop.windowExists(xw) && desktop.grab().at(rect.left, rect.top) == kGrey) {
        sdl->pollEvent();
    }
    sdl->showWindow(id, true);
    eventsUntil([&](const Event& e) { return e.type == EventType::Exposed && e.window == id; });
    const e2e::Screenshot shot = desktop.grab();
    // The test has not called present() again, so the display itself must have put the pixels
    // back.
    EXPECT_EQ(shot.at(rect.left, rect.top), kGrey);
    EXPECT_EQ(shot.at(rect.right - 1, rect.top), kWhite);
}

// SDL's wake-up events travel on a connection of their own and may reach the
// server after their window is gone; the error must not end the program.
TEST_F(SdlDisplayTest, AnEventSentToAVanishedWindowDoesNotEndTheProgram)
{
    const WindowId id = open(RECT{100, 100, 300, 200}, "Vanishing");
    const unsigned long xw = xWindow("Vanishing");
    sdl->destroyWindow(id);
    // Only once the server has dropped the window does the event below go to an id that no longer
    // exists.
    while (desktop.windowExists(xw)) {}
    Display* late = XOpenDisplay(server.display().c_str());
    ASSERT_NE(late, nullptr);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xw;
    ev.xclient.format = 32;
    // Xlib has one error handler for the whole process, and its default one exits. Getting past
    // the sync below shows that the handler in force lets the server's error pass.
    XSendEvent(late, xw, False, NoEventMask, &ev);
    XSync(late, False);  // the server's error comes back here
    XCloseDisplay(late);
    open(RECT{100, 100, 300, 200}, "Still here");
    EXPECT_NE(xWindow("Still here"), 0u);
}

TEST_F(SdlDisplayTest, ClipboardKeepsUtf8Text)
{
    open(RECT{100, 100, 300, 200}, "Clipboard");
    // The ü takes two bytes in UTF-8, so a conversion on the way would change the text.
    sdl->setClipboardText("Grün, 12 pt");
    EXPECT_EQ(sdl->clipboardText(), "Grün, 12 pt");
}

TEST_F(SdlDisplayTest, SurfaceSizesStayBetweenOnePixelAndAScreensWorth)
{
    struct Case {
        RECT rect;
        int width;
        int height;
    };
    // Empty and inverted rectangles become one pixel. The last case is 4000000000 wide, more than
    // a 32-bit int holds, so its width must not be worked out as a plain int difference.
    const Case cases[] = {
        {RECT{10, 10, 10, 10}, 1, 1},
        {RECT{10, 10, 5, 0}, 1, 1},
        {RECT{0, 0, 100000, 50}, 8192, 50},
        {RECT{-2000000000, 0, 2000000000, 30}, 8192, 30},
    };
    display::WindowDesc d;
    d.title = "Sizes";
    const WindowId created = sdl->createWindow(d);
    ASSERT_NE(created, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.right);
        d.rect = c.rect;
        const WindowId id = sdl->createWindow(d);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(sdl->surface(id).width, c.width);
        EXPECT_EQ(sdl->surface(id).height, c.height);
        sdl->destroyWindow(id);
        // The same rectangle goes to a window that already exists, since creating and resizing
        // must keep the same limits.
        sdl->setWindowRect(created, c.rect);
        EXPECT_EQ(sdl->surface(created).width, c.width);
        EXPECT_EQ(sdl->surface(created).height, c.height);
    }
}

TEST_F(SdlDisplayTest, UnknownWindowsGetDefinedAnswers)
{
    const WindowId gone = open(RECT{100, 100, 300, 200}, "Gone");
    sdl->destroyWindow(gone);
    // Three kinds of unknown id: zero, which createWindow does not give for a window it made, one
    // already destroyed, and one never handed out.
    for (const WindowId id : {WindowId{0}, gone, WindowId{987654}}) {
        sdl->destroyWindow(id);
        sdl->showWindow(id, true);
        sdl->setWindowRect(id, RECT{0, 0, 10, 10});
        sdl->setIcon(id, display::Surface(4, 4));
        sdl->present(id, {RECT{0, 0, 10, 10}});
        // An unknown id yields a surface without pixels, so a caller that loops over its size
        // draws nothing.
        EXPECT_EQ(sdl->surface(id).width, 0);
        EXPECT_TRUE(sdl->surface(id).pixels.empty());
        EXPECT_EQ(sdl->frameInsets(id).left, 0);
    }
    const RECT empty{50, 50, 50, 80};
    sdl->clipCursor(&empty);  // nothing to confine to: the pointer stays free
    xdo({"mousemove", "700", "600"});
    EXPECT_EQ(sdl->cursorPos().x, 700);
}

}  // namespace

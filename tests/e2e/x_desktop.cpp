/*
 * Watches and drives an X display through an Xlib connection of its own, so a test sees what the
 * server holds and not what the program believes. Live connections are listed in `observers`,
 * which the process-wide error handler consults: errors on them are dropped and the failed call's
 * status tells the caller instead. Searches and grabs read the server's state at that moment, and
 * the waiting methods repeat them until a deadline. The two free functions at the end run outside
 * tools on a named display and need no XDesktop.
 */
#include "tests/e2e/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/child_process.h"

namespace e2e {
namespace {

// Shown windows (and their children) titled `title`, searched depth first,
// topmost first.
void CollectByTitle(Display* dpy, Window w, const std::string& title, std::vector<Window>& found)
{
    XWindowAttributes a;
    // Fails for a window destroyed since its parent listed it; a hidden window ends the search of
    // its whole subtree.
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return;
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            found.push_back(w);
            // Children of a match are not searched, so a window and its same-titled child count
            // once.
            return;
        }
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return;
    // XQueryTree lists children bottom to top, so counting down gives topmost first. The test
    // comes before the decrement, so n = 0 runs no turn although `i` is unsigned.
    for (unsigned i = n; i-- > 0;) CollectByTitle(dpy, children[i], title, found);
    if (children) XFree(children);
}

std::vector<Display*> observers;  // connections of XDesktop objects
// The handler in place before the first observer; it is put back when the last one goes.
XErrorHandler previousHandler = nullptr;

// A window may go away while we look at it: that is no error of ours. Errors
// on other connections (the program's, in tests that run it in-process) go on.
int IgnoreObserverErrors(Display* dpy, XErrorEvent* error)
{
    if (std::find(observers.begin(), observers.end(), dpy) != observers.end()) return 0;
    return previousHandler ? previousHandler(dpy, error) : 0;
}

}  // namespace

XDesktop::XDesktop(const std::string& display)
{
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) return;
    // Only the first observer installs the handler. A second install would save
    // IgnoreObserverErrors as its own predecessor, and an error on a foreign connection would then
    // recurse without end.
    if (observers.empty()) previousHandler = XSetErrorHandler(IgnoreObserverErrors);
    observers.push_back(dpy_);
}

XDesktop::~XDesktop()
{
    if (!dpy_) return;
    // Closing comes before the erase because XCloseDisplay still syncs: errors arriving then must
    // find the connection listed.
    XCloseDisplay(dpy_);
    std::erase(observers, dpy_);
    if (observers.empty()) XSetErrorHandler(previousHandler);
}

std::optional<unsigned long> XDesktop::waitForWindow(const std::string& title, int limitMs)
{
    if (!dpy_) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        XSync(dpy_, False);
        if (const std::vector<unsigned long> found = windowsTitled(title); !found.empty()) return found.front();
        // Checked after the look, so a limit of 0 still looks once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<unsigned long> XDesktop::windowsTitled(const std::string& title)
{
    std::vector<Window> found;
    if (dpy_) {
        XSync(dpy_, False);
        CollectByTitle(dpy_, DefaultRootWindow(dpy_), title, found);
    }
    return std::vector<unsigned long>(found.begin(), found.end());
}

bool XDesktop::windowExists(unsigned long window)
{
    XWindowAttributes a;
    // True for a hidden window too, unlike the title search, which wants shown ones.
    return dpy_ && XGetWindowAttributes(dpy_, window, &a) != 0;
}

std::optional<WindowGeometry> XDesktop::geometry(unsigned long window)
{
    XWindowAttributes a;
    if (!dpy_ || !XGetWindowAttributes(dpy_, window, &a)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, which may be a window manager's frame,
    // so the window's own origin is translated to the root. A window at (4, 24) in a borderless
    // frame at (100, 50) gives (104, 74).
    XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
    return WindowGeometry{x, y, a.width, a.height};
}

void XDesktop::destroyWindow(unsigned long window)
{
    if (!dpy_) return;
    XDestroyWindow(dpy_, window);
    // Waits until the server has handled the request, so a following windowExists sees the result.
    XSync(dpy_, False);
}

void XDesktop::coverAndUncover(const WindowGeometry& area)
{
    if (!dpy_) return;
    XSetWindowAttributes a{};
    a.override_redirect = True;  // no window manager's frame or placement
    a.background_pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
    const Window cover = XCreateWindow(dpy_, DefaultRootWindow(dpy_), area.x, area.y, static_cast<unsigned>(area.width),
                                       static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(dpy_, cover);
    // The server has mapped the cover before its destruction is even sent; the second sync does
    // the same for the uncovering.
    XSync(dpy_, False);
    XDestroyWindow(dpy_, cover);
    XSync(dpy_, False);
}

bool XDesktop::requestClose(unsigned long window)
{
    if (!dpy_) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. The result
    // only says that the event could be sent, not that the window closed.
    const bool sent = XSendEvent(dpy_, window, False, NoEventMask, &ev) != 0;
    XSync(dpy_, False);
    return sent;
}

PointerPicture XDesktop::pointerPicture()
{
    PointerPicture p;
    XFixesCursorImage* c = dpy_ ? XFixesGetCursorImage(dpy_) : nullptr;
    if (!c) return p;
    p = PointerPicture{c->width, c->height, c->xhot, c->yhot, {}};
    // XFixes hands each 32-bit pixel in an unsigned long, which may be 64 bits wide, so the pixels
    // are narrowed one by one and not copied as a block.
    for (int i = 0; i < c->width * c->height; ++i) p.pixels.push_back(static_cast<std::uint32_t>(c->pixels[i]));
    XFree(c);
    return p;
}

Screenshot XDesktop::grab()
{
    Screenshot s;
    if (!dpy_) return s;
    const Window root = DefaultRootWindow(dpy_);
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, root, &a);
    XImage* img = XGetImage(dpy_, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    // A failed grab keeps width 0, which grabUntil takes as no picture.
    if (!img) return s;
    s.width = a.width;
    s.height = a.height;
    s.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    // Each channel's bits of the screen's format, widened to 8 by repeating them.
    const Visual* v = a.visual;
    const auto eight = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
        if (!mask) return 0;
        const int bits = __builtin_popcountl(mask);
        std::uint32_t level = static_cast<std::uint32_t>((pixel & mask) >> __builtin_ctzl(mask)), out = 0;
        // For a 5-bit channel at level 16 (10000) two turns give 1000010000, 10 bits.
        for (int have = 0; have < 8; have += bits) out = (out << bits) | level;
        // Drops the bits beyond 8: for 5 bits the total is 12 / 5 * 5 = 10, so the shift is 2 and
        // 528 becomes 132. Full level 31 becomes 255, and an 8-bit channel passes unchanged.
        return (out >> ((8 + bits - 1) / bits * bits - 8)) & 0xFF;
    };
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            s.pixels[static_cast<std::size_t>(y) * s.width + x] =
                eight(p, v->red_mask) << 16 | eight(p, v->green_mask) << 8 | eight(p, v->blue_mask);
        }
    XDestroyImage(img);
    return s;
}

std::optional<Screenshot> XDesktop::grabUntil(const std::function<bool(const Screenshot&)>& done, int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    do {
        Screenshot s = grab();
        // `done` never sees a failed grab. The loop tests the deadline last, so at least one grab
        // is made whatever the limit.
        if (s.width > 0 && done(s)) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool Xdotool(const std::string& display, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAndRead(argv, {"DISPLAY=" + display}).has_value();
}

Screenshot ImportScreenshot(const std::string& display, const std::string& pngPath)
{
    Screenshot s;
    const std::string env = "DISPLAY=" + display;
    if (!RunAndRead({"import", "-window", "root", pngPath}, {env})) return s;
    const std::string ppm = pngPath + ".ppm";
    // PPM is a short text header and raw RGB bytes, so no PNG decoder is needed here.
    if (!RunAndRead({"convert", pngPath, "-depth", "8", "ppm:" + ppm}, {env})) return s;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    // One whitespace byte separates the header from the pixels and `>>` leaves it unread; without
    // this each channel would be off by one byte.
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0 || maxval != 255) return s;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // A file shorter than its header promises ends here, with the picture still empty.
    if (!in) return s;
    s.width = w;
    s.height = h;
    s.pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    std::filesystem::remove(ppm);
    return s;
}

}  // namespace e2e

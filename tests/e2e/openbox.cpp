#include "tests/e2e/openbox.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
// After gtest: its names are macros of Xlib.
#include <X11/Xlib.h>

namespace e2e {

Openbox::Openbox(const XvfbServer& server, const std::string& config)
{
    // Its defaults but for `config`, and no complaint about a file it cannot read.
    const std::string file = ::testing::TempDir() + "openbox_rc_" + std::to_string(getpid()) + ".xml";
    std::ofstream(file) << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">" << config << "</openbox_config>\n";
    process_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable", "--config-file", file},
                                       std::vector<std::string>{server.displayEnv()});
    // Managing the screen is not yet answering: openbox names itself on the
    // root before it hears requests there. Ready is once it tells a new
    // window's frame when asked (and a request sent too early is lost: ask again).
    Display* dpy = XOpenDisplay(server.display().c_str());
    if (!dpy) return;
    const ::Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
    const Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ok_ && std::chrono::steady_clock::now() < deadline) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = probe;
        e.xclient.message_type = request;
        e.xclient.format = 32;
        XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(dpy, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, probe, extents, 0, 4, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success) {
            ok_ = count == 4;
            XFree(data);
        }
    }
    XDestroyWindow(dpy, probe);
    XCloseDisplay(dpy);
}

}  // namespace e2e

/*
 * Opens the display that DISPLAY names and, on failure, puts the reason into one line. Connect
 * asks Reason only once libxcb reports an error, handing it the error code and the caught standard
 * error text. ScreenOf later turns a screen number into the server's record of it.
 */
#include "platform/display/x11/x11_connect.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/display/stderr_catcher.h"

namespace display::x11 {
namespace {

std::string Reason(const std::string& name, int error, const std::string& serverSaid)
{
    if (error == XCB_CONN_CLOSED_PARSE_ERR) return "\"" + name + "\" is not an X display name";
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) return "the X display \"" + name + "\" has no such screen";
    if (!serverSaid.empty())
        return "cannot open the X display \"" + name + "\": refused by its access control (\"" + serverSaid + "\")";
    char* host = nullptr;
    int number = 0;
    if (!xcb_parse_display(name.c_str(), &host, &number, nullptr)) return "\"" + name + "\" is not an X display name";
    const std::string h = host ? host : "";
    std::free(host);
    // No host, or "unix", means a local socket: ":1" gives number 1 and the path
    // /tmp/.X11-unix/X1.
    if (h.empty() || h == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        struct stat st {};
        if (stat(socket.c_str(), &st) != 0)
            return "cannot open the X display \"" + name + "\": no such socket (" + socket + ")";
        return "cannot open the X display \"" + name + "\": no X server answers at " + socket;
    }
    // X over TCP listens at 6000 plus the display number, so "box:2" is port 6002.
    return "cannot open the X display \"" + name + "\": " + h + " is unreachable (port " +
        std::to_string(6000 + number) + ")";
}

}  // namespace

xcb_connection_t* Connect(int* screen, std::string* whyNot)
{
    const char* env = std::getenv("DISPLAY");
    if (!env || !*env) {
        if (whyNot) *whyNot = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    const std::string name = env;
    // libxcb writes the server's refusal to standard error itself: caught, it
    // becomes part of our one line.
    StderrCatcher catcher;
    xcb_connection_t* c = xcb_connect(name.c_str(), screen);
    const std::string said = catcher.end();
    const int error = xcb_connection_has_error(c);
    if (!error) return c;
    // xcb_connect returns an object even when it fails, and that has to be released too.
    xcb_disconnect(c);
    if (whyNot) *whyNot = Reason(name, error, said);
    return nullptr;
}

xcb_screen_t* ScreenOf(xcb_connection_t* c, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // rem counts the current screen too, so it reaches 0 only past the last one, and a number too
    // large gives null.
    for (int i = 0; i < number && it.rem; ++i) xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

}  // namespace display::x11

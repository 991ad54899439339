#include "platform/display/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace display {
namespace {

XErrorHandler previousHandler = nullptr;
XIOErrorHandler previousIOHandler = nullptr;

int OnXError(Display* dpy, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;  // the event had nowhere to go: nothing is lost
    return previousHandler ? previousHandler(dpy, error) : 0;
}

// The display is gone: end at once. Running the usual exit path would call
// SDL on the dead connection, which never returns.
int OnXIOError(Display*)
{
    static const char message[] = ": the connection to the X display was lost\n";
    [[maybe_unused]] ssize_t written =
        write(STDERR_FILENO, program_invocation_short_name, std::strlen(program_invocation_short_name));
    written = write(STDERR_FILENO, message, std::strlen(message));
    _exit(1);
}

}  // namespace

X11ErrorGuard::X11ErrorGuard()
{
    previousHandler = XSetErrorHandler(OnXError);
    previousIOHandler = XSetIOErrorHandler(OnXIOError);
}

X11ErrorGuard::~X11ErrorGuard()
{
    XSetErrorHandler(previousHandler);
    XSetIOErrorHandler(previousIOHandler);
    previousHandler = nullptr;
    previousIOHandler = nullptr;
}

}  // namespace display

#include "platform/display/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace display {
namespace {

XErrorHandler previousHandler = nullptr;

int OnXError(Display* dpy, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;  // the event had nowhere to go: nothing is lost
    return previousHandler ? previousHandler(dpy, error) : 0;
}

}  // namespace

X11ErrorGuard::X11ErrorGuard()
{
    previousHandler = XSetErrorHandler(OnXError);
}

X11ErrorGuard::~X11ErrorGuard()
{
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
}

}  // namespace display

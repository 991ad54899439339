#include "platform/display/sdl/x11_resources.h"

#include <X11/Xlib.h>

#include "platform/display/scaled/desktop_scale.h"

namespace display {

// A connection of its own, for the moment it takes: SDL's is not ours to use.
int X11DesktopScale()
{
    ::Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const char* resources = XResourceManagerString(dpy);
    const int scale = resources ? ScaleFromResources(resources) : 1;
    XCloseDisplay(dpy);
    return scale;
}

}  // namespace display

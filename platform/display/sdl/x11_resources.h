// The desktop's scale as its X resources give it (Xft.dpi), for the SDL
// display on an X server.
#pragma once

namespace display {

// 1 when DISPLAY names no X server that can be reached, or it sets no Xft.dpi.
int X11DesktopScale();

}  // namespace display

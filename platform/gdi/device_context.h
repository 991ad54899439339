// The gdi layer's side door for the window system: device contexts on a
// display surface, and the icon pictures the display shows.
#pragma once

#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace gdi {

// A device context that draws on `surface` with its logical (0,0) at `origin`
// (surface pixels), clipped to the union of `visible` (surface pixels).
// Every drawing call records the surface pixels it touched (DirtyBounds).
HDC CreateSurfaceDC(display::Surface* surface, POINT origin, std::vector<RECT> visible);
void DeleteSurfaceDC(HDC hdc);
RECT DirtyBounds(HDC hdc);  // in surface pixels; empty when nothing was drawn

// The picture of an icon at its own size, for a display's window icon.
display::Surface IconPicture(HICON icon);

}  // namespace gdi

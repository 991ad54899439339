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

// The screen's context, what GetDC(NULL) returns: 96 dpi, for fonts and
// metrics. It has no pixels: drawing on it changes nothing. `screen` is what
// it reports as HORZRES and VERTRES. DeleteSurfaceDC releases it.
HDC CreateScreenDC(SIZE screen = {});

// The picture of an icon at its own size, for a display's window icon.
// Its pixels carry the icon's opacity in the top byte (0 = transparent).
display::Surface IconPicture(HICON icon);
SIZE IconSize(HICON icon);  // 0 x 0 for a handle that is no icon

}  // namespace gdi

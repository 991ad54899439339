// The gdi layer's side door for the window system: device contexts on a
// display surface, and the icon pictures the display shows.
#pragma once

#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace gdi {

// A device context that draws on `surface` with its logical (0,0) at `origin`,
// clipped to the union of `visible`. Both are in the window system's logical
// pixels from the surface's top-left; the context maps them onto the
// surface's device pixels (surface->scale to a logical pixel). Every drawing
// call records the surface pixels it touched (DirtyBounds).
HDC CreateSurfaceDC(display::Surface* surface, POINT origin, std::vector<RECT> visible);
void DeleteSurfaceDC(HDC hdc);
RECT DirtyBounds(HDC hdc);  // in surface (device) pixels; empty when nothing was drawn

// The screen's context, what GetDC(NULL) returns: 96 dpi, for fonts and
// metrics. It has no pixels: drawing on it changes nothing. `screen` is what
// it reports as HORZRES and VERTRES. DeleteSurfaceDC releases it.
HDC CreateScreenDC(SIZE screen = {});

// A region's pixels (canonical), for the window system's calls that take or
// fill one: null, and false, for a handle that is no region.
const std::vector<RECT>* RegionRects(HRGN rgn);
bool SetRegionRects(HRGN rgn, const std::vector<RECT>& rects);

// The picture of an icon at its own size, for a display's window icon.
// Its pixels carry the icon's opacity in the top byte (0 = transparent).
display::Surface IconPicture(HICON icon);
SIZE IconSize(HICON icon);  // 0 x 0 for a handle that is no icon
// Another image of the icon's group (the bits of one icon image): a scaled
// surface draws the one that fits it best instead of enlarging the icon's own.
void AddIconImage(HICON icon, const BYTE* bits, DWORD size);

}  // namespace gdi

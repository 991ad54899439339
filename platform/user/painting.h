// Update regions, paint contexts and what is shown on the display.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace user {

// Adds `clientRect` (all of the client area when null) to the window's
// update region; `children` carries it on to the children it covers.
void Invalidate(Window* w, const RECT* clientRect, bool erase, bool children);
// Everything of the window and its children, frames included, to be repainted.
void InvalidateAll(Window* w);
// The window that GetMessage should send WM_PAINT to next, or null.
HWND NextWindowToPaint(HWND filter);
bool NeedsPaint(const Window* w);
// A WM_PAINT that no one answered with BeginPaint is taken as done.
void ValidateUnpainted(Window* w);

// Where the window may draw, in logical pixels from its top-level's surface
// origin (the device context scales them to the surface): its client
// area (or whole window) within its ancestors, less its visible children and
// the siblings above it and above each ancestor.
gdi::Region VisibleRegion(Window* w, bool client);

void AddDirty(Window* top, const RECT& surfaceRect);  // device pixels of the surface
void PresentAll();
// A top-level window is going: its outstanding device contexts go too.
void ForgetContextsOf(Window* top);
void ResetPainting();

}  // namespace user

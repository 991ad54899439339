// Update regions, paint contexts and what is shown on the display.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace user {

// Which children an invalidation is carried on to: none; those it covers,
// unless the window clips its children (InvalidateRect's rule); or every one
// it covers, whatever the styles (RDW_ALLCHILDREN).
enum class ChildReach { None, Unclipped, All };
// Adds `clientRect` (all of the client area when null) to the window's
// update region, and to the children it reaches. A window whose drawing
// WM_SETREDRAW turned off, or that is within one, takes nothing.
void Invalidate(Window* w, const RECT* clientRect, bool erase, ChildReach reach);
// Everything of the window and its children, frames included, to be repainted.
void InvalidateAll(Window* w);
// The window that GetMessage should send WM_PAINT to next, or null.
HWND NextWindowToPaint(HWND filter);
bool NeedsPaint(const Window* w);
// A WM_PAINT that no one answered with BeginPaint is taken as done.
void ValidateUnpainted(Window* w);

// Where the window may draw, in logical pixels from its top-level's surface
// origin (the device context scales them to the surface): its client
// area (or whole window) within its ancestors, less the siblings above it
// and above each ancestor, and less its visible children when it has
// WS_CLIPCHILDREN.
gdi::Region VisibleRegion(Window* w, bool client);
// WM_SETREDRAW's default: FALSE takes WS_VISIBLE away without hiding the
// window, so that it neither paints nor takes invalidation; TRUE gives back
// what FALSE took, and leaves the repainting to the program.
void SetRedraw(Window* w, bool on);

void AddDirty(Window* top, const RECT& surfaceRect);  // device pixels of the surface
void PresentAll();
// A top-level window is going: its outstanding device contexts go too.
void ForgetContextsOf(Window* top);
void ResetPainting();

}  // namespace user

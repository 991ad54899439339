// A top-level window's desktop window on the display: made, kept in step
// with the window's place, visibility and state, and destroyed with it.
#pragma once

#include "platform/user/window.h"

namespace user {

void CreateDesktopWindow(Window* top);
void DestroyDesktopWindow(Window* top);
// The screen rectangle of the window's surface: the whole window when we
// draw the frame, the client area when the desktop does.
RECT SurfaceRect(const Window* top);
void SyncDesktopRect(Window* top);
// On a display that draws the frames: the client area keeps the size our own
// frame would leave it, and the desktop's frame goes around it.
void FitToDesktopFrame(Window* top);
// The desktop's frame around the window became known or changed: the window's
// rectangle (or the one it restores to) takes the new frame around the same
// inside, so the frame is counted once. False when nothing changed.
bool RefitToDesktopFrame(Window* top);
// Where a minimized window's 48x48 tile goes: the bottom-left of the work
// area, a tile further right for each other minimized window.
RECT NextTileRect(const Window* top);

}  // namespace user

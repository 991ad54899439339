// Placing, stacking, showing, minimizing and enabling windows.
#pragma once

#include "platform/user/window.h"

namespace user {

// Recomputes the client area through WM_NCCALCSIZE.
void RecalcClient(Window* w);
// The display moved a top-level window: its surface is now at `surfaceTopLeft`.
void MovedByDesktop(Window* top, POINT surfaceTopLeft);
// Windows that are sized by the user (a sizing frame, or overlapped) are
// asked WM_GETMINMAXINFO when they are made or resized, and kept within it.
bool TracksSize(DWORD style);
// The window's answer to WM_GETMINMAXINFO, which starts from the defaults.
MINMAXINFO AskMinMaxInfo(HWND hwnd, DWORD style);
// `size` kept within the answer's tracking sizes.
SIZE ClampToTrackSize(const MINMAXINFO& mmi, SIZE size);
// The largest side a top-level window may have, whatever it asks for: no
// screen we serve shows more, and a surface beyond it costs gigabytes.
inline constexpr int kMaxTopLevelSide = 8192;
// A requested size made whole: never negative, and for a top-level window
// no side beyond kMaxTopLevelSide.
SIZE HeldToPlatformLimit(bool topLevel, int cx, int cy);
// The display's frame around a top-level window became known or changed.
void FrameChangedByDesktop(Window* top);
// The display began or stopped drawing frames: the window takes the desktop's
// frame or its own, its inside staying where it was on the screen.
void FramingChangedByDesktop(Window* top);
void Minimize(Window* top);
void Restore(Window* top);

}  // namespace user

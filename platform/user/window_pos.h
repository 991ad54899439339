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
void Minimize(Window* top);
void Restore(Window* top);

}  // namespace user

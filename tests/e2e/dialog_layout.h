// Where the main dialog's parts are on the screen. The window system lays the
// dialog out once more from its template on a display in memory, so that the
// expected places come from the same mapping of dialog units to pixels that
// the program used; they are then moved to where the program's window is.
#pragma once

#include "platform/wintypes.h"
#include "tests/e2e/x_desktop.h"

namespace e2e {

inline constexpr int kRowHeight = 20;

struct DialogLayout {
    RECT list;    // the list's client area, screen pixels
    RECT ok;      // the buttons, screen pixels
    RECT cancel;
    POINT nameCell(int row) const { return POINT{list.left + 8, list.top + row * kRowHeight + kRowHeight / 2}; }
};

POINT Centre(const RECT& r);

// `window`: where the program's dialog window is. `ownFrame`: that window is
// the whole dialog with the frame the window system draws itself (no window
// manager draws one); otherwise it is the client area inside the desktop's frame.
DialogLayout DialogLayoutOf(const WindowGeometry& window, bool ownFrame);

}  // namespace e2e

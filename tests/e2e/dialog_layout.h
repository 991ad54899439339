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
    RECT list;  // the list's client area, screen pixels
    RECT ok;    // the buttons, screen pixels
    RECT cancel;
    POINT nameCell(int row) const { return POINT{list.left + 8, list.top + row * kRowHeight + kRowHeight / 2}; }
    // The value cell of the row shown `row` rows from the list's top, with the
    // divider where the list first puts it (at the middle).
    RECT valueCell(int row) const;
    // The down arrow of the list's scroll bar: a click scrolls one row.
    POINT scrollDownArrow() const { return POINT{list.right + 8, list.bottom - 8}; }
};

POINT Centre(const RECT& r);

// Text's dark ink, as against the light greys and white around it.
bool IsInk(std::uint32_t pixel);
// How far right of its cell's left edge the value text of a row reaches; 0
// when the cell shows no text.
int ValueInkWidth(const Screenshot& shot, const DialogLayout& layout, int row);

// `window`: where the program's dialog window is. `ownFrame`: that window is
// the whole dialog with the frame the window system draws itself (no window
// manager draws one); otherwise it is the client area inside the desktop's frame.
DialogLayout DialogLayoutOf(const WindowGeometry& window, bool ownFrame);

}  // namespace e2e

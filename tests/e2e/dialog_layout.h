// Where the dialog's parts are on the screen, from its template (dialog units:
// 207 x 169, list at 7,7 sized 130 x 155; OK at 149,91 and Cancel at 149,107,
// both 50 x 14) scaled by the client size the program shows.
#pragma once

#include "platform/wintypes.h"
#include "tests/e2e/x_desktop.h"

namespace e2e {

inline constexpr int kRowHeight = 20;

struct DialogLayout {
    RECT list;  // the list's client area in screen pixels, without its scroll bar
    POINT ok;   // centres of the buttons
    POINT cancel;
    POINT nameCell(int row) const { return POINT{list.left + 8, list.top + row * kRowHeight + kRowHeight / 2}; }
};

DialogLayout DialogLayoutOf(const WindowGeometry& dialogClient);

}  // namespace e2e

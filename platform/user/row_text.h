// What a list box's row says in words, for those who cannot see it (the
// accessibility layer). Not of the original API: there a reader of the screen
// asks the program's own accessible objects; here the list box is asked.
#pragma once

#include <string>

#include "platform/wintypes.h"

// LB_GETROWTEXT: wParam the row, lParam an LBROWTEXT* to fill. The list box
// answers with the row's string as its name. A list whose owner draws the
// rows from data of its own answers it in the procedure that subclasses the
// list box (the framework object): the name is what the row is, the
// description what it holds. Returns TRUE, or LB_ERR for no such row. The
// list box tells the window observer (TextChanged with the row) each time
// its owner draws a row, so that a reader learns of changed words.
inline constexpr UINT LB_GETROWTEXT = 0x01C0;

struct LBROWTEXT {
    std::string name;
    std::string description;
};

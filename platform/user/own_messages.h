// The window system's messages of its own, which the original API lacks: the
// standard controls answer them for the accessibility layer. There a reader of
// the screen asks the program's own accessible objects and drives its input;
// here the controls are asked. They lie above 0xFFFF, where the program's
// messages (its own from WM_USER and WM_APP, the registered ones) never reach
// and the platform defines none, so they cannot clash with either.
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
inline constexpr UINT LB_GETROWTEXT = 0x00010000;

struct LBROWTEXT {
    std::string name;
    std::string description;
    // A row drawn in two parts, its name and then what it holds: where the
    // second starts (the list's client x), so that a reader's click on
    // either part lands in it; -1 for a row of one piece.
    int valueLeft = -1;
};

// LB_SELECTASUSER / CB_SELECTASUSER: wParam the row or item, selected as a
// user's click or key would select it, so the owner hears what it would hear
// then, by the control's own rule. Returns the row, or LB_ERR / CB_ERR (and
// nothing changes) for no such row.
inline constexpr UINT LB_SELECTASUSER = 0x00010001;
inline constexpr UINT CB_SELECTASUSER = 0x00010002;

// WM_HASROWS: a control of its own class whose parts a reader walks as the
// rows of a list (a grid of cells) answers TRUE; it then answers the list
// box's LB_GETCOUNT, LB_GETCURSEL, LB_GETCARETINDEX, LB_GETITEMRECT,
// LB_GETROWTEXT and LB_SELECTASUSER for them, and tells the window observer
// of its selection (SelectionChanged) and of new parts (TextChanged, -1).
inline constexpr UINT WM_HASROWS = 0x00010003;

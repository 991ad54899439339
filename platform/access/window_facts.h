// What the accessibility layer reads from the window tree: what kind of
// control a window is, its role, its name and its states, and the words of a
// list's rows. Only queries of the window system; nothing is changed here.
#pragma once

// The platform's TRUE and FALSE first: GLib's are macros of the same values.
#include "platform/wintypes.h"

#include <atk/atk.h>

#include <cstdint>
#include <string>

namespace a11y {

enum class Kind {
    TopLevel,  // frame, or dialog for the dialog class
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,  // static text
    Edit,
    List,       // list box
    ComboBox,   // drop-down list combo box
    ComboList,  // a combo box's dropped list
    ScrollBar,
    Other,  // a control of a class of its own (canvas)
};

Kind KindOf(HWND hwnd);
AtkRole RoleOf(HWND hwnd, Kind kind);

// The window text without the mnemonic marks ("&&" stays one "&").
std::string WithoutMnemonic(const std::string& text);
// The name a reader says: the window text; an edit, list, combo box or a
// control of another class takes the static text before it in z-order, as
// the original platform does (a list right after an edit takes the edit's);
// without one, a combo box is named by its selected item and a control of
// another class by its own text. Over a row (RowUnder), the row's name
// comes first: it is what a sighted user reads beside the editor; a push
// button there adds its own text ("Fore. Color, ...").
std::string NameOf(HWND hwnd, Kind kind);
// True when the name of `hwnd` comes from the static text `label`.
bool NamedBy(HWND hwnd, HWND label);

// The window and every parent above it are enabled.
bool Enabled(HWND hwnd);

// States as a mask of (1 << AtkStateType).
using StateMask = std::uint64_t;
constexpr StateMask Bit(AtkStateType s) { return StateMask{1} << s; }
StateMask StatesOf(HWND hwnd, Kind kind);
StateMask RowStatesOf(HWND list, int row);

// What a reader says of an object: its name and description.
struct Words {
    std::string name;
    std::string description;
    int valueLeft = -1;  // a row of two parts: where the second starts (LBROWTEXT)
};
// A row's words (LB_GETROWTEXT); a row of no name is "blank".
Words RowWordsOf(HWND list, int row);
// The row that a control inside an owner-drawn list lies over, as the list's
// in-place editors do: the row under the control's top edge, when it tells
// a name (LB_GETROWTEXT). That row labels the control. -1 for none.
int RowUnder(HWND control);
// What that row gives the control: the name (of a push button, or of one a
// static text would name), or nothing.
enum class RowGives { Nothing, Name };
RowGives RowGivesTo(Kind kind);
int RowCount(HWND list);

// An edit's selection in bytes (EM_GETSEL); the caret is at its end.
struct ByteRange {
    long start = 0;
    long end = 0;
};
ByteRange EditSelection(HWND edit);
int SelectedRow(HWND list);
// The row the keyboard is on: the selected one, else the one with the focus
// rectangle (the first, before any is chosen); -1 for none.
int CurrentRow(HWND list);

// How an edit's text looks, as the edit draws it: its font and colours.
struct TextLook {
    std::string family;
    int points = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    COLORREF text = 0;
    COLORREF back = 0;
};
TextLook LookOf(HWND edit);
// In device pixels of the screen: where the edit draws the character at
// byte `byte` (empty when it draws none there), and the byte of the
// character boundary nearest a point (-1 for a point outside the edit).
RECT CharacterScreenExtents(HWND edit, std::size_t byte);
long ByteAtScreenPoint(HWND edit, POINT device);

// The top-level window that holds `hwnd` (itself when it is one).
HWND TopLevelOf(HWND hwnd);

// Extents in device pixels of the real screen (the window system's logical
// pixels times the device scale): the window, or one of a list's rows.
RECT ScreenExtents(HWND hwnd);
RECT RowScreenExtents(HWND list, int row);
// The part (0 the name, 1 the value) of a row of two parts (Words::valueLeft).
RECT RowPartScreenExtents(HWND list, int row, int part);

}  // namespace a11y

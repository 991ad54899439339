// The dialog manager's own bookkeeping, shared by its parts: creation from a
// template and DefDlgProc (dialog_manager.cpp), keyboard handling and
// navigation (dialog_navigation.cpp), and the modal loop (dialog_box.cpp).
//
// What a dialog does for its controls, by the original's rules:
// - The default button: DM_SETDEFID names it, and at creation the first
//   control that answers DLGC_DEFPUSHBUTTON does; DM_GETDEFID tells it. The
//   dialog's own push button that holds the focus is the default while it
//   has it, and wears the default look (BS_DEFPUSHBUTTON); otherwise the
//   default button does. DefaultButtonId holds this rule for both the look
//   and Enter.
// - IsDialogMessage (the modal loop calls it for each message) takes a key
//   unless the focused control claims it with WM_GETDLGCODE (DLGC_WANTMESSAGE
//   for any key, DLGC_WANTTAB, DLGC_WANTARROWS, DLGC_WANTCHARS), and
//   dispatches the rest:
//   - Enter presses the default button (IDOK when there is none), Escape
//     IDCANCEL, and the close box (WM_CLOSE) IDCANCEL too, posted: the
//     dialog gets WM_COMMAND(id, BN_CLICKED) from the button, or only a beep
//     while that button is disabled (PressDialogButton).
//   - Tab and Shift+Tab move to the next or previous WS_TABSTOP control that
//     is visible and enabled; the arrows move within the group (WS_GROUP to
//     the next WS_GROUP) and click a radio button they reach.
//   - Alt+letter, or the letter alone where the focus takes no characters,
//     presses the button whose text holds "&letter" or focuses the control; a
//     label or group box hands the focus to the control after it.
// - The focus: WM_INITDIALOG returning TRUE puts it on the first tab stop; a
//   dialog that loses the activation keeps its focused control and gives
//   the focus back to it when it returns. Moving it to an edit selects the
//   edit's text.
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

namespace user::dialogs {

struct DialogState {
    HFONT font = nullptr;  // the template's font, or the system font
    bool ownsFont = false;
    int baseX = 0;  // dialog base units in pixels: 4 x-units and 8 y-units
    int baseY = 0;
    int defaultId = 0;          // DM_SETDEFID; 0: none
    HWND savedFocus = nullptr;  // the control to give the focus back to on activation
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND disabledOwner = nullptr;  // the owner a modal run disabled, to enable at its end
};

// nullptr for a window the dialog manager did not make.
DialogState* StateOf(HWND dlg);

// A caller's template in memory comes without its size: the reader stops at what it describes.
inline constexpr std::size_t kTemplateSizeUnknown = static_cast<std::size_t>(-1) / 2;

// Makes the dialog and its controls from a template of at most `size` bytes.
HWND CreateFromTemplate(HINSTANCE inst, const void* tmpl, std::size_t size, HWND parent, DLGPROC proc, LPARAM init,
                        bool modal);
// The template resource named by `name`, with its size; nullptr when missing.
const void* FindTemplate(HINSTANCE inst, LPCSTR name, std::size_t& size);

// Moves the focus to a control as the dialog manager does: the push buttons'
// default look follows it, and an edit's text is selected.
void SetDialogFocus(HWND dlg, HWND ctl);
// The id of the button Enter presses with the focus on `focus`: the dialog's
// own push button holding it, else the default button; 0 for none.
int DefaultButtonId(HWND dlg, HWND focus);
// Gives the default look to that button and takes it from the others.
void TrackDefaultButton(HWND dlg, HWND focus);
// WM_COMMAND(id, BN_CLICKED) from the dialog's button `id` (posted or sent),
// or a beep in its place while that button is disabled.
void PressDialogButton(HWND dlg, int id, bool post);
// True when `ctl` is one of the dialog's own controls.
bool IsDialogControl(HWND dlg, HWND ctl);

}  // namespace user::dialogs

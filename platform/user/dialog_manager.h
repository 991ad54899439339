// The dialog manager's own bookkeeping, shared by its parts: creation from a
// template and DefDlgProc (dialog_manager.cpp), keyboard handling and
// navigation (dialog_navigation.cpp), and the modal loop (dialog_box.cpp).
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

namespace user::dialogs {

struct DialogState {
    HFONT font = nullptr;  // the template's font, or the system font
    bool ownsFont = false;
    int baseX = 0;  // dialog base units in pixels: 4 x-units and 8 y-units
    int baseY = 0;
    int defaultId = 0;  // DM_SETDEFID; 0: none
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
// Gives the default look to the focused push button, or to the default
// button when the focus is elsewhere.
void TrackDefaultButton(HWND dlg, HWND focus);
// True when `ctl` is one of the dialog's own controls.
bool IsDialogControl(HWND dlg, HWND ctl);

}  // namespace user::dialogs

/*
 * Connects a C++ dialog object to a modal Win32 dialog. RunModal passes the object's address to
 * CommonDialogProc, which stores it in the window and forwards messages to handle, and this splits
 * them among init, command and message. When the run ends, its result and the object's error
 * become the return value and the extended error.
 */
#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

namespace {

INT_PTR CommonDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) SetWindowLongPtr(hwnd, DWLP_USER, lp);
    auto* dialog = reinterpret_cast<CommonDialog*>(GetWindowLongPtr(hwnd, DWLP_USER));
    // Messages such as WM_SETFONT can arrive before WM_INITDIALOG, when no pointer is stored yet.
    return dialog ? dialog->handle(hwnd, msg, wp, lp) : FALSE;
}

// An owner that is no longer a window runs the dialog without one.
HWND UsableOwner(HWND owner) { return owner && IsWindow(owner) ? owner : nullptr; }

}  // namespace

INT_PTR CommonDialog::handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // Set before init, so that init can already reach the dialog's items through dlg_.
        dlg_ = dlg;
        init();
        return FALSE;  // each dialog sets its focus itself
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) EndDialog(dlg_, IDCANCEL);
        else command(LOWORD(wp), HIWORD(wp));
        return TRUE;
    }
    return message(msg, wp, lp);
}

BOOL RunModal(int templateId, HWND owner, CommonDialog& dialog)
{
    const INT_PTR result = DialogBoxParam(GetPlatformModule(), MAKEINTRESOURCE(templateId), UsableOwner(owner),
                                          &CommonDialogProc, reinterpret_cast<LPARAM>(&dialog));
    // DialogBoxParam reports failure as -1 or 0, so a dialog must not pass 0 to EndDialog for an
    // ordinary ending.
    if (result == -1 || result == 0) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    SetExtendedError(dialog.error());
    return result == IDOK && dialog.error() == 0;
}

std::string ItemText(HWND dlg, int id)
{
    HWND item = GetDlgItem(dlg, id);
    const int length = item ? GetWindowTextLength(item) : 0;
    if (length <= 0) return {};
    // The extra character holds the terminator; the resize then trims to the count actually
    // copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(item, text.data(), length + 1)));
    return text;
}

}  // namespace comdlg

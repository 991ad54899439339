// Runs one of the common dialogs modally from its template in the platform's
// resources. The dialog object lives on the caller's stack for the run; its
// handle(HWND, UINT, WPARAM, LPARAM) answers as a dialog procedure does, and
// it gets WM_INITDIALOG like any other message.
#pragma once

#include <string>

#include "platform/comdlg/comdlg_api.h"
#include "platform/comdlg/comdlg_error.h"
#include "platform/user/user_api.h"

namespace comdlg {

template <class Dialog>
INT_PTR DialogProcOf(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG)
        SetWindowLongPtr(hwnd, DWLP_USER, lp);
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtr(hwnd, DWLP_USER));
    return dialog ? dialog->handle(hwnd, msg, wp, lp) : FALSE;
}

// An owner that is no longer a window runs the dialog without one.
inline HWND UsableOwner(HWND owner) { return owner && IsWindow(owner) ? owner : nullptr; }

// TRUE when the dialog ended with OK. Sets the extended error: 0 for OK and
// Cancel, CDERR_DIALOGFAILURE when the dialog could not be made.
template <class Dialog>
BOOL RunModal(int templateId, HWND owner, Dialog& dialog)
{
    const INT_PTR result = DialogBoxParam(GetPlatformModule(), MAKEINTRESOURCE(templateId), UsableOwner(owner),
                                          &DialogProcOf<Dialog>, reinterpret_cast<LPARAM>(&dialog));
    if (result == -1 || result == 0) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    SetExtendedError(dialog.error());
    return result == IDOK && dialog.error() == 0;
}

// The common checks of a structure handed in: present and of our size.
template <class Struct>
bool AcceptStruct(const Struct* s)
{
    if (!s) {
        SetExtendedError(CDERR_INITIALIZATION);
        return false;
    }
    if (s->lStructSize != sizeof(Struct)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return false;
    }
    return true;
}

// The text of a dialog item.
std::string ItemText(HWND dlg, int id);

}  // namespace comdlg

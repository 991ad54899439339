// What the three common dialogs share: a dialog object that lives on the
// caller's stack for one modal run from a template in the platform's
// resources, and the checks of the structure handed in.
#pragma once

#include <string>

#include "platform/comdlg/comdlg_api.h"
#include "platform/comdlg/comdlg_error.h"
#include "platform/user/user_api.h"

namespace comdlg {

class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    // The dialog procedure's answer. Cancel (the button, Escape, the close
    // box) ends the run here; everything else goes to the dialog.
    INT_PTR handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    // Why an ended run did not succeed; 0 for OK and for Cancel.
    DWORD error() const { return error_; }

protected:
    virtual void init() = 0;
    virtual void command(int id, int code) = 0;
    virtual INT_PTR message(UINT, WPARAM, LPARAM) { return FALSE; }

    HWND dlg_ = nullptr;
    DWORD error_ = 0;
};

// TRUE when the dialog ended with OK. Sets the extended error: 0 for OK and
// Cancel, the dialog's own error, or CDERR_DIALOGFAILURE when it could not be made.
BOOL RunModal(int templateId, HWND owner, CommonDialog& dialog);

// The common checks of a structure handed in: present and of our size.
template <class Struct> bool AcceptStruct(const Struct* s)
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

// A modal dialog's run in its three parts, for a loop of the caller's own
// (the framework's, which offers each message to its objects before the
// dialog manager sees it). DialogBoxParam is the three parts with the dialog
// manager's loop between them. Not part of the original API.
#pragma once

#include "platform/wintypes.h"

namespace user {

// Makes the dialog from the template resource as DialogBoxParam does (the
// owner disabled, the dialog shown); nullptr when it could not be made or
// the owner is no window.
HWND BeginModalDialog(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM init);
// True once EndDialog has ended it, or when it is gone.
bool ModalDialogEnded(HWND dlg);
// Ends the run: enables the owner, destroys the dialog and gives the
// activation back to `owner` (the dialog's owner as it began, which the
// dialog may not have outlived). The result EndDialog gave, -1 when it was
// not ended.
INT_PTR FinishModalDialog(HWND dlg, HWND owner);

}  // namespace user

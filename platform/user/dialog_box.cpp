// The modal run: one GetMessage loop, with the dialog manager's keyboard
// handling first, until EndDialog is called or WM_QUIT arrives.
#include "platform/user/dialog_manager.h"
#include "platform/user/modal_dialog.h"
#include "platform/user/user_api.h"

using user::dialogs::DialogState;
using user::dialogs::StateOf;

namespace {

HWND ShowModal(HWND dlg)
{
    DialogState* s = dlg ? StateOf(dlg) : nullptr;
    if (s && !s->ended) ShowWindow(dlg, SW_SHOWNORMAL);  // a modal dialog shows even without WS_VISIBLE
    return dlg;
}

INT_PTR RunModal(HWND dlg)
{
    if (!ShowModal(dlg)) return -1;
    const HWND owner = GetWindow(dlg, GW_OWNER);
    while (!user::ModalDialogEnded(dlg)) {
        MSG msg;
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // the loop ends, and WM_QUIT goes on to the loop outside, as on the original
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return user::FinishModalDialog(dlg, owner);
}

// An owner that is no window fails the run; the platform answers 0 for it (-1 for any other failure).
bool IsBadOwner(HWND owner) { return owner && !IsWindow(owner); }

}  // namespace

namespace user {

HWND BeginModalDialog(HINSTANCE inst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init)
{
    std::size_t size = 0;
    const void* tmpl = dialogs::FindTemplate(inst, name, size);
    return tmpl ? ShowModal(dialogs::CreateFromTemplate(inst, tmpl, size, owner, proc, init, true)) : nullptr;
}

bool ModalDialogEnded(HWND dlg)
{
    const DialogState* s = StateOf(dlg);
    return !s || s->ended;
}

INT_PTR FinishModalDialog(HWND dlg, HWND owner)
{
    DialogState* s = StateOf(dlg);
    const INT_PTR result = s && s->ended ? s->result : -1;
    if (s && s->disabledOwner) {
        EnableWindow(s->disabledOwner, TRUE);  // the owner is enabled before the dialog goes
        s->disabledOwner = nullptr;
    }
    if (IsWindow(dlg)) DestroyWindow(dlg);
    if (owner && IsWindow(owner) && IsWindowEnabled(owner) && GetActiveWindow() != owner) SetActiveWindow(owner);
    return result;
}

}  // namespace user

INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const void* tmpl, HWND parent, DLGPROC proc, LPARAM init)
{
    if (IsBadOwner(parent)) return 0;
    return RunModal(
        user::dialogs::CreateFromTemplate(inst, tmpl, user::dialogs::kTemplateSizeUnknown, parent, proc, init, true));
}

INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init)
{
    if (IsBadOwner(parent)) return 0;
    std::size_t size = 0;
    const void* tmpl = user::dialogs::FindTemplate(inst, name, size);
    return tmpl ? RunModal(user::dialogs::CreateFromTemplate(inst, tmpl, size, parent, proc, init, true)) : -1;
}

BOOL EndDialog(HWND dlg, INT_PTR result)
{
    DialogState* s = StateOf(dlg);
    if (!s) return FALSE;
    s->ended = true;
    s->result = result;
    if (HWND owner = s->disabledOwner) {
        // the owner comes back before the dialog goes, and takes the activation over
        EnableWindow(owner, TRUE);
        s->disabledOwner = nullptr;
        if (GetActiveWindow() == dlg) SetActiveWindow(owner);
    }
    if (s->modal) ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

// Until the dialog manager's lookups land, the tests still link: weak
// stand-ins that the real definitions replace at link time.
#include "platform/user/user_api.h"

[[gnu::weak]] HWND GetDlgItem(HWND dlg, int id)
{
    for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

[[gnu::weak]] BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dlg, id), text); }

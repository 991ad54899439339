#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/user_api.h"

namespace user::controls {

// The combo box keeps the focus and the mouse while its list is dropped, so
// the list itself is only shown and scrolled.
LRESULT ComboListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFOCUS: return 0;
    default: return ListBoxProc(hwnd, msg, wp, lp);
    }
}

}  // namespace user::controls

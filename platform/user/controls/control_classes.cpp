// Registers the window classes of the standard controls.
#include "platform/user/controls/button.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/edit.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/system_classes.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// CS_GLOBALCLASS is added for every control, so a window of the class can be created from any
// module of the process and not just from the one that registers it.
void RegisterControl(LPCSTR name, WNDPROC proc, UINT style, LPCSTR cursor)
{
    WNDCLASSEX wc;
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClassEx(&wc);
}

}  // namespace

void RegisterControlClasses()
{
    RegisterControl("Button", controls::ButtonProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
    // Without CS_DBLCLKS a quick second press would arrive as another WM_LBUTTONDOWN, and the
    // edit's selection of a word on WM_LBUTTONDBLCLK would never run.
    RegisterControl("Edit", controls::EditProc, CS_DBLCLKS, IDC_IBEAM);
    RegisterControl("ListBox", controls::ListBoxProc, CS_DBLCLKS, IDC_ARROW);
    RegisterControl("ComboBox", controls::ComboBoxProc, CS_DBLCLKS, IDC_ARROW);
    // CS_SAVEBITS suits a window that is up only briefly: the system may keep the pixels under it
    // and put them back when it closes.
    RegisterControl("ComboLBox", controls::ComboListBoxProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    RegisterControl("Static", controls::StaticProc, CS_PARENTDC, IDC_ARROW);
    RegisterControl("ScrollBar", controls::ScrollBarProc, CS_DBLCLKS, IDC_ARROW);
}

}  // namespace user

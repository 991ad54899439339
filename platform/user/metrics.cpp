// System metrics of the classic look, and the settings the system asks for.
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace {

constexpr UINT kDoubleClickTimeMs = 500;

SIZE ScreenSize()
{
    display::Display* d = user::DisplayIfAny();
    return d ? d->screenSize() : SIZE{};
}

RECT WorkArea()
{
    display::Display* d = user::DisplayIfAny();
    return d ? d->workArea() : RECT{};
}

}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return ScreenSize().cx;
    case SM_CYSCREEN: return ScreenSize().cy;
    case SM_CXFULLSCREEN: return WorkArea().right - WorkArea().left;
    case SM_CYFULLSCREEN: return WorkArea().bottom - WorkArea().top - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CYMENU: return 18;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // the smallest and largest a window can be dragged to: a caption's worth, and the screen with its frame
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMAXTRACK: return ScreenSize().cx + 12;
    case SM_CYMAXTRACK: return ScreenSize().cy + 12;
    case SM_CXMINIMIZED:
    case SM_CYMINIMIZED: return 48;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID out, UINT)
{
    if (action != SPI_GETWORKAREA || !out || !user::DisplayIfAny()) return FALSE;
    *static_cast<RECT*>(out) = WorkArea();
    return TRUE;
}

UINT GetDoubleClickTime() { return kDoubleClickTimeMs; }

BOOL MessageBeep(UINT) { return TRUE; }  // no sound on our displays

#include "platform/user/controls/control_common.h"

namespace user::controls {

DWORD WindowStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

int FontHeight(HFONT font)
{
    // A null window gives the screen's context, so a font can be measured without a window. The
    // font is declared after the context and so is deselected before the context is released.
    ClientDC screen(nullptr);
    SelectedFont selected(screen.dc(), font);
    TEXTMETRIC tm;
    // 16 stands in when there is no context or no usable metrics, so callers get a positive
    // height.
    if (!screen.dc() || !GetTextMetrics(screen.dc(), &tm) || tm.tmHeight <= 0) return 16;
    return tm.tmHeight;
}

void SendDrawItem(HWND control, UINT ctlType, HDC hdc, UINT action, UINT state)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ctlType;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    dis.itemAction = action;
    // Callers pass the other state flags; the disabled flag is worked out here from the window
    // itself.
    dis.itemState = state | (IsWindowEnabled(control) ? 0 : ODS_DISABLED);
    dis.hwndItem = control;
    dis.hDC = hdc;
    dis.rcItem = ClientRectOf(control);
    // The structure lives on this stack frame, which works because SendMessage returns only after
    // the parent has finished drawing.
    SendMessage(GetParent(control), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

bool HandleCaptionMessage(HWND hwnd, HFONT& font, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    // Cleared even when the message is not handled, so the result is meaningful only when true is
    // returned.
    result = 0;
    switch (msg) {
    case WM_SETTEXT:
        // DefWindowProc stores the new text, so it has to run before the repaint is asked for.
        result = DefWindowProc(hwnd, msg, wp, lp);
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wp);
        if (LOWORD(static_cast<DWORD_PTR>(lp))) InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_GETFONT: result = reinterpret_cast<LRESULT>(font); return true;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return true;
    default: return false;
    }
}

// GetKeyState sets the top bit of a short while the key is down, which makes it negative. It
// reports the key as of the message being handled, not as of this instant.
bool KeyIsDown(int vk) { return GetKeyState(vk) < 0; }

}  // namespace user::controls

/*
 * Holds the plain helpers behind the dialogs' own controls: one-time class registration, solid
 * fills, sunken frames and mouse points kept inside the client area.
 */
#include "platform/comdlg/custom_control.h"

#include <algorithm>

namespace comdlg {

void RegisterCustomControl(const char* className, WNDPROC proc)
{
    WNDCLASSEX existing;
    if (GetClassInfoEx(GetPlatformModule(), className, &existing)) return;
    WNDCLASSEX wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetPlatformModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassEx(&wc);
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

RECT SunkenFrame(HDC hdc, RECT rc)
{
    // BF_ADJUST shrinks the local copy of the rectangle to the area inside the edge.
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return rc;
}

POINT ClampedClientPoint(HWND hwnd, LPARAM lp)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // A client 100 wide yields 0..99; the inner max keeps the bounds ordered, as std::clamp
    // requires, when the client is empty.
    return POINT{std::clamp<LONG>(GET_X_LPARAM(lp), 0, std::max<LONG>(client.right - 1, 0)),
                 std::clamp<LONG>(GET_Y_LPARAM(lp), 0, std::max<LONG>(client.bottom - 1, 0))};
}

}  // namespace comdlg

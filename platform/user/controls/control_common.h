// What only the standard controls share, beside the public kit: caption
// messages, colours and the owner-draw request from the parent, line heights.
#pragma once

#include "platform/user/control_kit.h"
#include "platform/user/window_observer.h"

namespace user::controls {

DWORD WindowStyle(HWND hwnd);
bool KeyIsDown(int vk);

// WM_SETTEXT, WM_SETFONT, WM_GETFONT and WM_ENABLE for a control that shows
// its window text: each repaints it. True when `msg` was one of them.
bool HandleCaptionMessage(HWND hwnd, HFONT& font, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// The height of a line of text in `font` (its cell height).
int FontHeight(HFONT font);

// Asks the parent to paint an owner-drawn button or static (WM_DRAWITEM over
// the whole client area); `state` holds the ODS_ flags of the moment.
void SendDrawItem(HWND control, UINT ctlType, HDC hdc, UINT action, UINT state);

inline RECT ClientRectOf(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

}  // namespace user::controls

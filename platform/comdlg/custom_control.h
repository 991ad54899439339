// What the dialogs' own small controls share: a window class whose procedure
// hands every message to a per-window state object, and a paint scope.
#pragma once

#include "platform/gdi/gdi_api.h"
#include "platform/user/control_kit.h"
#include "platform/user/user_api.h"

namespace comdlg {

// The common part of every such control around its State: State(HWND),
// void paint(), LRESULT handle(UINT, WPARAM, LPARAM), and maybe void
// pick(LPARAM). Every such control paints itself whole, background
// included, and shows whether it has the focus.
template <class State> class CustomControl {
public:
    CustomControl(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd), state_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp)
    {
        switch (msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, FALSE); break;
        case WM_ERASEBKGND: return TRUE;
        case WM_PAINT: state_.paint(); return 0;
        }
        // A state with pick(LPARAM) is pointed at: a press takes the focus and the
        // mouse, and every position until the release picks.
        if constexpr (requires { state_.pick(lp); }) {
            switch (msg) {
            case WM_LBUTTONDOWN:
                SetFocus(hwnd_);
                SetCapture(hwnd_);
                state_.pick(lp);
                return 0;
            case WM_MOUSEMOVE:
                if (GetCapture() == hwnd_) state_.pick(lp);
                return 0;
            case WM_LBUTTONUP:
                if (GetCapture() == hwnd_) ReleaseCapture();
                return 0;
            }
        }
        return state_.handle(msg, wp, lp);
    }

private:
    HWND hwnd_;
    State state_;
};

// The procedure of such a class. Its states live as the standard controls'
// do, from WM_NCCREATE to WM_NCDESTROY, and a control destroyed during its
// own notification leaves the handler on live state.
template <class State> LRESULT StateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return user::controls::ControlProc<CustomControl<State>>(hwnd, msg, wp, lp);
}

// Registers a global class once; later calls do nothing.
void RegisterCustomControl(const char* className, WNDPROC proc);

template <class State> void RegisterStateClass(const char* className)
{
    RegisterCustomControl(className, &StateProc<State>);
}

// The standard controls' scopes and notification serve these controls too.
using user::controls::NotifyParent;
using user::controls::PaintSession;

// Fills `rc` with a solid colour.
void FillSolid(HDC hdc, const RECT& rc, COLORREF color);
// A sunken 3-D edge around `rc`, returning the rectangle inside it.
RECT SunkenFrame(HDC hdc, RECT rc);
// The client point of a mouse message, clamped into the client area.
POINT ClampedClientPoint(HWND hwnd, LPARAM lp);

}  // namespace comdlg

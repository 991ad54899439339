// What the dialogs' own small controls share: a window class whose procedure
// hands every message to a per-window state object, and a paint scope.
#pragma once

#include <memory>

#include "platform/gdi/gdi_api.h"
#include "platform/user/user_api.h"

namespace comdlg {

// The procedure of a class whose State has State(HWND), void paint() and
// LRESULT handle(UINT, WPARAM, LPARAM), and may have void pick(LPARAM). The state lives from WM_NCCREATE to
// WM_NCDESTROY, kept in the window's user data. Every such control paints
// itself whole, background included, and shows whether it has the focus.
template <class State>
LRESULT StateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* state = reinterpret_cast<State*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        auto fresh = std::make_unique<State>(hwnd);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh.release()));
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    if (!state)
        return DefWindowProc(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        std::unique_ptr<State> gone(state);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        state->paint();
        return 0;
    }
    // A state with pick(LPARAM) is pointed at: a press takes the focus and the
    // mouse, and every position until the release picks.
    if constexpr (requires { state->pick(lp); }) {
        switch (msg) {
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            SetCapture(hwnd);
            state->pick(lp);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == hwnd) state->pick(lp);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        }
    }
    return state->handle(msg, wp, lp);
}

// Registers a global class once; later calls do nothing.
void RegisterCustomControl(const char* className, WNDPROC proc);

template <class State>
void RegisterStateClass(const char* className)
{
    RegisterCustomControl(className, &StateProc<State>);
}

class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { hdc_ = BeginPaint(hwnd, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return hdc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
    HDC hdc_;
};

// Fills `rc` with a solid colour.
void FillSolid(HDC hdc, const RECT& rc, COLORREF color);
// A sunken 3-D edge around `rc`, returning the rectangle inside it.
RECT SunkenFrame(HDC hdc, RECT rc);
// Notifies the parent with WM_COMMAND(id, code).
void NotifyParent(HWND control, int code);
// The client point of a mouse message, clamped into the client area.
POINT ClampedClientPoint(HWND hwnd, LPARAM lp);

}  // namespace comdlg

// The kit that window procedures of the platform are written with: a
// control procedure over per-window state objects (ControlProc), the
// notification to the parent, the WM_GETTEXT copy, the paint and device
// context scopes, a selected font and the etched caption. For the standard
// controls (controls/), the menus, the common dialogs' own controls and the
// accessibility layer, which reads window texts with it. What only the
// standard controls share is in controls/control_common.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/gdi_api.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"

namespace user::controls {

// The state objects of one control class, one per window. A handler keeps
// its shared_ptr for the length of a message, so a window destroyed by its
// parent in the middle of a notification never leaves the handler on freed state.
template <class State> class WindowStates {
public:
    std::shared_ptr<State> find(HWND hwnd) const
    {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second;
    }
    void attach(HWND hwnd, std::shared_ptr<State> state) { states_[hwnd] = std::move(state); }
    void detach(HWND hwnd) { states_.erase(hwnd); }

private:
    std::unordered_map<HWND, std::shared_ptr<State>> states_;
};

// The window procedure of a control class whose state type has
// `State(HWND, const CREATESTRUCT&)` and `LRESULT handle(UINT, WPARAM, LPARAM)`.
// The state lives from WM_NCCREATE to WM_NCDESTROY.
template <class State> LRESULT DispatchToState(WindowStates<State>& states, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        if (!lp) return FALSE;
        if constexpr (requires { State::kClassName; }) SetRealClass(hwnd, State::kClassName);
        states.attach(hwnd, std::make_shared<State>(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lp)));
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    std::shared_ptr<State> state = states.find(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        states.detach(hwnd);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    return state->handle(msg, wp, lp);
}

// The window procedure of a control class, with the class's own table of states.
template <class State> LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    static WindowStates<State> states;
    return DispatchToState(states, hwnd, msg, wp, lp);
}

// Sends WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the control's parent.
void NotifyParent(HWND control, int code);
// The font a control draws with: the one set by WM_SETFONT, or the system font.
HFONT FontOrDefault(HFONT font);

// The control's colours: the context gets the classic text and background
// colours, then the parent is asked with `ctlColorMessage` and may change
// them; its answer is the background brush (DefWindowProc's when it gives none).
HBRUSH ControlColors(HWND control, HDC hdc, UINT ctlColorMessage);

// WM_GETTEXT into a caller's buffer of `max` bytes: copies at most max - 1
// bytes, never part of a character, ends the text with NUL, returns the bytes copied.
LRESULT CopyTextOut(std::string_view text, WPARAM max, LPARAM buffer);
std::string TextFromParam(LPARAM text);  // a null text pointer reads as empty
std::string WindowTextOf(HWND hwnd);

// Caption text in `format`; a disabled control's text is etched: a white
// copy one pixel down and right under a grey one.
void DrawCaption(HDC hdc, const std::string& text, RECT rect, UINT format, bool enabled);

// BeginPaint/EndPaint for the length of a scope.
class PaintSession {
public:
    explicit PaintSession(HWND hwnd) : hwnd_(hwnd), hdc_(BeginPaint(hwnd, &ps_)) {}
    ~PaintSession()
    {
        if (hdc_) EndPaint(hwnd_, &ps_);
    }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    HDC dc() const { return hdc_; }
    const RECT& area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
    HDC hdc_;
};

// GetDC/ReleaseDC for the length of a scope.
class ClientDC {
public:
    explicit ClientDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {}
    ~ClientDC()
    {
        if (hdc_) ReleaseDC(hwnd_, hdc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC dc() const { return hdc_; }

private:
    HWND hwnd_;
    HDC hdc_;
};

// A font selected into a context for the length of a scope.
class SelectedFont {
public:
    SelectedFont(HDC hdc, HFONT font) : hdc_(hdc), old_(hdc ? SelectObject(hdc, FontOrDefault(font)) : nullptr) {}
    ~SelectedFont()
    {
        if (hdc_ && old_) SelectObject(hdc_, old_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC hdc_;
    HGDIOBJ old_;
};

inline POINT PointFromParam(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

}  // namespace user::controls

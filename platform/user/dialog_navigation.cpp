// The dialog manager's keyboard: Tab and Shift+Tab through the tab stops,
// arrows within a group, Enter for the default button, Escape for Cancel,
// and mnemonics; and the tab and group orders behind them.
#include <string>
#include <vector>

#include "platform/resource_format/resource_text.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user_api.h"

using user::dialogs::DefaultButtonId;
using user::dialogs::IsDialogControl;
using user::dialogs::PressDialogButton;
using user::dialogs::SetDialogFocus;
using user::dialogs::StateOf;
using user::dialogs::TrackDefaultButton;

namespace {

constexpr LRESULT kPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

std::vector<HWND> Controls(HWND dlg)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
// Its own visible and enabled state: the dialog itself is still hidden while WM_INITDIALOG runs.
bool Usable(HWND hwnd) { return (StyleOf(hwnd) & WS_VISIBLE) && IsWindowEnabled(hwnd); }
LRESULT CodeOf(HWND hwnd, const MSG* msg = nullptr)
{
    return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// The dialog's direct child that holds `hwnd` (a control's own child, such as an edit inside a combo box).
HWND ControlOf(HWND dlg, HWND hwnd)
{
    while (hwnd && GetParent(hwnd) != dlg) hwnd = GetParent(hwnd);
    return hwnd;
}

std::string TextOf(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Alt+letter, or the letter alone when the focused control takes no
// characters: the first control after the focus whose text has &letter is
// pressed (a button) or focused; a label gives the focus to the control after it.
bool PressMnemonic(HWND dlg, char32_t ch)
{
    ch = resource_format::FoldMnemonic(ch);
    const std::vector<HWND> controls = Controls(dlg);
    const HWND focus = ControlOf(dlg, GetFocus());
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == focus) start = i + 1;
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const HWND c = controls[(start + k) % controls.size()];
        const LRESULT code = CodeOf(c);
        if (!Usable(c) || ((code & DLGC_STATIC) && (StyleOf(c) & SS_NOPREFIX)) ||
            resource_format::MnemonicOf(TextOf(c)) != ch)
            continue;
        const bool groupBox = (code & DLGC_STATIC) || (code & DLGC_BUTTON && (StyleOf(c) & BS_TYPEMASK) == BS_GROUPBOX);
        if (groupBox) {
            // a label or a group box hands the focus on to the next control that can take it
            for (std::size_t j = 1; j < controls.size(); ++j) {
                const HWND next = controls[(start + k + j) % controls.size()];
                if (Usable(next) && !(CodeOf(next) & DLGC_STATIC)) {
                    SetDialogFocus(dlg, next);
                    return true;
                }
            }
            return true;
        }
        if (code & DLGC_BUTTON) {
            if (!(code & kPushButton)) SetDialogFocus(dlg, c);
            SendMessage(c, BM_CLICK, 0, 0);
        } else {
            SetDialogFocus(dlg, c);
        }
        return true;
    }
    return false;
}

// The keys the dialog manager takes; false for those it leaves to the control.
bool HandleKey(HWND dlg, const MSG* msg)
{
    const HWND focus = IsDialogControl(dlg, msg->hwnd) ? msg->hwnd : nullptr;
    const LRESULT code = focus ? CodeOf(focus, msg) : 0;
    if (code & DLGC_WANTMESSAGE) return false;
    const HWND control = ControlOf(dlg, focus);
    if (msg->message == WM_SYSCHAR) return PressMnemonic(dlg, static_cast<char32_t>(msg->wParam));
    if (msg->message == WM_CHAR) {
        const auto ch = static_cast<char32_t>(msg->wParam);
        return ch > ' ' && !(code & DLGC_WANTCHARS) && PressMnemonic(dlg, ch);
    }
    if (msg->message != WM_KEYDOWN) return false;
    switch (static_cast<int>(msg->wParam)) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        HWND next = GetNextDlgTabItem(dlg, control, GetKeyState(VK_SHIFT) < 0);
        if (next) SetDialogFocus(dlg, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return false;
        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dlg, control, back);
        if (next && next != control) {
            SetDialogFocus(dlg, next);
            if (CodeOf(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
        }
        return true;
    }
    case VK_RETURN: {
        const int id = DefaultButtonId(dlg, control);
        PressDialogButton(dlg, id ? id : IDOK, false);
        return true;
    }
    case VK_ESCAPE: PressDialogButton(dlg, IDCANCEL, false); return true;
    default: return false;
    }
}

}  // namespace

BOOL IsDialogMessage(HWND dlg, LPMSG msg)
{
    if (!msg || !dlg || !IsWindow(dlg) || (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))) return FALSE;
    if (HandleKey(dlg, msg)) return TRUE;
    // Whatever else is for the dialog is dispatched here, as the original does.
    const HWND before = GetFocus();
    TranslateMessage(msg);
    DispatchMessage(msg);
    // a click may have moved the focus onto a push button or off one
    if (IsWindow(dlg) && GetFocus() != before && StateOf(dlg)) TrackDefaultButton(dlg, GetFocus());
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!dlg || !IsWindow(dlg)) return nullptr;
    std::vector<HWND> controls = Controls(dlg);
    if (controls.empty()) return nullptr;
    const HWND from = ControlOf(dlg, ctl);
    std::size_t start = previous ? 0 : controls.size() - 1;  // no control: begin at the ends
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == from) start = i;
    for (std::size_t k = 1; k <= controls.size(); ++k) {
        const std::size_t n = controls.size();
        const HWND c = controls[previous ? (start + n - k) % n : (start + k) % n];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    return from;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!dlg || !IsWindow(dlg)) return nullptr;
    const std::vector<HWND> controls = Controls(dlg);
    const HWND from = ControlOf(dlg, ctl);
    std::size_t at = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == from) at = i;
    if (at == controls.size()) return controls.empty() ? nullptr : controls.front();
    // the group: from the control with WS_GROUP at or before `at` to the next WS_GROUP
    std::size_t first = at;
    while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP)) --first;
    std::size_t end = at + 1;
    while (end < controls.size() && !(StyleOf(controls[end]) & WS_GROUP)) ++end;
    const std::size_t n = end - first;
    for (std::size_t k = 1; k < n; ++k) {
        const HWND c = controls[first + (previous ? (at - first + n - k) % n : (at - first + k) % n)];
        if (Usable(c)) return c;
    }
    return from;
}

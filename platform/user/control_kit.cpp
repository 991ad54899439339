/*
 * Does the work that control procedures have in common: telling the parent, asking it for colours,
 * moving text in and out of message parameters, and drawing captions. The functions keep no state
 * of their own; what they need comes from the window, the device context or the arguments.
 */
#include "platform/user/control_kit.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace user::controls {

// SendMessage returns after the parent has handled the code, and the parent may destroy the
// control meanwhile, so callers check IsWindow before they go on using it.
void NotifyParent(HWND control, int code)
{
    HWND parent = GetParent(control);
    if (!parent) return;
    auto id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

HFONT FontOrDefault(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

HBRUSH ControlColors(HWND control, HDC hdc, UINT ctlColorMessage)
{
    // The classic colours first; the parent may change them.
    bool onWindow = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    int back = onWindow ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(onWindow ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(back));
    auto wp = reinterpret_cast<WPARAM>(hdc);
    auto lp = reinterpret_cast<LPARAM>(control);
    HWND parent = GetParent(control);
    LRESULT brush = parent ? SendMessage(parent, ctlColorMessage, wp, lp) : 0;
    // Reached both without a parent and when the parent answers 0; the system brush below is the
    // last resort and matches the background colour set above.
    if (!brush) brush = DefWindowProc(control, ctlColorMessage, wp, lp);
    return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(back);
}

LRESULT CopyTextOut(std::string_view text, WPARAM max, LPARAM buffer)
{
    return static_cast<LRESULT>(text::CopyText(text, reinterpret_cast<char*>(buffer), static_cast<std::size_t>(max)));
}

std::string TextFromParam(LPARAM text)
{
    const char* s = reinterpret_cast<const char*>(text);
    return s ? std::string(s) : std::string();
}

std::string WindowTextOf(HWND hwnd)
{
    int len = GetWindowTextLength(hwnd);
    if (len <= 0) return {};
    std::string text(static_cast<std::size_t>(len) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), len + 1);
    // Drops the room made for the NUL, and whatever the copy did not fill.
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void DrawCaption(HDC hdc, const std::string& text, RECT rect, UINT format, bool enabled)
{
    // With an opaque background the grey pass would wipe out the light copy drawn before it.
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    if (enabled) {
        DrawText(hdc, text.c_str(), -1, &rect, format);
    } else {
        COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        DrawText(hdc, text.c_str(), -1, &shifted, format);
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(hdc, text.c_str(), -1, &rect, format);
        SetTextColor(hdc, old);
    }
    SetBkMode(hdc, oldMode);
}

}  // namespace user::controls

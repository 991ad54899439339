// The default answer to every message.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/text/utf8.h"
#include "platform/user/controls/window_scroll_bars.h"
#include "platform/user/cursor.h"
#include "platform/user/nonclient.h"
#include "platform/user/nonclient_tracking.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_pos.h"

namespace user {
namespace {

// WM_CONTEXTMENU's position when the keyboard asked for the menu: (-1, -1).
constexpr LPARAM kKeyboardContextMenu = -1;

// A null text counts as empty. A child's text is stored and reported to the observer, and no more:
// the desktop title and the caption repaint are for windows without a parent.
void SetText(Window* w, LPCSTR text)
{
    w->text = text ? text : "";
    NotifyObserver(WindowChange::TextChanged, w->handle);
    if (!Find(w->handle) || w->parent) return;
    if (display::Display* d = DisplayIfAny(); d && w->desktop) d->setTitle(w->desktop, w->text);
    // WS_CAPTION is two style bits, WS_BORDER and WS_DLGFRAME, so a plain bit test would also
    // match a window with just a border.
    if ((w->style & WS_CAPTION) == WS_CAPTION) PaintNonClient(w);
}

// The desktop shows the big icon, or the small one where there is no big:
// it hears of a change of that one only (a program that sets both to one icon
// sends it once).
HICON DesktopIcon(const Window* w) { return w->iconBig ? w->iconBig : w->iconSmall; }

// A value other than ICON_SMALL means the big icon. Returns the icon replaced, which is not
// destroyed here.
LRESULT SetIcon(Window* w, WPARAM which, HICON icon)
{
    HICON& slot = which == ICON_SMALL ? w->iconSmall : w->iconBig;
    HICON old = slot;
    // Taken before the slot changes, to be compared after: with a big icon set, a new small one
    // leaves the desktop's picture alone.
    const HICON shownBefore = DesktopIcon(w);
    slot = icon;
    if (!w->parent) {
        HICON shown = DesktopIcon(w);
        if (display::Display* d = DisplayIfAny(); d && w->desktop && shown && shown != shownBefore)
            d->setIcon(w->desktop, gdi::IconPicture(shown));
        if ((w->style & WS_CAPTION) == WS_CAPTION) PaintNonClient(w);
    }
    return reinterpret_cast<LRESULT>(old);
}

// The answer 0 says the background was not erased, as for a class without a brush; 1 says it was.
LRESULT EraseBackground(Window* w, HDC hdc)
{
    HBRUSH brush = ResolveBrush(w->cls->background);
    if (!brush || !hdc) return 0;
    RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    FillRect(hdc, &r, brush);
    return 1;
}

// BeginPaint and EndPaint run even with nothing to draw, as they validate the update region;
// without them WM_PAINT would keep coming.
void DefaultPaint(Window* w)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(w->handle, &ps);
    if (!hdc) return;
    if ((w->style & WS_MINIMIZE) && w->cls->icon) {
        const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
        const int width = w->client.right - w->client.left, height = w->client.bottom - w->client.top;
        DrawIcon(hdc, (width - cx + 1) / 2, (height - cy + 1) / 2, w->cls->icon);
    }
    EndPaint(w->handle, &ps);
}

// The brushes are the system's shared ones, so the control that asked must not delete them.
LRESULT CtlColor(UINT msg, HDC hdc)
{
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    if (msg == WM_CTLCOLORSCROLLBAR) {
        SetBkColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    }
    SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
}

// The question climbs through the parents' default handling, and a parent that answers TRUE
// settles it. wp names the window under the pointer, so an ancestor reached this way answers FALSE
// and leaves the cursor to that window.
LRESULT SetCursorDefault(Window* w, WPARAM wp, LPARAM lp)
{
    // Sign-extended, because HTERROR is negative and would not match as an unsigned word.
    const int hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
    if (w->isChild() && SendMessage(w->parent->handle, WM_SETCURSOR, wp, lp)) return TRUE;  // the parent first
    if (reinterpret_cast<HWND>(wp) != w->handle) return FALSE;  // asked about a child: the child sets its own
    if (hit == HTCLIENT && w->cls->cursor) {
        SetCursor(w->cls->cursor);
        return TRUE;
    }
    if (hit == HTERROR && HIWORD(static_cast<DWORD_PTR>(lp)) == WM_LBUTTONDOWN) MessageBeep(0);
    SetCursor(ArrowCursor());
    return FALSE;
}

LRESULT NonClientPress(Window* w, WPARAM hit, LPARAM lp)
{
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (static_cast<int>(hit)) {
    case HTCAPTION:
        // Sent as a command, so the window can step in before the move starts.
        if (!w->parent) SendMessage(w->handle, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lp);
        break;
    case HTCLOSE: BeginCloseBoxTracking(w); break;
    // Returns after the release, when w may no longer exist; nothing may use it after this.
    case HTVSCROLL: scrollbars::Track(w->handle, SB_VERT, pt); break;
    case HTHSCROLL: scrollbars::Track(w->handle, SB_HORZ, pt); break;
    default: break;
    }
    return 0;
}

LRESULT SysCommand(Window* w, WPARAM wp, LPARAM lp)
{
    // The low four bits are not part of the command: a caption press sends 0xF012, which is
    // SC_MOVE (0xF010) plus HTCAPTION (2).
    switch (wp & 0xFFF0) {
    // Going through WM_CLOSE leaves the window a chance to refuse; the default answer to that
    // message is what destroys it.
    case SC_CLOSE: SendMessage(w->handle, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(w->handle, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(w->handle, SW_RESTORE); break;
    case SC_MOVE: BeginMoveTracking(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); break;
    default: break;
    }
    return 0;
}

}  // namespace
}  // namespace user

using user::Find;
using user::Window;

// A handle that names no window gets 0. Messages sent from here can destroy the window, so w must
// not be used after one without a new Find.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        if (cs && cs->lpszName) user::SetText(w, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lp);
        if (!r) return 0;
        // The client rectangle is relative to the window's corner: a window at (100, 50) with a
        // client rectangle of 4, 23, 304, 223 gives 104, 73, 404, 273.
        RECT c = user::DefaultClientRect(w, *r);
        *r = RECT{r->left + c.left, r->top + c.top, r->left + c.right, r->top + c.bottom};
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        // With SWP_NOSIZE the size members are to be ignored, so there is nothing to limit.
        if (pos && !(pos->flags & SWP_NOSIZE) && user::TracksSize(w->style)) {
            const SIZE s = user::ClampToTrackSize(user::AskMinMaxInfo(hwnd, w->style), SIZE{pos->cx, pos->cy});
            pos->cx = s.cx;
            pos->cy = s.cy;
        }
        return 0;
    }
    case WM_NCHITTEST: return user::NonClientHitTest(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCPAINT: user::PaintNonClient(w); return 0;
    case WM_NCACTIVATE:
        w->captionActive = wp != FALSE;
        if ((w->style & WS_CAPTION) == WS_CAPTION) user::PaintNonClient(w);
        return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return user::NonClientPress(w, wp, lp);  // nothing here maximizes: a second press is a press
    case WM_SYSCOMMAND: return user::SysCommand(w, wp, lp);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: user::SetText(w, reinterpret_cast<LPCSTR>(lp)); return TRUE;
    case WM_GETTEXT:
        return static_cast<LRESULT>(text::CopyText(w->text, reinterpret_cast<char*>(lp), static_cast<std::size_t>(wp)));
    // Counts bytes of UTF-8, not characters, and no terminator.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: return user::SetIcon(w, wp, reinterpret_cast<HICON>(lp));
    case WM_GETICON: return reinterpret_cast<LRESULT>(wp == ICON_SMALL ? w->iconSmall : w->iconBig);
    case WM_SETFONT: return 0;  // each control keeps its own font
    case WM_GETFONT: return 0;
    case WM_PAINT: user::DefaultPaint(w); return 0;
    case WM_SETREDRAW: user::SetRedraw(w, wp != 0); return 0;
    case WM_ERASEBKGND: return user::EraseBackground(w, reinterpret_cast<HDC>(wp));
    case WM_ICONERASEBKGND: {
        auto hdc = reinterpret_cast<HDC>(wp);
        if (!hdc) return 0;
        RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        FillRect(hdc, &r, GetSysColorBrush(COLOR_DESKTOP));
        return 1;
    }
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(w->cls->icon);
    case WM_SETCURSOR: return user::SetCursorDefault(w, wp, lp);
    case WM_MOUSEACTIVATE:
        if (w->isChild()) {
            // A parent's answer other than 0 wins, and by default that parent asks its own parent
            // first in the same way.
            if (LRESULT r = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wp, lp)) return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A minimized window becomes active without taking the focus.
        if (LOWORD(wp) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    // WM_MOVE and WM_SIZE are sent from here, so a window that answers this message itself does
    // not get them from this code unless it passes it on.
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (!pos) return 0;
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0,
                        MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                                   static_cast<WORD>(w->rect.top + w->client.top)));
        // Looked up again, because the WM_MOVE handler may have destroyed the window.
        if (!(pos->flags & SWP_NOSIZE) && (w = Find(hwnd)))
            SendMessage(hwnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                                   static_cast<WORD>(w->client.bottom - w->client.top)));
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (w->isChild()) return SendMessage(w->parent->handle, msg, wp, lp);  // the parent may scroll
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is down. The command goes to the top-level window, so Alt+F4
        // typed in a child closes the whole window.
        if (wp == static_cast<WPARAM>(VK_F4) && (lp & (1 << 29)))
            SendMessage(user::TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wp == static_cast<WPARAM>(VK_F10) && GetKeyState(VK_SHIFT) < 0)
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), user::kKeyboardContextMenu);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wp == static_cast<WPARAM>(VK_APPS))
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), user::kKeyboardContextMenu);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // The mouse message is in client coordinates and WM_CONTEXTMENU in screen ones.
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_CONTEXTMENU:  // a child that shows no menu of its own leaves it to its parent
        // wp passes on unchanged, so the parent still sees which child was asked.
        if (w->isChild()) return SendMessage(w->parent->handle, msg, wp, lp);
        return 0;
    case WM_CANCELMODE:
        // This also ends a scroll bar's tracking loop, which runs while its window holds the
        // capture.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return user::CtlColor(msg, reinterpret_cast<HDC>(wp));
    case WM_VKEYTOITEM:
    // The answer -1 tells the list box to handle the key itself.
    case WM_CHARTOITEM: return -1;
    default: return 0;
    }
}

/*
 * Shows a static control according to the type bits of its window style. Static::handle first
 * offers a message to HandleCaptionMessage, together with font_, and deals with what that leaves.
 * WM_CREATE may load an icon named by the window text, STM_SETICON can replace it later, and paint
 * picks the shape, icon, owner drawing or text by kind(). Style and text are read from the window
 * at each paint, so font_ and icon_ are the state kept here.
 */
#include "platform/user/controls/static_control.h"

#include <cstdlib>
#include <string>

#include "platform/user/controls/control_common.h"

namespace user::controls {
namespace {

class Static {
public:
    static constexpr const char* kClassName = "Static";
    Static(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    // The type is one number within the masked bits, not a set of flags, so it is compared whole.
    // Options such as SS_NOTIFY lie outside the mask and are tested separately.
    DWORD kind() const { return WindowStyle(hwnd_) & SS_TYPEMASK; }
    void loadIcon(const CREATESTRUCT& cs);
    void paint();
    void paintText(HDC hdc, RECT rc);

    HWND hwnd_;
    HFONT font_ = nullptr;
    HICON icon_ = nullptr;
};

// SS_ICON names its icon in the window text: a resource name or "#id".
void Static::loadIcon(const CREATESTRUCT& cs)
{
    if (kind() != SS_ICON || !cs.lpszName || !*cs.lpszName) return;
    // This copy has to live until LoadIcon returns, because resource may point into it.
    std::string name = cs.lpszName;
    LPCSTR resource = name.c_str();
    // "#101" becomes the integer resource 101; a name without the sign is looked up as text.
    if (name[0] == '#') resource = MAKEINTRESOURCE(static_cast<UINT_PTR>(std::atoi(name.c_str() + 1)));
    icon_ = LoadIcon(cs.hInstance, resource);
}

void Static::paintText(HDC hdc, RECT rc)
{
    DWORD style = WindowStyle(hwnd_);
    UINT format = DT_EXPANDTABS;
    switch (kind()) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFT: format |= DT_LEFT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT; break;  // SS_LEFTNOWORDWRAP: long lines are cut
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;  // an over-long word wraps inside
    // DT_VCENTER works only together with DT_SINGLELINE, so centring puts even a wrapping type on
    // one line.
    if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
    DrawCaption(hdc, WindowTextOf(hwnd_), rc, format, IsWindowEnabled(hwnd_) != FALSE);
}

void Static::paint()
{
    PaintSession ps(hwnd_);
    HDC hdc = ps.dc();
    if (!hdc) return;
    SelectedFont font(hdc, font_);
    RECT rc = ClientRectOf(hwnd_);
    HBRUSH brush = ControlColors(hwnd_, hdc, WM_CTLCOLORSTATIC);
    if (WindowStyle(hwnd_) & SS_SUNKEN) {
        FillRect(hdc, &rc, brush);
        // BF_ADJUST shrinks rc by the edge just drawn, so what follows stays inside it: a 50 by 20
        // area becomes 1,1 to 49,19.
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    switch (kind()) {
    case SS_BLACKRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW)); break;
    case SS_WHITERECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    // Frames and etched lines paint only their edges. Unless SS_SUNKEN has filled the area, the
    // inside keeps what was there.
    case SS_BLACKFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); break;
    case SS_GRAYFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); break;
    case SS_ETCHEDFRAME: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT); break;
    case SS_ETCHEDHORZ: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ICON:
        FillRect(hdc, &rc, brush);
        if (icon_) DrawIcon(hdc, rc.left, rc.top, icon_);
        break;
    case SS_OWNERDRAW: SendDrawItem(hwnd_, ODT_STATIC, hdc, ODA_DRAWENTIRE, 0); break;
    default:
        FillRect(hdc, &rc, brush);
        paintText(hdc, rc);
        break;
    }
}

LRESULT Static::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    // When this takes the message, result holds the answer and the switch below is skipped.
    if (HandleCaptionMessage(hwnd_, font_, msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_CREATE: loadIcon(*reinterpret_cast<const CREATESTRUCT*>(lp)); return 0;
    case WM_PAINT: paint(); return 0;
    // Reports the background as erased, leaving any filling to paint, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY a static lets the mouse through to what lies under it.
    case WM_NCHITTEST: return (WindowStyle(hwnd_) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        // The style is checked here as well, since a press can be sent straight to the window
        // without a hit test.
        if (WindowStyle(hwnd_) & SS_NOTIFY) NotifyParent(hwnd_, STN_CLICKED);
        return 0;
    case STM_SETICON: {
        HICON old = icon_;
        icon_ = reinterpret_cast<HICON>(wp);
        InvalidateRect(hwnd_, nullptr, TRUE);
        // Gives the caller the former icon, or null if there was none. This class destroys neither
        // the old icon nor the new one.
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(icon_);
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<Static>(hwnd, msg, wp, lp); }

}  // namespace user::controls

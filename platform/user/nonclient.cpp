// The classic frames: a 1-pixel black border, a raised 3-pixel dialog frame
// (or 4-pixel sizing frame), a caption bar with the title and a close box, a
// 2-pixel sunken client edge, and room for the scroll bars inside it.
#include "platform/user/nonclient.h"

#include <algorithm>

#include "platform/gdi/gdi_api.h"
#include "platform/user/controls/window_scroll_bars.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Computes, hit-tests and paints the parts of a window outside its client area. LayoutOf works
// inwards from the outer edge, taking off frame, caption, client edge and scroll bars in turn, and
// what is left is the client rectangle. Hit testing and painting each compute that layout afresh
// from the window's styles and size, so the two agree on where the parts are. Minimized windows
// and those framed by the desktop are handled before the layout is used. The caption font is kept
// between calls until ResetNonClient.
HFONT g_captionFont = nullptr;

RECT Deflate(RECT r, int d) { return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

FrameKind FrameOf(DWORD style, DWORD exStyle, bool dialogClass)
{
    // The widest frame wins when several bits are set. WS_CAPTION includes WS_DLGFRAME, so a
    // captioned window without WS_THICKFRAME gets the dialog frame.
    if (style & WS_THICKFRAME) return FrameKind::Thick;
    // DS_MODALFRAME counts just for dialogs, since other classes give the low style bits meanings
    // of their own.
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME) || (dialogClass && (style & DS_MODALFRAME)))
        return FrameKind::Dialog;
    if (style & WS_BORDER) return FrameKind::Border;
    return FrameKind::None;
}

int WidthOf(FrameKind k)
{
    switch (k) {
    case FrameKind::Border: return GetSystemMetrics(SM_CXBORDER);
    case FrameKind::Dialog: return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::Thick: return GetSystemMetrics(SM_CXFRAME);
    default: return 0;
    }
}

HFONT CaptionFont()
{
    // Made on first use and shared by later calls; the negative height asks for characters 11
    // pixels high, without the internal leading.
    if (!g_captionFont)
        g_captionFont = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return g_captionFont;
}

void FillWith(HDC hdc, const RECT& r, int sysColor) { FillRect(hdc, &r, GetSysColorBrush(sysColor)); }

void PaintFrame(HDC hdc, const NonClientLayout& l, RECT outer)
{
    switch (l.frame) {
    case FrameKind::Border: FrameRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case FrameKind::Dialog:
    case FrameKind::Thick: {
        RECT r = outer;
        // BF_ADJUST shrinks r past the two pixels of the edge, so the loop starts at 2: it draws
        // one ring for a width of 3 and two for a width of 4.
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < l.frameWidth; ++i) {
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
            r = Deflate(r, 1);
        }
        break;
    }
    default: break;
    }
}

void PaintCaption(HDC hdc, const Window* w, const NonClientLayout& l)
{
    const bool active = w->captionActive;
    RECT band{l.captionBar.left, l.captionBar.top, l.captionBar.right, l.captionBar.bottom + 1};
    FillWith(hdc, band, COLOR_3DFACE);  // the line under the bar
    FillWith(hdc, l.captionBar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    int textLeft = l.captionBar.left + 2;
    if (!IsRectEmpty(&l.iconBox)) {
        DrawIconEx(hdc, l.iconBox.left, l.iconBox.top, w->iconSmall ? w->iconSmall : w->iconBig, 16, 16, 0, nullptr,
                   DI_NORMAL);
        textLeft = l.iconBox.right + 2;
    }
    RECT text{textLeft, l.captionBar.top, l.closeBox.left - 2, l.captionBar.bottom};
    HGDIOBJ oldFont = SelectObject(hdc, CaptionFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(hdc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // The shared font must not stay selected in the DC, or ResetNonClient could not delete it.
    SelectObject(hdc, oldFont);
    RECT box = l.closeBox;
    DrawFrameControl(hdc, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (w->closeBoxPushed ? DFCS_PUSHED : 0));
}

}  // namespace

// Example: a 200 by 100 window with WS_CAPTION alone has a frame of 3, so the bar is {3,3,197,20},
// the close box {179,5,195,19} and the client {3,21,197,97}. Adding both scroll bars gives a
// vertical bar {181,21,197,81}, a horizontal one {3,81,181,97} and a client of {3,21,181,81}.
NonClientLayout LayoutOf(DWORD style, DWORD exStyle, bool dialogClass, bool captionIcon, int width, int height)
{
    NonClientLayout l;
    l.frame = FrameOf(style, exStyle, dialogClass);
    l.frameWidth = WidthOf(l.frame);
    RECT r = Deflate(RECT{0, 0, width, height}, l.frameWidth);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; either alone is no caption, hence the
    // comparison.
    l.caption = (style & WS_CAPTION) == WS_CAPTION;
    if (l.caption) {
        const int band = GetSystemMetrics(SM_CYCAPTION);
        l.captionBar = RECT{r.left, r.top, r.right, r.top + band - 1};
        const int boxW = 16, boxH = 14;
        const int boxTop = l.captionBar.top + (band - 1 - boxH + 1) / 2;
        l.closeBox = RECT{l.captionBar.right - 2 - boxW, boxTop, l.captionBar.right - 2, boxTop + boxH};
        if (captionIcon) {
            const int iconTop = l.captionBar.top + (band - 1 - 16 + 1) / 2;
            l.iconBox = RECT{l.captionBar.left + 1, iconTop, l.captionBar.left + 17, iconTop + 16};
        }
        r.top += band;
    }
    l.clientEdge = (exStyle & WS_EX_CLIENTEDGE) != 0;
    if (l.clientEdge) {
        l.clientEdgeRect = r;
        r = Deflate(r, GetSystemMetrics(SM_CXEDGE));
    }
    const bool v = style & WS_VSCROLL, h = style & WS_HSCROLL;
    if (v) {
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        // The vertical bar stops above the horizontal one when both show, which leaves the corner
        // for sizeBox.
        l.vscroll =
            RECT{std::max(r.left, r.right - cx), r.top, r.right, r.bottom - (h ? GetSystemMetrics(SM_CYHSCROLL) : 0)};
        r.right = l.vscroll.left;
    }
    if (h) {
        const int cy = GetSystemMetrics(SM_CYHSCROLL);
        l.hscroll = RECT{r.left, std::max(r.top, r.bottom - cy), r.right, r.bottom};
        r.bottom = l.hscroll.top;
    }
    if (v && h) l.sizeBox = RECT{l.vscroll.left, l.hscroll.top, l.vscroll.right, l.hscroll.bottom};
    // A window smaller than its frame would give a client with its edges crossed; it becomes an
    // empty one instead, as with a width of 4 and a frame of 3, where right goes from 1 to 3.
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    l.client = r;
    return l;
}

namespace {

// A modal frame shows no icon in its caption.
bool ShowsCaptionIcon(const Window* w)
{
    return (w->iconSmall || w->iconBig) && !(w->exStyle & WS_EX_DLGMODALFRAME) &&
        !(w->isDialogClass() && (w->style & DS_MODALFRAME)) && (w->style & WS_SYSMENU);
}

}  // namespace

NonClientLayout LayoutOf(const Window* w)
{
    return LayoutOf(w->style, w->exStyle, w->isDialogClass(), ShowsCaptionIcon(w), w->width(), w->height());
}

RECT DefaultClientRect(const Window* w, const RECT& windowRect)
{
    const int width = windowRect.right - windowRect.left, height = windowRect.bottom - windowRect.top;
    if (w->style & WS_MINIMIZE) return RECT{0, 0, width, height};
    if (DesktopFrames(w)) {
        // desktopFrame holds the thickness of the frame on each side, not a rectangle: {4,24,4,4}
        // on a 200 by 100 window gives {4,24,196,96}.
        const RECT& in = w->desktopFrame;
        return RECT{in.left, in.top, std::max<LONG>(in.left, width - in.right),
                    std::max<LONG>(in.top, height - in.bottom)};
    }
    return LayoutOf(w->style, w->exStyle, w->isDialogClass(), ShowsCaptionIcon(w), width, height).client;
}

int NonClientHitTest(const Window* w, POINT screen)
{
    RECT wr = WindowScreenRect(w);
    if (!PtInRect(&wr, screen)) return HTNOWHERE;
    if (w->style & WS_MINIMIZE) return HTCAPTION;  // an icon moves as a whole
    POINT p{screen.x - wr.left, screen.y - wr.top};
    // The client test uses the rectangle stored in the window, not the default one of the layout,
    // and comes first, so it wins where they overlap.
    if (Contains(w->client, p)) return HTCLIENT;
    if (DesktopFrames(w)) return HTBORDER;
    NonClientLayout l = LayoutOf(w);
    if (Contains(l.vscroll, p)) return HTVSCROLL;
    if (Contains(l.hscroll, p)) return HTHSCROLL;
    if (l.caption) {
        RECT band{l.captionBar.left, l.captionBar.top, l.captionBar.right, l.captionBar.bottom + 1};
        // The two boxes lie inside the band, so they must be tested before it.
        if (Contains(l.closeBox, p)) return HTCLOSE;
        if (Contains(l.iconBox, p)) return HTSYSMENU;
        if (Contains(band, p)) return HTCAPTION;
    }
    return HTBORDER;
}

void PaintNonClient(Window* w)
{
    if (w->style & WS_MINIMIZE) return;
    if (DesktopFrames(w)) return;  // the desktop draws this frame
    NonClientLayout l = LayoutOf(w);
    HDC hdc = GetWindowDC(w->handle);
    if (!hdc) return;
    PaintFrame(hdc, l, RECT{0, 0, w->width(), w->height()});
    if (l.caption) PaintCaption(hdc, w, l);
    if (l.clientEdge) {
        RECT edge = l.clientEdgeRect;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    if (!IsRectEmpty(&l.vscroll)) scrollbars::Draw(w->handle, hdc, SB_VERT, l.vscroll);
    if (!IsRectEmpty(&l.hscroll)) scrollbars::Draw(w->handle, hdc, SB_HORZ, l.hscroll);
    if (!IsRectEmpty(&l.sizeBox)) FillWith(hdc, l.sizeBox, COLOR_3DFACE);
    ReleaseDC(w->handle, hdc);
}

void ResetNonClient()
{
    if (g_captionFont) DeleteObject(g_captionFont);
    g_captionFont = nullptr;
}

}  // namespace user

BOOL AdjustWindowRectEx(LPRECT rc, DWORD style, BOOL, DWORD exStyle)
{
    if (!rc) return FALSE;
    // The insets do not depend on the size: measure them on a large window.
    constexpr int big = 10000;
    // With WS_CAPTION alone the insets are 3, 21, 3 and 3, the last two from 10000 - 9997.
    user::NonClientLayout l = user::LayoutOf(style, exStyle, false, false, big, big);
    rc->left -= l.client.left;
    rc->top -= l.client.top;
    rc->right += big - l.client.right;
    rc->bottom += big - l.client.bottom;
    return TRUE;
}

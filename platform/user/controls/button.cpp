/*
 * Runs push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons with one
 * state class. Button::handle turns mouse, keyboard and BM_ messages into changes of the pushed,
 * checked and focused state; a change invalidates the window, or has an owner-drawn button drawn
 * at once, and paint reads the state back. The kind is taken from the window style at each use, so
 * BM_SETSTYLE changes a live button. Messages to the parent run its code before they return, so
 * several steps check IsWindow before going on.
 */
#include "platform/user/controls/button.h"

#include <algorithm>
#include <string>

#include "platform/user/controls/control_common.h"

namespace user::controls {
namespace {

constexpr int kCheckSize = 13;
constexpr int kCheckGap = 4;
constexpr int kGroupTextIndent = 8;

class Button {
public:
    static constexpr const char* kClassName = "Button";
    Button(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    // The kinds are numbers within the mask, not separate flags, so they must be compared as a
    // whole and not tested bit by bit.
    DWORD kind() const { return WindowStyle(hwnd_) & BS_TYPEMASK; }
    bool isPush() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON; }
    bool isRadio() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
    bool isCheck() const
    {
        return kind() == BS_CHECKBOX || kind() == BS_AUTOCHECKBOX || kind() == BS_3STATE || kind() == BS_AUTO3STATE;
    }
    bool isGroup() const { return kind() == BS_GROUPBOX; }
    bool isOwnerDrawn() const { return kind() == BS_OWNERDRAW; }
    bool notifies() const { return (WindowStyle(hwnd_) & BS_NOTIFY) != 0; }

    void setPushed(bool pushed);
    void setCheck(LRESULT check);
    void click();
    void uncheckGroupSiblings();
    LRESULT dialogCode() const;
    UINT ownerState() const { return (pushed_ ? ODS_SELECTED : 0) | (focused_ ? ODS_FOCUS : 0); }

    void paint();
    void drawOwner(UINT action);
    void paintPush(HDC hdc, const RECT& client, const std::string& text, bool enabled);
    void paintCheck(HDC hdc, const RECT& client, const std::string& text, bool enabled);
    void paintGroup(HDC hdc, const RECT& client, const std::string& text, bool enabled);

    void onButtonDown();
    void onMouseMove(POINT pt);
    void onButtonUp(POINT pt);
    void onFocus(bool focused);

    HWND hwnd_;
    HFONT font_ = nullptr;
    // Written by setCheck alone, which keeps it to a value that the button's kind allows.
    LRESULT check_ = BST_UNCHECKED;
    bool pushed_ = false;
    bool focused_ = false;
    // True from a mouse press until its release or the loss of capture. A release without it is
    // ignored, so a press begun elsewhere cannot click this button.
    bool tracking_ = false;
    // True from the first WM_KEYDOWN of the space bar to its release. It filters out key repeat,
    // and a key-up whose press went to another window.
    bool spaceDown_ = false;
};

void Button::setPushed(bool pushed)
{
    // Mouse moves call this again and again while a press is tracked; without the test each would
    // cause a repaint.
    if (pushed == pushed_) return;
    pushed_ = pushed;
    if (isOwnerDrawn()) {
        drawOwner(ODA_SELECT);
    } else {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void Button::setCheck(LRESULT check)
{
    if (!isCheck() && !isRadio()) return;
    bool threeState = kind() == BS_3STATE || kind() == BS_AUTO3STATE;
    // Reduces what the caller sent to a valid state: BST_INDETERMINATE stays on a three-state box
    // but becomes BST_CHECKED on a two-state one, as does any other value that is not zero.
    check = (check == BST_INDETERMINATE && threeState) ? BST_INDETERMINATE : (check ? BST_CHECKED : BST_UNCHECKED);
    if (check == check_) return;
    check_ = check;
    NotifyObserver(WindowChange::StateChanged, hwnd_);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// The radio buttons of a group run from the one with WS_GROUP to the next one with it.
void Button::uncheckGroupSiblings()
{
    // Walks back to the start of the group, or to the first sibling if none has WS_GROUP, then
    // forward over the group. With A and D carrying WS_GROUP in the order A B C D, a click on C
    // goes back to A, unchecks A and B, skips C and stops at D.
    HWND first = hwnd_;
    while (!(WindowStyle(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (WindowStyle(w) & WS_GROUP)) break;
        if (w == hwnd_) continue;
        // The same style bits mean other things in other window classes, so the window must also
        // answer as a radio button before it is unchecked.
        if ((WindowStyle(w) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Button::click()
{
    switch (kind()) {
    case BS_AUTOCHECKBOX: setCheck(check_ ? BST_UNCHECKED : BST_CHECKED); break;
    // Goes round unchecked, checked, indeterminate: 0 to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0.
    case BS_AUTO3STATE: setCheck((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        setCheck(BST_CHECKED);
        uncheckGroupSiblings();
        break;
    default: break;
    }
    // Sent last, so a parent that asks for the check state gets the new one. Kinds without an
    // automatic state just notify and leave the check to the parent.
    if (IsWindow(hwnd_)) NotifyParent(hwnd_, BN_CLICKED);
}

// Dialog code tells default, plain and radio buttons apart by this answer, and
// uncheckGroupSiblings depends on DLGC_RADIOBUTTON in it.
LRESULT Button::dialogCode() const
{
    switch (kind()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

void Button::paint()
{
    PaintSession ps(hwnd_);
    HDC hdc = ps.dc();
    if (!hdc) return;
    // Declared after the paint session, so the old font is selected back before EndPaint gives up
    // the context.
    SelectedFont font(hdc, font_);
    if (isOwnerDrawn()) {
        SendDrawItem(hwnd_, ODT_BUTTON, hdc, ODA_DRAWENTIRE, ownerState());
        return;
    }
    RECT client = ClientRectOf(hwnd_);
    // The call also sets the text and background colours of the context, so it matters even for
    // the kinds that do not fill with the brush.
    HBRUSH brush = ControlColors(hwnd_, hdc, isPush() ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    std::string text = WindowTextOf(hwnd_);
    bool enabled = IsWindowEnabled(hwnd_);
    if (isPush()) {
        paintPush(hdc, client, text, enabled);
        return;
    }
    if (isGroup()) {
        paintGroup(hdc, client, text, enabled);
        return;
    }
    FillRect(hdc, &client, brush);
    paintCheck(hdc, client, text, enabled);
}

// An owner-drawn button is asked at once when its pushed or focused look changes.
void Button::drawOwner(UINT action)
{
    ClientDC dc(hwnd_);
    if (!dc.dc()) return;
    SelectedFont font(dc.dc(), font_);
    SendDrawItem(hwnd_, ODT_BUTTON, dc.dc(), action, ownerState());
}

void Button::paintPush(HDC hdc, const RECT& client, const std::string& text, bool enabled)
{
    RECT rc = client;
    // The default button wears an extra black frame.
    if (kind() == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW));
        // What follows is drawn inside the black frame: a client area of 75 by 23 leaves 73 by 21
        // for the face.
        InflateRect(&rc, -1, -1);
    }
    if (pushed_) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
    } else {
        DrawFrameControl(hdc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    RECT textRect = rc;
    if (pushed_) OffsetRect(&textRect, 1, 1);
    // Replaces the text colour that the parent may have set through ControlColors, so a push
    // button's caption keeps the system colour.
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawCaption(hdc, text, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
    if (focused_) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

void Button::paintCheck(HDC hdc, const RECT& client, const std::string& text, bool enabled)
{
    // Centres the box in the height: with 20 pixels, (20 - 13) / 2 = 3, so it runs from 3 to 16,
    // and the caption starts at 13 + 4 = 17.
    int top = client.top + (client.bottom - client.top - kCheckSize) / 2;
    RECT box{client.left, top, client.left + kCheckSize, top + kCheckSize};
    UINT state = isRadio() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The indeterminate state is not zero either, so it is drawn with the check mark too.
    if (check_) state |= DFCS_CHECKED;
    if (pushed_) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &box, DFC_BUTTON, state);

    RECT textRect{box.right + kCheckGap, client.top, client.right, client.bottom};
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawCaption(hdc, text, textRect, format, enabled);
    if (focused_ && !text.empty()) {
        RECT extent = textRect;
        DrawText(hdc, text.c_str(), -1, &extent, format | DT_CALCRECT);
        int height = extent.bottom - extent.top;
        // Centres the measured height and adds a pixel around it: a text 14 high in a 20 pixel
        // client gives a top of 3 - 1 = 2 and a bottom of 2 + 14 + 2 = 18. The right side stops at
        // the client edge.
        RECT focus{textRect.left - 1, textRect.top + (textRect.bottom - textRect.top - height) / 2 - 1,
                   std::min<LONG>(extent.right + 1, client.right), 0};
        focus.bottom = focus.top + height + 2;
        DrawFocusRect(hdc, &focus);
    }
}

// Only the frame and the caption: the inside is left alone, so the controls
// grouped in it show whatever their order among the siblings.
void Button::paintGroup(HDC hdc, const RECT& client, const std::string& text, bool enabled)
{
    int lineHeight = FontHeight(font_);
    RECT frame = client;
    // Puts the top edge at half the height of the caption line, so a line of 16 has the frame at
    // 8. The edge is drawn before the gap is filled, or it would run through the text.
    frame.top += lineHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT textRect{client.left + kGroupTextIndent, client.top, client.right - kGroupTextIndent, client.top + lineHeight};
    RECT extent = textRect;
    DrawText(hdc, text.c_str(), -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The caption sits on a gap in the frame.
    RECT gap{extent.left - 2, extent.top, std::min<LONG>(extent.right + 2, textRect.right), extent.bottom};
    HBRUSH brush = ControlColors(hwnd_, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &gap, brush);
    DrawCaption(hdc, text, textRect, DT_LEFT | DT_SINGLELINE, enabled);
}

void Button::onButtonDown()
{
    if (isGroup()) return;
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        // The focus change can run the parent's code, which may destroy this window. The object
        // itself outlives that, as DispatchToState holds it until the message is done.
        if (!IsWindow(hwnd_)) return;
    }
    // Capture brings moves and the release here even when the pointer has left the button.
    SetCapture(hwnd_);
    tracking_ = true;
    setPushed(true);
}

void Button::onMouseMove(POINT pt)
{
    if (!tracking_) return;
    RECT client = ClientRectOf(hwnd_);
    // Dragging off the button lifts it and dragging back presses it again, while the press stays
    // tracked.
    setPushed(PtInRect(&client, pt) != FALSE);
}

// A release over the button is a click; capture goes first, then BN_CLICKED.
void Button::onButtonUp(POINT pt)
{
    if (!tracking_) return;
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED that follows finds no press to
    // cancel.
    tracking_ = false;
    RECT client = ClientRectOf(hwnd_);
    bool over = PtInRect(&client, pt) != FALSE;
    setPushed(false);
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (over) click();
}

void Button::onFocus(bool focused)
{
    focused_ = focused;
    if (!focused) {
        // Forgets a held space bar, so its later release does not click. A mouse press is left to
        // its capture, which decides when it ends.
        spaceDown_ = false;
        if (!tracking_) setPushed(false);
    }
    if (isOwnerDrawn()) {
        drawOwner(ODA_FOCUS);
    } else {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    if (IsWindow(hwnd_) && notifies()) NotifyParent(hwnd_, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT Button::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    // Comes before the switch, so a message it takes does not reach the cases below; it is given
    // font_ to work with.
    if (HandleCaptionMessage(hwnd_, font_, msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_CREATE:
        // A group box is seen through: what it frames shows and is painted as usual.
        if (isGroup()) SetWindowLong(hwnd_, GWL_EXSTYLE, GetWindowLong(hwnd_, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        return 0;
    case WM_PAINT: paint(); return 0;
    // Reports the background as erased, so nothing is wiped ahead of paint, which fills what it
    // needs and leaves the inside of a group box alone.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return dialogCode();
    case WM_NCHITTEST:
        if (isGroup()) return HTTRANSPARENT;  // a click in a group box goes to what lies under it
        return DefWindowProc(hwnd_, msg, wp, lp);
    case WM_SETFOCUS: onFocus(true); return 0;
    case WM_KILLFOCUS: onFocus(false); return 0;
    case WM_LBUTTONDOWN: onButtonDown(); return 0;
    case WM_LBUTTONDBLCLK:
        if (notifies() || isRadio()) NotifyParent(hwnd_, BN_DOUBLECLICKED);
        // The second press of a quick pair arrives as this message instead of WM_LBUTTONDOWN, so
        // it must start a press too, or every other fast click would be lost.
        if (IsWindow(hwnd_)) onButtonDown();
        return 0;
    case WM_MOUSEMOVE: onMouseMove(PointFromParam(lp)); return 0;
    case WM_LBUTTONUP: onButtonUp(PointFromParam(lp)); return 0;
    case WM_CAPTURECHANGED:
        // lp is the window that gains the capture. If it is another one, the press is dropped
        // without a click.
        if (tracking_ && reinterpret_cast<HWND>(lp) != hwnd_) {
            tracking_ = false;
            setPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_SPACE && !isGroup() && !spaceDown_) {
            spaceDown_ = true;
            setPushed(true);
        }
        return 0;
    case WM_KEYUP:
        if (wp == VK_SPACE && spaceDown_) {
            // The key state and the pushed look are settled before click, because the parent's
            // handler may destroy the window or ask for its state.
            spaceDown_ = false;
            setPushed(false);
            click();
        }
        return 0;
    case BM_GETCHECK: return check_;
    case BM_SETCHECK: setCheck(static_cast<LRESULT>(wp)); return 0;
    // The check state takes the lowest bits and the two flags lie above it, so one number carries
    // all three.
    case BM_GETSTATE: return check_ | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0);
    // Changes the look without a click, so the parent gets no BN_CLICKED.
    case BM_SETSTATE: setPushed(wp != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = WindowStyle(hwnd_);
        // Swaps the kind and keeps the other style bits; bits of wp outside the mask are ignored.
        SetWindowLong(hwnd_, GWL_STYLE,
                      static_cast<LONG>((style & ~BS_TYPEMASK) | (static_cast<DWORD>(wp) & BS_TYPEMASK)));
        if (LOWORD(static_cast<DWORD_PTR>(lp))) InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    }
    case BM_CLICK:
        // As a press and a release of the mouse on the button.
        if (!IsWindowEnabled(hwnd_) || isGroup()) return 0;
        // An lp of 0 is the point (0, 0), which lies inside a client area that is not empty, so
        // the release below counts as over the button and clicks.
        SendMessage(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (IsWindow(hwnd_)) SendMessage(hwnd_, WM_LBUTTONUP, 0, 0);
        return 0;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<Button>(hwnd, msg, wp, lp); }

}  // namespace user::controls

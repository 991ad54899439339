#include "platform/user/controls/combo_box.h"

#include <algorithm>
#include <string>

#include "platform/user/controls/control_common.h"
#include "platform/user/controls/window_scroll_bars.h"

namespace user::controls {
namespace {

// Space around the text in the closed field, besides its 3-D edge.
constexpr int kFieldPadding = 2;

class ComboBox {
public:
    static constexpr const char* kClassName = "ComboBox";
    ComboBox(HWND hwnd, const CREATESTRUCT& cs)
            : hwnd_(hwnd), createdHeight_(cs.cy), sorted_((cs.style & CBS_SORT) != 0),
              integralHeight_((cs.style & CBS_NOINTEGRALHEIGHT) == 0)
    {
    }

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    // CB_ERR and LB_ERR are both -1, so a failure in the list can go back to the caller unchanged,
    // and a missing list looks like any other failure.
    LRESULT toList(UINT msg, WPARAM wp, LPARAM lp) const { return list_ ? SendMessage(list_, msg, wp, lp) : CB_ERR; }
    // A change to the list, which the field shows.
    LRESULT changeList(UINT msg, WPARAM wp, LPARAM lp)
    {
        const LRESULT r = toList(msg, wp, lp);
        invalidate();
        return r;
    }
    int count() const { return list_ ? static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0)) : 0; }
    // Gives -1 when nothing is selected or there is no list.
    int selection() const { return list_ ? static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0)) : -1; }
    std::string selectedText() const;
    RECT buttonRect() const;

    LRESULT create(const CREATESTRUCT& cs);
    void setFont(HFONT font, bool redraw);
    void applyFieldHeight();
    void onPositionChanging(WINDOWPOS& pos);
    void onSize();
    void dropDown();
    void closeUp(bool accept);
    RECT droppedRect() const;
    bool overListClient(POINT screen) const;
    bool overListWindow(POINT screen) const;
    void trackItemAt(POINT screen);
    void userSelect(int index);
    void moveSelection(int vk);
    void typeAhead(WPARAM cp);

    void onButtonDown(POINT pt);
    void onMouseMove(POINT pt);
    void onButtonUp(POINT pt);
    void onKey(int vk);
    void onFocus(bool focused);
    void paint();
    void invalidate() { InvalidateRect(hwnd_, nullptr, FALSE); }
    LRESULT dialogCode(const MSG* msg) const;

    HWND hwnd_;
    HWND list_ = nullptr;
    int createdHeight_;
    bool sorted_;
    bool integralHeight_;  // the dropped list holds whole items only
    HFONT font_ = nullptr;
    int fieldHeight_ = 0;
    int droppedTotal_ = 0;  // the field and the dropped list together
    int itemHeight_ = 0;
    bool dropped_ = false;
    bool focused_ = false;
    bool pressed_ = false;      // the press that dropped the list is still held
    bool pressInList_ = false;  // a press on an item of the dropped list is held
    bool scrolling_ = false;    // the dropped list's scroll bar is being tracked
    // What closeUp restores on a cancel, and what it compares with to decide on CBN_SELCHANGE; -1
    // stands for no selection.
    int selectionBeforeDrop_ = -1;
};

// The window text of a drop-down list: its selected item's text.
std::string ComboBox::selectedText() const
{
    const int sel = selection();
    const LRESULT length = sel < 0 ? LB_ERR : toList(LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    // An empty item and a failed request both give an empty string.
    if (length <= 0) return {};
    // LB_GETTEXT also writes the terminating zero, so the buffer has one more char, which resize
    // then drops: "Red" has length 3 and needs 4.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    toList(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT ComboBox::create(const CREATESTRUCT& cs)
{
    // The field draws its own 3-D edge: a plain border around it would frame it
    // twice. A scroll bar asked for belongs to the dropped list, which has one.
    DWORD style = WindowStyle(hwnd_);
    if (style & (WS_BORDER | WS_VSCROLL)) {
        SetWindowLong(hwnd_, GWL_STYLE, static_cast<LONG>(style & ~(WS_BORDER | WS_VSCROLL)));
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (sorted_) listStyle |= LBS_SORT;
    list_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ComboLBox", "", listStyle, 0, 0, std::max(cs.cx, 1),
                           std::max(cs.cy, 1), hwnd_, nullptr, cs.hInstance, nullptr);
    if (!list_) return -1;
    setFont(nullptr, false);
    // The height given at creation holds the closed field and the dropped list together.
    droppedTotal_ = createdHeight_;
    applyFieldHeight();
    return 0;
}

void ComboBox::setFont(HFONT font, bool redraw)
{
    font_ = font;
    itemHeight_ = FontHeight(font_);
    // Text height plus edge and padding above and below: a font height of 13 with an edge of 2
    // gives 13 + 4 + 4 = 21. droppedTotal_ stays as it is, so a taller font leaves less room for
    // the list.
    fieldHeight_ = itemHeight_ + 2 * GetSystemMetrics(SM_CYEDGE) + 2 * kFieldPadding;
    if (list_) SendMessage(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    applyFieldHeight();
    if (redraw) invalidate();
}

// The window itself is only as tall as its closed field.
void ComboBox::applyFieldHeight()
{
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    // Also ends the recursion: SetWindowPos brings WM_SIZE, onSize may call this again, and by
    // then the height fits.
    if (rc.bottom - rc.top == fieldHeight_) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, fieldHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A height above the closed field's sets the dropped list's height; one no
// greater changes nothing but the place and width, as the original does.
void ComboBox::onPositionChanging(WINDOWPOS& pos)
{
    // With SWP_NOSIZE the cy field means nothing and must not be taken for a requested height.
    if (pos.flags & SWP_NOSIZE) return;
    // With a field of 21, a request for 150 stores 150 and leaves 129 for the list, while the
    // window itself stays 21 high.
    if (pos.cy > fieldHeight_) droppedTotal_ = pos.cy;
    pos.cy = fieldHeight_;
}

// Should a move reach the window without its WM_WINDOWPOSCHANGING, the same
// rule is applied afterwards.
void ComboBox::onSize()
{
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    int height = rc.bottom - rc.top;
    if (height == fieldHeight_ || fieldHeight_ == 0) return;
    if (height > fieldHeight_) droppedTotal_ = height;
    applyFieldHeight();
}

RECT ComboBox::buttonRect() const
{
    RECT rc = ClientRectOf(hwnd_);
    int edge = GetSystemMetrics(SM_CXEDGE);
    InflateRect(&rc, -edge, -GetSystemMetrics(SM_CYEDGE));
    // The maximum keeps the button inside the edge when the window is narrower than a scroll bar.
    // At a width of 100, with an edge of 2 and a bar of 17, the button runs from 81 to 98.
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// Where the list goes when dropped: below the field, or above it when the
// screen has no room below; as tall as the combo box was made, whatever the
// number of items, cut to whole items unless CBS_NOINTEGRALHEIGHT.
RECT ComboBox::droppedRect() const
{
    RECT field;
    GetWindowRect(hwnd_, &field);
    const int border = 2 * GetSystemMetrics(SM_CYBORDER);
    const int item = std::max(itemHeight_, 1);
    int height = std::max(droppedTotal_ - fieldHeight_, item + border);
    if (integralHeight_) height = (height - border) / item * item + border;
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT rc{field.left, field.bottom, field.right, field.bottom + height};
    if (rc.bottom > work.bottom && field.top - height >= work.top)
        rc = RECT{field.left, field.top - height, field.right, field.top};
    return rc;
}

void ComboBox::dropDown()
{
    if (dropped_ || !list_) return;
    // Sent before the selection and the item count are read, so a parent may fill the list in its
    // handler and have the size come out right.
    NotifyParent(hwnd_, CBN_DROPDOWN);
    if (!IsWindow(hwnd_)) return;
    selectionBeforeDrop_ = selection();
    RECT rc = droppedRect();
    SetWindowPos(list_, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Selecting the item again scrolls it into view now that the list has its final size.
    if (selectionBeforeDrop_ >= 0) SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(selectionBeforeDrop_), 0);
    dropped_ = true;
    NotifyObserver(WindowChange::StateChanged, hwnd_);
    // The capture brings presses, moves and releases anywhere on the screen to this window, which
    // handles them for the list.
    SetCapture(hwnd_);
    invalidate();
}

// Enter or a click on an item keeps the tracked item; Escape or a click
// elsewhere puts the old selection back.
void ComboBox::closeUp(bool accept)
{
    if (!dropped_) return;
    // Cleared before anything else, because ReleaseCapture sends WM_CAPTURECHANGED, whose handler
    // would otherwise close the list a second time as a cancel.
    dropped_ = false;
    pressed_ = pressInList_ = false;
    ShowWindow(list_, SW_HIDE);
    NotifyObserver(WindowChange::StateChanged, hwnd_);
    if (GetCapture() == hwnd_) ReleaseCapture();
    // Tracking has moved the list's real selection, so a cancel must put it back before the
    // comparison below. A value of -1 clears the selection.
    if (!accept) SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(selectionBeforeDrop_), 0);
    // Taken before the parent is notified, since its handlers may change the selection. Accepting
    // the item that was already selected therefore sends no CBN_SELCHANGE.
    bool changed = selection() != selectionBeforeDrop_;
    invalidate();
    NotifyParent(hwnd_, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(hwnd_)) return;
    NotifyParent(hwnd_, CBN_CLOSEUP);
    if (changed && IsWindow(hwnd_)) NotifyParent(hwnd_, CBN_SELCHANGE);
}

// Covers the whole list window, border and scroll bar included, while overListClient covers only
// the item area. onButtonDown tests the narrower one first, so what is left over is the frame.
bool ComboBox::overListWindow(POINT screen) const
{
    RECT rc;
    return list_ && GetWindowRect(list_, &rc) && PtInRect(&rc, screen);
}

bool ComboBox::overListClient(POINT screen) const
{
    if (!list_) return false;
    POINT pt = screen;
    ScreenToClient(list_, &pt);
    RECT client = ClientRectOf(list_);
    return PtInRect(&client, pt);
}

void ComboBox::trackItemAt(POINT screen)
{
    // An empty list has no item under the pointer, so the index taken from the answer below would
    // mean nothing.
    if (count() == 0) return;
    POINT pt = screen;
    ScreenToClient(list_, &pt);
    LRESULT hit = SendMessage(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    // The low word is the nearest item; the high word, which tells whether the point was outside,
    // is not used.
    int index = LOWORD(static_cast<DWORD_PTR>(hit));
    if (index != selection()) SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A change the user made while the list is closed: shown and reported.
void ComboBox::userSelect(int index)
{
    if (count() == 0) return;
    // Callers may overshoot at either end: Up from item 0 asks for -1, becomes 0, equals the
    // selection and so reports nothing.
    index = std::clamp(index, 0, count() - 1);
    if (index == selection()) return;
    SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    invalidate();
    // While the list is down the report waits for closeUp, which sends it once if the final choice
    // differs.
    if (!dropped_) NotifyParent(hwnd_, CBN_SELCHANGE);
}

void ComboBox::moveSelection(int vk)
{
    int last = count() - 1;
    int from = selection();
    // One row less than the list can show, so a page keeps one row in common with the last: 179 /
    // 13 = 13, less 1, gives 12. It is at least 1, or Page Up and Page Down could stand still.
    int page = std::max((droppedTotal_ - fieldHeight_) / std::max(itemHeight_, 1) - 1, 1);
    switch (vk) {
    case VK_UP: userSelect(from < 0 ? 0 : from - 1); break;
    case VK_DOWN: userSelect(from + 1); break;
    case VK_PRIOR: userSelect(from - page); break;
    case VK_NEXT: userSelect(from + page); break;
    case VK_HOME: userSelect(0); break;
    case VK_END: userSelect(last); break;
    default: break;
    }
}

void ComboBox::typeAhead(WPARAM cp)
{
    if (cp < 0x20 || cp > 0x7E || count() == 0) return;
    std::string prefix(1, static_cast<char>(cp));
    LRESULT found =
        SendMessage(list_, LB_FINDSTRING, static_cast<WPARAM>(selection()), reinterpret_cast<LPARAM>(prefix.c_str()));
    if (found != LB_ERR) userSelect(static_cast<int>(found));
}

void ComboBox::onButtonDown(POINT pt)
{
    // Under the capture the point may lie far outside this window, so it is turned into screen
    // coordinates and compared with the list from there.
    POINT screen = pt;
    ClientToScreen(hwnd_, &screen);
    if (dropped_) {
        if (overListClient(screen)) {
            pressInList_ = true;
            trackItemAt(screen);
        } else if (overListWindow(screen)) {
            // The list's own scroll bar: tracked on its behalf, then the mouse comes back here.
            scrolling_ = true;
            user::scrollbars::Track(list_, SB_VERT, screen);
            scrolling_ = false;
            // Takes the capture back after scrolling. scrolling_ has kept the loss of it from
            // closing the list in the meantime.
            if (dropped_ && IsWindow(hwnd_)) SetCapture(hwnd_);
        } else {
            closeUp(false);
        }
        return;
    }
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        // A focus handler may have destroyed the window or moved the focus on; in either case the
        // list stays closed.
        if (!IsWindow(hwnd_) || GetFocus() != hwnd_) return;
    }
    RECT client = ClientRectOf(hwnd_);
    if (!PtInRect(&client, pt)) return;
    dropDown();
    // dropDown may have returned without opening anything, so the press counts only if the list is
    // really down.
    pressed_ = dropped_;
    invalidate();
}

void ComboBox::onMouseMove(POINT pt)
{
    if (!dropped_) return;
    POINT screen = pt;
    ClientToScreen(hwnd_, &screen);
    // Hovering selects even with no button held.
    if (overListClient(screen)) trackItemAt(screen);
}

void ComboBox::onButtonUp(POINT pt)
{
    if (!dropped_) return;
    POINT screen = pt;
    ClientToScreen(hwnd_, &screen);
    // Read before both flags are cleared. A release over the field after the opening click leaves
    // the list down, while dragging from the field to an item and letting go picks that item.
    bool wasPressed = pressed_ || pressInList_;
    pressed_ = pressInList_ = false;
    invalidate();
    if (wasPressed && overListClient(screen) && count() > 0) {
        trackItemAt(screen);
        closeUp(true);
    }
}

void ComboBox::onKey(int vk)
{
    switch (vk) {
    case VK_F4:
        if (dropped_) {
            closeUp(true);
        } else {
            dropDown();
        }
        break;
    case VK_RETURN: closeUp(true); break;
    case VK_ESCAPE: closeUp(false); break;
    // The remaining navigation keys work with the list up or down. Enter and Escape above do
    // nothing while it is closed, because closeUp returns at once.
    default: moveSelection(vk); break;
    }
}

void ComboBox::onFocus(bool focused)
{
    focused_ = focused;
    // Losing the focus counts as a cancel, and its notifications reach the parent before
    // CBN_KILLFOCUS.
    if (!focused) closeUp(false);
    if (!IsWindow(hwnd_)) return;
    invalidate();
    NotifyParent(hwnd_, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// Enter and Escape belong to the dialog while the list is closed; a dropped
// list claims just those two to close itself, so Tab still moves on.
LRESULT ComboBox::dialogCode(const MSG* msg) const
{
    const bool closingKey = msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ && closingKey ? DLGC_WANTMESSAGE : 0);
}

void ComboBox::paint()
{
    PaintSession ps(hwnd_);
    HDC hdc = ps.dc();
    if (!hdc) return;
    SelectedFont font(hdc, font_);
    bool enabled = IsWindowEnabled(hwnd_);
    RECT rc = ClientRectOf(hwnd_);
    HBRUSH brush = ControlColors(hwnd_, hdc, WM_CTLCOLORLISTBOX);
    // BF_ADJUST shrinks rc to the inside of the edge, so the field laid out from it does not paint
    // over the edge.
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);

    RECT button = buttonRect();
    UINT state = DFCS_SCROLLCOMBOBOX | (enabled ? 0 : DFCS_INACTIVE) | (pressed_ ? DFCS_PUSHED | DFCS_FLAT : 0);
    DrawFrameControl(hdc, &button, DFC_SCROLL, state);

    RECT field{rc.left, rc.top, button.left, rc.bottom};
    FillRect(hdc, &field, enabled ? brush : GetSysColorBrush(COLOR_BTNFACE));
    RECT inner = field;
    InflateRect(&inner, -1, -1);
    // Read from the device context after ControlColors, so a text colour chosen there is used
    // unless the field is disabled or highlighted.
    COLORREF textColor = GetTextColor(hdc);
    if (!enabled) {
        textColor = GetSysColor(COLOR_GRAYTEXT);
    } else if (focused_) {
        FillRect(hdc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
        textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    if (selection() >= 0) {
        const std::string text = selectedText();
        RECT textRect = inner;
        textRect.left += 2;
        SetTextColor(hdc, textColor);
        // Keeps the highlight or field colour visible behind the letters. DT_NOPREFIX below shows
        // an ampersand in an item as it is.
        int oldMode = SetBkMode(hdc, TRANSPARENT);
        DrawText(hdc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SetBkMode(hdc, oldMode);
    }
    if (focused_ && enabled) DrawFocusRect(hdc, &inner);
}

LRESULT ComboBox::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: return create(*reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_DESTROY:
        if (list_) DestroyWindow(list_);
        list_ = nullptr;
        return 0;
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_WINDOWPOSCHANGING:
        if (lp && fieldHeight_) onPositionChanging(*reinterpret_cast<WINDOWPOS*>(lp));
        return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_SETFONT: setFont(reinterpret_cast<HFONT>(wp), LOWORD(static_cast<DWORD_PTR>(lp)) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE:
        if (!wp) closeUp(false);
        invalidate();
        return 0;
    case WM_GETDLGCODE: return dialogCode(reinterpret_cast<const MSG*>(lp));
    case WM_SETFOCUS: onFocus(true); return 0;
    case WM_KILLFOCUS: onFocus(false); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onButtonDown(PointFromParam(lp)); return 0;
    case WM_MOUSEMOVE: onMouseMove(PointFromParam(lp)); return 0;
    case WM_LBUTTONUP: onButtonUp(PointFromParam(lp)); return 0;
    case WM_CAPTURECHANGED:
        if (dropped_ && !scrolling_ && reinterpret_cast<HWND>(lp) != hwnd_) closeUp(false);
        return 0;
    case WM_MOUSEWHEEL:
        if (dropped_) return SendMessage(list_, WM_MOUSEWHEEL, wp, lp);
        if (GET_WHEEL_DELTA_WPARAM(wp) != 0) moveSelection(GET_WHEEL_DELTA_WPARAM(wp) > 0 ? VK_UP : VK_DOWN);
        return 0;
    case WM_KEYDOWN: onKey(static_cast<int>(wp)); return 0;
    case WM_SYSKEYDOWN:
        if (wp == VK_DOWN || wp == VK_UP) {
            if (dropped_) {
                closeUp(true);
            } else {
                dropDown();
            }
            return 0;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
    case WM_CHAR: typeAhead(wp); return 0;
    case WM_COMMAND: return 0;  // the dropped list's own notifications

    case CB_ADDSTRING: return changeList(LB_ADDSTRING, 0, lp);
    case CB_INSERTSTRING: return changeList(LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: return changeList(LB_DELETESTRING, wp, lp);
    case CB_RESETCONTENT: changeList(LB_RESETCONTENT, 0, 0); return CB_OKAY;
    case CB_GETCOUNT: return toList(LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return toList(LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: return changeList(LB_SETCURSEL, wp, 0);  // a selection set by the program is never reported
    case CB_GETLBTEXT: return toList(LB_GETTEXT, wp, lp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(selectedText().size());
    case WM_GETTEXT: return CopyTextOut(selectedText(), wp, lp);
    case CB_GETLBTEXTLEN: return toList(LB_GETTEXTLEN, wp, 0);
    case CB_FINDSTRINGEXACT: return toList(LB_FINDSTRINGEXACT, wp, lp);
    case CB_FINDSTRING: return toList(LB_FINDSTRING, wp, lp);
    case CB_SELECTSTRING: return changeList(LB_SELECTSTRING, wp, lp);  // no match leaves the selection as it was
    case CB_SETITEMDATA: return toList(LB_SETITEMDATA, wp, lp);
    case CB_GETITEMDATA: return toList(LB_GETITEMDATA, wp, 0);
    case CB_SHOWDROPDOWN:
        if (wp) {
            dropDown();
        } else {
            closeUp(true);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_SELECTASUSER:
        if (static_cast<LRESULT>(wp) < 0 || static_cast<LRESULT>(wp) >= count()) return CB_ERR;
        userSelect(static_cast<int>(wp));
        closeUp(true);  // a dropped list closes on the item, as at a click on it
        return static_cast<LRESULT>(wp);
    case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(lp);
        if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
        info->rcButton = buttonRect();
        info->rcItem = ClientRectOf(hwnd_);
        info->rcItem.right = info->rcButton.left;
        info->stateButton = dropped_ ? STATE_SYSTEM_PRESSED : 0;
        info->hwndCombo = hwnd_;
        info->hwndItem = hwnd_;  // a drop-down list has no edit: the field is the combo box itself
        info->hwndList = list_;
        return TRUE;
    }
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lp) return CB_ERR;
        RECT rc;
        GetWindowRect(hwnd_, &rc);
        rc.bottom = rc.top + std::max(droppedTotal_, fieldHeight_);
        *reinterpret_cast<RECT*>(lp) = rc;
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<LRESULT>(wp) == -1) return fieldHeight_;
        return toList(LB_GETITEMHEIGHT, wp, 0);
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<ComboBox>(hwnd, msg, wp, lp); }

}  // namespace user::controls

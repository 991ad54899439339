/*
 * Answers questions about a window or list row afresh from the window system, keeping nothing
 * between calls. KindOf sorts a window by style and class, and the kind then steers its role, name
 * and states. Rows are described by messages to their list, and a control lying over an
 * owner-drawn row can take its name from that row. Geometry is worked out in logical pixels and
 * turned into device pixels as the last step, except in ByteAtScreenPoint, which goes the other
 * way.
 */
#include "platform/access/window_facts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/utf8.h"
#include "platform/user/control_kit.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/platform.h"
#include "platform/user/user_api.h"

namespace a11y {
namespace {

using user::controls::WindowTextOf;

// The standard control it is, also for a superclass of one (the framework's).
std::string ClassName(HWND hwnd)
{
    char name[64] = {};
    RealGetWindowClass(hwnd, name, sizeof name);
    return name;
}

std::string RegisteredClass(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool TakesFocus(HWND hwnd, Kind kind)
{
    switch (kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::Edit:
    case Kind::List:
    case Kind::ComboBox: return true;
    case Kind::Other: return (Style(hwnd) & WS_TABSTOP) != 0;  // a control of its own kind says so by its style
    default: return false;
    }
}

// The static text that names the window: the sibling just before it. A list
// right after an edit shares the edit's: the two make one control, as the
// pickers' name and size boxes do.
HWND LabelOf(HWND hwnd)
{
    // With the siblings label, edit, list in that order, the list steps over the edit and finds
    // the label, as the edit does itself. Only one edit is stepped over. A static that holds
    // something other than plain text, such as an icon, names nothing.
    HWND before = GetWindow(hwnd, GW_HWNDPREV);
    if (before && KindOf(hwnd) == Kind::List && KindOf(before) == Kind::Edit) before = GetWindow(before, GW_HWNDPREV);
    if (!before || KindOf(before) != Kind::Label) return nullptr;
    const DWORD type = Style(before) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP
        ? before
        : nullptr;
}

bool NamedByLabel(Kind kind)
{
    return kind == Kind::Edit || kind == Kind::List || kind == Kind::ComboBox || kind == Kind::Other;
}

// The window system works in logical pixels; the screen has `scale` device
// pixels to each, as the top-level window's surface says.
RECT InDevicePixels(HWND hwnd, RECT r)
{
    const display::WindowId desktop = user::DesktopWindowOf(TopLevelOf(hwnd));
    // Without a desktop window the scale is 1, and a scale below 1 is raised to it. At scale 2 the
    // rectangle 10, 20, 110, 40 becomes 20, 40, 220, 80.
    const int scale = desktop ? std::max(1, user::CurrentDisplay().surface(desktop).scale) : 1;
    return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// The row's words as its list tells them.
Words ToldWordsOf(HWND list, int row)
{
    LBROWTEXT words;
    // A list that refuses the question gives empty words. RowUnder relies on the empty name to
    // tell such a row from one that has words.
    if (SendMessage(list, LB_GETROWTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&words)) == LB_ERR)
        return {};
    return Words{WithoutMnemonic(words.name), words.description, words.valueLeft};
}

}  // namespace

bool Enabled(HWND hwnd)
{
    // A disabled ancestor disables what is inside it, so the walk goes up through the parents. It
    // stops after the first window that is not a child, since GetParent would give that one's
    // owner, which has no say here.
    for (HWND w = hwnd; w; w = (Style(w) & WS_CHILD) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w)) return false;
    return true;
}

Kind KindOf(HWND hwnd)
{
    // The child style is tested first: a window without it is a top-level window whatever its
    // class, except for the list that a combo box drops down.
    if (!(Style(hwnd) & WS_CHILD)) return RegisteredClass(hwnd) == "ComboLBox" ? Kind::ComboList : Kind::TopLevel;
    const std::string cls = ClassName(hwnd);
    if (cls == "Button") {
        switch (Style(hwnd) & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::RadioButton;
        case BS_GROUPBOX: return Kind::GroupBox;
        default: return Kind::PushButton;
        }
    }
    if (cls == "Static") return Kind::Label;
    if (cls == "Edit") return Kind::Edit;
    if (cls == "ListBox") return Kind::List;
    if (cls == "ComboBox") return Kind::ComboBox;
    if (cls == "ScrollBar") return Kind::ScrollBar;
    // A window of some other class counts as a list only if it answers exactly TRUE. It must then
    // understand the LB_ messages used below for counts, rows and rectangles.
    return SendMessage(hwnd, WM_HASROWS, 0, 0) == TRUE ? Kind::List : Kind::Other;
}

AtkRole RoleOf(HWND hwnd, Kind kind)
{
    switch (kind) {
    case Kind::TopLevel: return RegisteredClass(hwnd) == "#32770" ? ATK_ROLE_DIALOG : ATK_ROLE_FRAME;
    case Kind::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case Kind::CheckBox: return ATK_ROLE_CHECK_BOX;
    case Kind::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case Kind::GroupBox: return ATK_ROLE_PANEL;
    case Kind::Label: return ATK_ROLE_LABEL;
    case Kind::Edit: return (Style(hwnd) & ES_PASSWORD) ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_TEXT;
    case Kind::List:
    case Kind::ComboList: return ATK_ROLE_LIST;
    case Kind::ComboBox: return ATK_ROLE_COMBO_BOX;
    case Kind::ScrollBar: return ATK_ROLE_SCROLL_BAR;
    case Kind::Other: return ATK_ROLE_CANVAS;  // a control of its own class, which draws itself
    }
    return ATK_ROLE_UNKNOWN;
}

std::string WithoutMnemonic(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows it: "&Save" gives "Save" and "A && B" gives "A &
        // B". A lone mark at the end is dropped.
        if (text[i] == '&' && ++i == text.size()) break;  // "&&" leaves one "&"
        out += text[i];
    }
    return out;
}

std::string NameOf(HWND hwnd, Kind kind)
{
    // The row underneath comes first, then the label before the window, then the window's own
    // text. That last resort is only for combo boxes and controls of their own kind: an edit's
    // text is its content, so an edit without a label gets an empty name.
    if (NamedByLabel(kind)) {
        if (const int row = RowUnder(hwnd); row >= 0 && RowGivesTo(kind) == RowGives::Name)
            return RowWordsOf(GetParent(hwnd), row).name;
        if (HWND label = LabelOf(hwnd)) return WithoutMnemonic(WindowTextOf(label));
        if (kind == Kind::Other) return WithoutMnemonic(WindowTextOf(hwnd));
        return kind == Kind::ComboBox ? WindowTextOf(hwnd) : std::string();
    }
    if (kind == Kind::PushButton)
        if (const int row = RowUnder(hwnd); row >= 0)
            return RowWordsOf(GetParent(hwnd), row).name + ", " + WithoutMnemonic(WindowTextOf(hwnd));
    if (kind == Kind::Label && (Style(hwnd) & SS_NOPREFIX)) return WindowTextOf(hwnd);
    if (kind == Kind::Edit || kind == Kind::ScrollBar || kind == Kind::ComboList) return {};
    return WithoutMnemonic(WindowTextOf(hwnd));
}

// The reverse of LabelOf. It can hold for two windows with the same label, an edit and the list
// right after it.
bool NamedBy(HWND hwnd, HWND label) { return hwnd && NamedByLabel(KindOf(hwnd)) && LabelOf(hwnd) == label; }

StateMask StatesOf(HWND hwnd, Kind kind)
{
    StateMask s = 0;
    if (Enabled(hwnd)) s |= Bit(ATK_STATE_ENABLED) | Bit(ATK_STATE_SENSITIVE);
    // Showing needs the ancestors to be visible too, while visible below is the window's own style
    // bit: a control in a hidden dialog can be visible without showing.
    if (IsWindowVisible(hwnd)) s |= Bit(ATK_STATE_SHOWING);
    if (Style(hwnd) & WS_VISIBLE) s |= Bit(ATK_STATE_VISIBLE);
    if (TakesFocus(hwnd, kind)) s |= Bit(ATK_STATE_FOCUSABLE);
    if (GetFocus() == hwnd) s |= Bit(ATK_STATE_FOCUSED);
    switch (kind) {
    case Kind::TopLevel:
        if (GetActiveWindow() == hwnd) s |= Bit(ATK_STATE_ACTIVE);
        if (const auto* dialog = user::dialogs::StateOf(hwnd); dialog && dialog->modal) s |= Bit(ATK_STATE_MODAL);
        if (Style(hwnd) & WS_THICKFRAME) s |= Bit(ATK_STATE_RESIZABLE);
        if (IsIconic(hwnd)) s |= Bit(ATK_STATE_ICONIFIED);
        break;
    case Kind::PushButton:
        if ((Style(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) s |= Bit(ATK_STATE_DEFAULT);
        break;
    case Kind::CheckBox:
    case Kind::RadioButton: {
        const LRESULT check = SendMessage(hwnd, BM_GETCHECK, 0, 0);
        if (check == BST_CHECKED) s |= Bit(ATK_STATE_CHECKED);
        if (check == BST_INDETERMINATE) s |= Bit(ATK_STATE_INDETERMINATE);
        s |= Bit(ATK_STATE_CHECKABLE);
        break;
    }
    case Kind::Edit:
        s |= Bit(ATK_STATE_SINGLE_LINE) | Bit(ATK_STATE_SELECTABLE_TEXT);
        if (!(Style(hwnd) & ES_READONLY)) s |= Bit(ATK_STATE_EDITABLE);
        break;
    case Kind::ComboBox:
        s |= Bit(ATK_STATE_EXPANDABLE);
        if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0)) s |= Bit(ATK_STATE_EXPANDED);
        break;
    default: break;
    }
    return s;
}

StateMask RowStatesOf(HWND list, int row)
{
    // A row has no window, so it borrows enabled, sensitive and showing from its list.
    const StateMask listStates = StatesOf(list, KindOf(list));
    StateMask s = Bit(ATK_STATE_SELECTABLE) | Bit(ATK_STATE_FOCUSABLE) | Bit(ATK_STATE_VISIBLE);
    s |= listStates & (Bit(ATK_STATE_ENABLED) | Bit(ATK_STATE_SENSITIVE));
    if (SelectedRow(list) == row) s |= Bit(ATK_STATE_SELECTED);
    // The current row has the focus only while its list has it; otherwise a row would claim the
    // focus while another window holds it.
    if (CurrentRow(list) == row && (listStates & Bit(ATK_STATE_FOCUSED))) s |= Bit(ATK_STATE_FOCUSED);
    if (listStates & Bit(ATK_STATE_SHOWING)) {
        RECT rc{};
        RECT client{};
        GetClientRect(list, &client);
        if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc)) != LB_ERR &&
            rc.bottom > client.top && rc.top < client.bottom)
            s |= Bit(ATK_STATE_SHOWING);
    }
    return s;
}

Words RowWordsOf(HWND list, int row)
{
    Words words = ToldWordsOf(list, row);
    if (words.name.empty()) words.name = "blank";  // an empty choice is still one: a reader says so
    return words;
}

int RowUnder(HWND control)
{
    // Finds the row by the control's top edge, in the list's client coordinates. With rows 20 high
    // and no scrolling, a top edge at 45 lies in row 2, which spans 40 to 60. A control that is
    // not a child of an owner-drawn list gets -1.
    if (!(Style(control) & WS_CHILD)) return -1;
    HWND list = GetParent(control);
    if (!list || KindOf(list) != Kind::List || !(Style(list) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) return -1;
    RECT r{};
    GetWindowRect(control, &r);
    POINT top{r.left, r.top};
    ScreenToClient(list, &top);
    // the list answers the nearest row for a point past its last one: the row's rectangle decides
    const int row =
        LOWORD(static_cast<DWORD_PTR>(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(0, static_cast<WORD>(top.y)))));
    RECT rc{};
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc)) == LB_ERR ||
        top.y < rc.top || top.y >= rc.bottom)
        return -1;
    // Asks ToldWordsOf and not RowWordsOf, which would put "blank" for an empty name: a row
    // without a name must not name the control.
    return ToldWordsOf(list, row).name.empty() ? -1 : row;
}

RowGives RowGivesTo(Kind kind)
{
    return kind == Kind::PushButton || NamedByLabel(kind) ? RowGives::Name : RowGives::Nothing;
}

// LB_ERR is negative, so a failed count becomes 0.
int RowCount(HWND list) { return std::max(0, static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0))); }

ByteRange EditSelection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    // The offsets come back through the pointers because the message's return value has only 16
    // bits for each.
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return ByteRange{static_cast<long>(start), static_cast<long>(end)};
}

int SelectedRow(HWND list)
{
    const LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

int CurrentRow(HWND list)
{
    if (const int selected = SelectedRow(list); selected >= 0) return selected;
    const LRESULT caret = SendMessage(list, LB_GETCARETINDEX, 0, 0);
    // The range check turns both an error and a caret index in an empty list into -1.
    return caret >= 0 && caret < RowCount(list) ? static_cast<int>(caret) : -1;
}

TextLook LookOf(HWND edit)
{
    TextLook look;
    LOGFONT font{};
    GetObject(user::controls::FontOrDefault(reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0))), sizeof font,
              &font);
    look.family = font.lfFaceName;
    // The sign of lfHeight only tells which height is meant, so it is dropped. Adding 48, half of
    // 96, rounds to the nearest point: -13 gives 984 / 96 = 10, where plain division would give 9.
    look.points = static_cast<int>((std::abs(font.lfHeight) * 72 + 48) / 96);  // 96 pixels to the inch
    // A weight of 0 means that the font leaves it open, which is reported as normal.
    look.weight = font.lfWeight ? static_cast<int>(font.lfWeight) : FW_NORMAL;
    look.italic = font.lfItalic != 0;
    look.underline = font.lfUnderline != 0;
    // The colours are the parent's to choose, as they are when the edit paints.
    user::controls::ClientDC dc(edit);
    const bool typable = IsWindowEnabled(edit) && !(Style(edit) & ES_READONLY);
    // This has to run before the colours are read back from the device context. A disabled or
    // read-only edit asks its parent with the static control's message, as edits do on Windows.
    user::controls::ControlColors(edit, dc.dc(), typable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    look.text = IsWindowEnabled(edit) ? GetTextColor(dc.dc()) : GetSysColor(COLOR_GRAYTEXT);
    look.back = GetBkColor(dc.dc());
    return look;
}

RECT CharacterScreenExtents(HWND edit, std::size_t byte)
{
    const std::string text = WindowTextOf(edit);
    const LRESULT at = SendMessage(edit, EM_POSFROMCHAR, byte, 0);
    // An offset at or past the end of the text has no character, and gives an empty rectangle.
    if (at == -1 || byte >= text.size()) return RECT{};
    user::controls::ClientDC dc(edit);
    user::controls::SelectedFont font(dc.dc(), reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc.dc(), &metrics);
    // A character can take several bytes, so the next one starts at a boundary and not at byte +
    // 1. The width is the distance between the two positions: 40 and 48 make 8.
    const std::size_t next = text::NextCharBoundary(text, byte);
    int width = 0;
    if (const LRESULT after = next < text.size() ? SendMessage(edit, EM_POSFROMCHAR, next, 0) : -1; after != -1) {
        width = GET_X_LPARAM(after) - GET_X_LPARAM(at);
    } else {  // the last character: as wide as it is drawn
        SIZE size{};
        GetTextExtentPoint32(dc.dc(), text.c_str() + byte, static_cast<int>(next - byte), &size);
        width = size.cx;
    }
    POINT origin{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ClientToScreen(edit, &origin);
    return InDevicePixels(edit, RECT{origin.x, origin.y, origin.x + width, origin.y + metrics.tmHeight});
}

long ByteAtScreenPoint(HWND edit, POINT device)
{
    const RECT shown = ScreenExtents(edit);
    if (!PtInRect(&shown, device)) return -1;
    // Scaling a rectangle of one logical pixel yields the scale itself, by which the device point
    // is divided: at scale 2, x 301 becomes 150. The bounds test above needs the point still in
    // device pixels, as ScreenExtents gives them.
    const RECT unit = InDevicePixels(edit, RECT{0, 0, 1, 1});
    POINT at{device.x / std::max<LONG>(1, unit.right), device.y / std::max<LONG>(1, unit.bottom)};
    ScreenToClient(edit, &at);
    return LOWORD(static_cast<DWORD_PTR>(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y))));
}

// Stops at the first window without the child style, so a combo box's dropped list is its own
// top-level window.
HWND TopLevelOf(HWND hwnd)
{
    while (Style(hwnd) & WS_CHILD) hwnd = GetParent(hwnd);
    return hwnd;
}

RECT ScreenExtents(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return InDevicePixels(hwnd, r);
}

RECT RowScreenExtents(HWND list, int row) { return RowPartScreenExtents(list, row, -1); }

RECT RowPartScreenExtents(HWND list, int row, int part)
{
    RECT r{};
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return RECT{};
    // Part 0 ends where the value begins and the other part starts there: a row from 0 to 200 with
    // valueLeft 120 splits into 0 to 120 and 120 to 200. A split that is not strictly inside the
    // row leaves either part the whole rectangle. The split is compared before the offset to the
    // screen, since both are in the list's client coordinates.
    if (const int split = part >= 0 ? ToldWordsOf(list, row).valueLeft : -1; split > r.left && split < r.right)
        (part == 0 ? r.right : r.left) = split;
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return InDevicePixels(list, r);
}

}  // namespace a11y

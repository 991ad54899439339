// Dialogs from templates: the dialog class "#32770" with DefDlgProc, the
// dialog font and its base units, the controls, WM_INITDIALOG and the
// initial focus, placement and the default button.
#include "platform/user/dialog_manager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/resource_format/dialog_template.h"
#include "platform/user/system_classes.h"
#include "platform/user/user_api.h"

namespace user::dialogs {
namespace {

// Turns a parsed template into a live dialog and answers the messages its procedure leaves
// unhandled. CreateFromTemplate picks the font, derives the base units from it, sizes and creates
// the window, then adds the controls and sends WM_INITDIALOG. The DialogState in States() carries
// the font, units, default button, saved focus and disabled owner between calls, and lives until
// WM_NCDESTROY or until its window is found gone. DefDlgProc offers a message to the dialog
// procedure first and falls back to DefaultDialogMessage. Sent messages can destroy the dialog, so
// IsWindow is checked before the state is used again at several points.
constexpr const char* kDialogClass = "#32770";
// DWLP_USER is the last slot, after the message result and the dialog procedure, so the size ends
// one LONG_PTR past it.
constexpr int kDialogExtraBytes = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));  // DLGWINDOWEXTRA
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Handles are never reused, so a map from handle to state cannot mix up two dialogs.
std::map<HWND, std::unique_ptr<DialogState>>& States()
{
    static std::map<HWND, std::unique_ptr<DialogState>> states;
    return states;
}

void ForgetDialog(HWND dlg)
{
    auto it = States().find(dlg);
    if (it == States().end()) return;
    // The stock font used as a fallback is not owned and must not be deleted here.
    if (it->second->ownsFont) DeleteObject(it->second->font);
    States().erase(it);
}

// A dialog whose WM_NCDESTROY never reached DefDlgProc (a class procedure of
// its own that kept it) is forgotten once it is gone.
void ForgetVanishedDialogs()
{
    // Handles are collected first because ForgetDialog erases from the map, which would invalidate
    // the loop's iterator.
    std::vector<HWND> gone;
    for (const auto& [hwnd, state] : States())
        if (!IsWindow(hwnd)) gone.push_back(hwnd);
    for (HWND hwnd : gone) ForgetDialog(hwnd);
}

// The average character width as the original measures it: the extent of
// the alphabet over 52, rounded; the height is the font's cell height.
void MeasureBaseUnits(HFONT font, int& baseX, int& baseY)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE extent{};
    TEXTMETRIC tm{};
    GetTextExtentPoint32(screen, kAlphabet, 52, &extent);
    GetTextMetrics(screen, &tm);
    // The font must be out of the device context before its owner can delete it.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // An extent of 390 gives 390 / 26 = 15, then (15 + 1) / 2 = 8, which is 7.5 rounded up. The
    // floor of 1 keeps a failed measurement from collapsing the dialog to nothing.
    baseX = std::max<int>(1, (extent.cx / 26 + 1) / 2);
    baseY = std::max<int>(1, tm.tmHeight);
}

HFONT CreateDialogFont(const resource_format::DialogTemplate& t)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONT lf{};
    // A negative height asks for character height rather than cell height: 8 points at 96 dpi
    // gives -11.
    lf.lfHeight = -MulDiv(t.pointSize, dpi > 0 ? dpi : 96, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    // A long typeface name is cut to leave the last byte of the zeroed array as terminator.
    const std::size_t n = std::min<std::size_t>(t.typeface.size(), LF_FACESIZE - 1);
    t.typeface.copy(lf.lfFaceName, n);
    return CreateFontIndirect(&lf);
}

// Horizontal units are quarters of baseX and vertical ones eighths of baseY. Width is scaled apart
// from position, so equal widths stay equal wherever they start: with baseX 6, x 7 and cx 50
// become 11 and 75, giving a right edge of 86.
RECT DialogUnitsToPixels(const resource_format::TemplateWindow& w, const DialogState& s)
{
    const int x = MulDiv(w.x, s.baseX, 4);
    const int y = MulDiv(w.y, s.baseY, 8);
    return RECT{x, y, x + MulDiv(w.cx, s.baseX, 4), y + MulDiv(w.cy, s.baseY, 8)};
}

RECT WorkArea()
{
    RECT area{};
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0))
        SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return area;
}

// Moves a window's rectangle by as little as it takes to lie inside `area`.
void KeepInside(RECT& rc, const RECT& area)
{
    const int dx = rc.right > area.right ? area.right - rc.right : 0;
    const int dy = rc.bottom > area.bottom ? area.bottom - rc.bottom : 0;
    OffsetRect(&rc, dx, dy);
    // Left and top are corrected last so that they win when the window is too big. In an area
    // 0..800, a window at 0..1000 first moves to -200..800 and then back to 0..1000, keeping its
    // caption end in view.
    OffsetRect(&rc, rc.left < area.left ? area.left - rc.left : 0, rc.top < area.top ? area.top - rc.top : 0);
}

// A w x h rectangle in the middle of `area`.
RECT CentredIn(const RECT& area, int w, int h)
{
    const int left = area.left + (area.right - area.left - w) / 2;
    const int top = area.top + (area.bottom - area.top - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void CentreIn(HWND dlg, const RECT& area)
{
    RECT rc;
    GetWindowRect(dlg, &rc);
    const RECT centred = CentredIn(area, rc.right - rc.left, rc.bottom - rc.top);
    // Size, z-order and activation are left as they are; the real window size was used for
    // centring.
    SetWindowPos(dlg, nullptr, centred.left, centred.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window rectangle of the dialog: its template gives the client area.
RECT DialogWindowRect(const resource_format::DialogTemplate& t, const DialogState& s, HWND parent, DWORD style,
                      DWORD exStyle)
{
    RECT rc = DialogUnitsToPixels(t, s);
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);  // no menu bar: the window system has none
    // A child dialog stays in its parent's client coordinates, so none of the screen placement
    // below applies.
    if (style & WS_CHILD) return rc;
    // a top-level dialog is placed relative to its owner's client area, unless DS_ABSALIGN
    if (parent && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&rc, origin.x, origin.y);
    }
    const RECT area = WorkArea();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (t.style & DS_CENTERMOUSE) {
        POINT p;
        GetCursorPos(&p);
        // The area is a single point, so the cursor ends up in the middle: at x 300 a width of 200
        // starts at 200.
        rc = CentredIn(RECT{p.x, p.y, p.x, p.y}, w, h);
    } else if (t.style & DS_CENTER) {
        rc = CentredIn(area, w, h);
    }
    // Applies to each top-level dialog, including those placed with DS_ABSALIGN.
    KeepInside(rc, area);
    return rc;
}

std::string ItemText(const resource_format::TemplateName& title)
{
    // an ordinal title names a resource, the static control's icon: "#id"
    return title.number ? "#" + std::to_string(*title.number) : title.text;
}

// Returns false when the dialog was destroyed on the way, or when a control could not be made and
// DS_NOFAILCREATE is not set. Cleaning up is left to the caller.
bool CreateControls(HWND dlg, HINSTANCE inst, const resource_format::DialogTemplate& t, DialogState& s)
{
    for (const auto& item : t.items) {
        // An unknown class number may yield null, which counts as a control that could not be
        // made.
        const char* cls = item.windowClass.number ? resource_format::PredefinedClassName(*item.windowClass.number)
                                                  : item.windowClass.text.c_str();
        HWND ctl = nullptr;
        if (cls) {
            const RECT rc = DialogUnitsToPixels(item, s);
            const std::string text = ItemText(item.title);
            const auto id = static_cast<INT_PTR>(static_cast<int>(item.id));
            // WS_CHILD is forced and WS_POPUP removed, whatever the template says, since the
            // control must belong to the dialog.
            ctl = CreateWindowEx(item.exStyle, cls, text.c_str(), (item.style | WS_CHILD) & ~WS_POPUP, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, dlg, reinterpret_cast<HMENU>(id), inst,
                                 item.extra.empty() ? nullptr : const_cast<BYTE*>(item.extra.data()));
        }
        // Making a control runs window procedures that may destroy the dialog, and the state `s`
        // goes with it, so this comes before any use of `s`.
        if (!IsWindow(dlg)) return false;
        if (!ctl) {
            if (!(t.style & DS_NOFAILCREATE)) return false;
            continue;
        }
        // each control gets the dialog font before the next is made
        if (t.style & DS_SETFONT) SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
        // The first default push button in template order wins; 0 stands for none found yet.
        if (s.defaultId == 0 && (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            s.defaultId = static_cast<int>(item.id);
    }
    return true;
}

// Falls back to the first child when nothing is a tab stop, and is null for a dialog without
// controls.
HWND FirstTabStop(HWND dlg)
{
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    return first ? first : GetWindow(dlg, GW_CHILD);
}

void RestoreFocus(HWND dlg, DialogState& s)
{
    HWND target = IsDialogControl(dlg, s.savedFocus) ? s.savedFocus : FirstTabStop(dlg);
    // Skipped when the target already has the focus, since SetDialogFocus would select all of an
    // edit control's text again.
    if (target && GetFocus() != target) SetDialogFocus(dlg, target);
}

// Messages whose answer is the dialog procedure's result itself, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM ||
        msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

LRESULT DefaultDialogMessage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    DialogState* s = StateOf(dlg);
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(dlg, &rc);
        // Sent to the dialog itself so that its procedure can supply the brush; unanswered, it
        // comes back to the WM_CTLCOLORDLG case below.
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(dlg, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(dlg)));
        FillRect(reinterpret_cast<HDC>(wp), &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
        PressDialogButton(dlg, IDCANCEL, true);  // the close box acts as Cancel
        return 0;
    case WM_ACTIVATE:
        if (!s) break;
        if (LOWORD(wp) == WA_INACTIVE) {
            // Remembered only when the focus is on one of this dialog's controls, so an outside
            // window does not replace the saved one.
            if (IsDialogControl(dlg, GetFocus())) s->savedFocus = GetFocus();
        } else {
            RestoreFocus(dlg, *s);
        }
        return 0;
    case WM_SETFOCUS:
        if (s) RestoreFocus(dlg, *s);
        return 0;
    case WM_SHOWWINDOW:
        // A zero wParam means the dialog is being hidden, the last moment its focus can be noted.
        if (s && !wp && IsDialogControl(dlg, GetFocus())) s->savedFocus = GetFocus();
        return DefWindowProc(dlg, msg, wp, lp);
    case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case DM_GETDEFID: return s && s->defaultId ? MAKELONG(static_cast<WORD>(s->defaultId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (!s) return FALSE;
        s->defaultId = static_cast<int>(wp);
        // The button borders must follow the new id at once, not at the next focus change.
        TrackDefaultButton(dlg, GetFocus());
        return TRUE;
    case WM_NEXTDLGCTL: {
        // With a nonzero low word in lParam, wParam is the control itself; otherwise it is the
        // direction, nonzero for the previous tab stop.
        HWND target = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(dlg, GetFocus(), wp != 0);
        if (IsDialogControl(dlg, target)) SetDialogFocus(dlg, target);
        return 0;
    }
    default: break;
    }
    return DefWindowProc(dlg, msg, wp, lp);
}

}  // namespace

// Drops the state of a window that no longer exists before answering null. The pointer is owned by
// the map, so look it up again after anything that may destroy the dialog.
DialogState* StateOf(HWND dlg)
{
    auto it = States().find(dlg);
    if (it == States().end()) return nullptr;
    if (!IsWindow(dlg)) {
        ForgetDialog(dlg);
        return nullptr;
    }
    return it->second.get();
}

// Controls nested deeper than direct children count too, while the dialog itself does not.
bool IsDialogControl(HWND dlg, HWND ctl) { return ctl && ctl != dlg && IsWindow(ctl) && IsChild(dlg, ctl); }

int DefaultButtonId(HWND dlg, HWND focus)
{
    // only the dialog's own push buttons take the default over; Enter from a
    // button inside another control still goes to the default button
    if (IsDialogControl(dlg, focus) && GetParent(focus) == dlg &&
        (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return GetDlgCtrlID(focus);
    // Asked by message rather than read from the state, so the dialog procedure can give its own
    // answer.
    const LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : 0;
}

// A disabled button only beeps. A missing one still produces WM_COMMAND with a null handle, so
// closing a dialog without a Cancel button reports IDCANCEL all the same.
void PressDialogButton(HWND dlg, int id, bool post)
{
    HWND button = GetDlgItem(dlg, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    const WPARAM wp = MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED);
    // Posting lets the current message finish before the command runs.
    if (post) PostMessage(dlg, WM_COMMAND, wp, reinterpret_cast<LPARAM>(button));
    else SendMessage(dlg, WM_COMMAND, wp, reinterpret_cast<LPARAM>(button));
}

// Redraws the push buttons so that the one Enter would press looks like the default. If the stored
// default is 1 and the focus is on button 5, then 5 gets the default style and 1 loses it; once
// the focus moves to an edit control, 1 gets it back, because the stored id was not touched.
// Buttons already in the right style receive no message.
void TrackDefaultButton(HWND dlg, HWND focus)
{
    if (!StateOf(dlg)) return;
    const int defaultId = DefaultButtonId(dlg, focus);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        const bool wanted = GetDlgCtrlID(c) == defaultId;
        if (wanted && (code & DLGC_UNDEFPUSHBUTTON)) SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (!wanted && (code & DLGC_DEFPUSHBUTTON)) SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

void SetDialogFocus(HWND dlg, HWND ctl)
{
    if (!IsDialogControl(dlg, ctl)) return;
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
    SetFocus(ctl);
    // Reads the focus afresh, as focus handlers may have moved it away from `ctl`.
    TrackDefaultButton(dlg, GetFocus());
}

// `size` is written only when the resource is found; on null it keeps the caller's value.
const void* FindTemplate(HINSTANCE inst, LPCSTR name, std::size_t& size)
{
    HRSRC res = FindResource(inst, name, RT_DIALOG);
    if (!res) return nullptr;
    size = SizeofResource(inst, res);
    return LockResource(LoadResource(inst, res));
}

// Returns null for an unreadable template, a parent that is no window, or a dialog that did not
// survive its own creation. The caller sees a window that has already handled WM_INITDIALOG.
HWND CreateFromTemplate(HINSTANCE inst, const void* tmpl, std::size_t size, HWND parent, DLGPROC proc, LPARAM init,
                        bool modal)
{
    const std::optional<resource_format::DialogTemplate> t = resource_format::ReadDialogTemplate(tmpl, size);
    if (!t) return nullptr;
    if (parent && !IsWindow(parent)) return nullptr;
    auto state = std::make_unique<DialogState>();
    state->modal = modal;
    state->font = t->style & DS_SETFONT ? CreateDialogFont(*t) : nullptr;
    state->ownsFont = state->font != nullptr;
    if (!state->font) state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // Must come before the rectangle is computed, since dialog units mean nothing without the
    // font's measurements.
    MeasureBaseUnits(state->font, state->baseX, state->baseY);

    DWORD exStyle = t->exStyle;
    if (t->style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (t->style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
    const DWORD style = t->style & ~WS_VISIBLE;  // shown once WM_INITDIALOG has run
    const RECT rc = DialogWindowRect(*t, *state, parent, style, exStyle);
    const std::string cls = t->windowClass.text.empty() ? kDialogClass : t->windowClass.text;
    // Until the window exists DefDlgProc finds no state and answers as DefWindowProc.
    // A template's menu is not made: the window system has no menus.
    DialogState* s = state.get();
    HWND dlg = CreateWindowEx(exStyle, cls.c_str(), t->title.c_str(), style, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, parent, nullptr, inst, nullptr);
    if (!dlg) {
        if (s->ownsFont) DeleteObject(s->font);
        return nullptr;
    }
    ForgetVanishedDialogs();
    States()[dlg] = std::move(state);
    // Stored only after creation, so the dialog procedure does not see the messages sent from
    // inside CreateWindowEx.
    SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (modal && parent) {
        HWND owner = GetWindow(dlg, GW_OWNER);
        // An owner that was already disabled is not recorded, so ending this dialog will not
        // enable a window that something else had disabled.
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            s->disabledOwner = owner;
        }
    }
    if (t->style & DS_SETFONT) SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    if (!CreateControls(dlg, inst, *t, *s)) {
        if (IsWindow(dlg)) {
            // The owner is enabled before the window goes, so that it can take the activation
            // over.
            if (s->disabledOwner) EnableWindow(s->disabledOwner, TRUE);
            DestroyWindow(dlg);
        }
        return nullptr;
    }

    HWND first = FirstTabStop(dlg);
    const LRESULT wantsFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
    if (!IsWindow(dlg)) return nullptr;  // destroyed by its own procedure
    // A nonzero answer asks for the default focus; zero means the procedure has set the focus
    // itself.
    if (wantsFocus && first && IsWindowEnabled(first)) SetDialogFocus(dlg, first);
    // Kept so that a later activation returns to this control instead of the first tab stop.
    if (IsDialogControl(dlg, GetFocus())) s->savedFocus = GetFocus();
    // A modal dialog with no owner that sits at 0,0 goes to the middle of the work area.
    if (modal && !(style & WS_CHILD) && !parent && t->x == 0 && t->y == 0 &&
        !(t->style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)))
        CentreIn(dlg, WorkArea());
    // EndDialog may already have been called during WM_INITDIALOG, and such a dialog must stay
    // hidden.
    if ((t->style & WS_VISIBLE) && !s->ended) ShowWindow(dlg, SW_SHOWNORMAL);
    return dlg;
}

}  // namespace user::dialogs

using namespace user::dialogs;

namespace user {

void RegisterDialogClass()
{
    WNDCLASSEX wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    // DefDlgProc keeps its procedure and message result in these bytes, so the class must reserve
    // them.
    wc.cbWndExtra = kDialogExtraBytes;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClassEx(&wc);
}

}  // namespace user

LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dlg, DWLP_DLGPROC))) {
        // Cleared so that a procedure that returns TRUE without setting a result answers 0, not a
        // value left by an earlier message.
        SetWindowLongPtr(dlg, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dlg, msg, wp, lp);
        if (msg == WM_NCDESTROY) {
            // The procedure has now seen its last message, so the state can go.
            ForgetDialog(dlg);
            return handled;
        }
        // The procedure may have destroyed the dialog, and then there are no window bytes left to
        // read the result from.
        if (!IsWindow(dlg)) return handled;
        if (handled) return AnswersDirectly(msg) ? handled : GetWindowLongPtr(dlg, DWLP_MSGRESULT);
    }
    if (msg == WM_NCDESTROY) {
        ForgetDialog(dlg);
        return DefWindowProc(dlg, msg, wp, lp);
    }
    return DefaultDialogMessage(dlg, msg, wp, lp);
}

HWND CreateDialogIndirectParam(HINSTANCE inst, const void* tmpl, HWND parent, DLGPROC proc, LPARAM init)
{
    // A bare pointer carries no length, so the size is passed as unknown.
    return CreateFromTemplate(inst, tmpl, kTemplateSizeUnknown, parent, proc, init, false);
}

HWND CreateDialogParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init)
{
    std::size_t size = 0;
    const void* tmpl = FindTemplate(inst, name, size);
    return tmpl ? CreateFromTemplate(inst, tmpl, size, parent, proc, init, false) : nullptr;
}

// Uses the units of this dialog's own font: with baseX 8 and baseY 16, {4,8,40,80} becomes
// {8,16,80,160}. Fails with the rectangle unchanged for a window that is no dialog.
BOOL MapDialogRect(HWND dlg, LPRECT rc)
{
    const DialogState* s = StateOf(dlg);
    if (!s || !rc) return FALSE;
    rc->left = MulDiv(rc->left, s->baseX, 4);
    rc->right = MulDiv(rc->right, s->baseX, 4);
    rc->top = MulDiv(rc->top, s->baseY, 8);
    rc->bottom = MulDiv(rc->bottom, s->baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    int x = 0, y = 0;
    MeasureBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), x, y);
    // Width goes in the low word and height in the high word, measured from the system font, so
    // they can differ from what MapDialogRect uses.
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

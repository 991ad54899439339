/*
 * Shows a message box as a modal dialog built in memory. MessageBox turns the type bits into an
 * icon and a list of buttons, writes a dialog template without positions, and runs it with
 * MessageBoxProc. On WM_INITDIALOG the text is measured with the dialog's real font, and the
 * controls and the box are placed in pixels; the icon is no control but is painted on WM_PAINT.
 * All steps read one MessageBoxRun on MessageBox's stack, which the dialog reaches through
 * DWLP_USER.
 */
#include "platform/user/message_box.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/gdi_api.h"
#include "platform/resource_format/dialog_template.h"
#include "platform/user/user_api.h"

namespace user {

namespace {

// Pixel layout of the box (96 dpi).
inline constexpr int kMargin = 12;
inline constexpr int kIconSize = 32;
inline constexpr int kIconGap = 12;
// Longer lines wrap here, and earlier on a narrow work area.
inline constexpr int kMaxTextWidth = 420;
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 23;
inline constexpr int kButtonGap = 6;
// Between the icon and text block and the row of buttons.
inline constexpr int kButtonsAbove = 16;

// Must outlive the dialog, which holds only a pointer to it.
struct MessageBoxRun {
    std::string text;
    UINT type = MB_OK;
    MessageIcon icon = MessageIcon::None;
    std::vector<MessageButton> buttons;
};

std::vector<BYTE> BoxTemplate(const MessageBoxRun& run, const std::string& caption)
{
    resource_format::DialogTemplate dlg;
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dlg.title = caption;
    dlg.pointSize = 8;
    dlg.typeface = "MS Sans Serif";
    // Places are set in pixels at WM_INITDIALOG, once the text is measured.
    resource_format::DialogItemTemplate text;
    // SS_NOPREFIX shows an "&" in the message as it is. SS_EDITCONTROL breaks long words;
    // MeasureText uses the matching DT_ flags, and the two must agree or the text won't fit its
    // control.
    text.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
    text.id = static_cast<DWORD>(kMessageTextId);
    text.windowClass = resource_format::TemplateName::Number(resource_format::kStaticAtom);
    text.title = resource_format::TemplateName::Text(run.text);
    dlg.items.push_back(text);
    for (size_t i = 0; i < run.buttons.size(); ++i) {
        resource_format::DialogItemTemplate button;
        // The first button is the default one and starts the group, so the order of the list
        // decides what Enter does.
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
        button.id = static_cast<DWORD>(run.buttons[i].id);
        button.windowClass = resource_format::TemplateName::Number(resource_format::kButtonAtom);
        button.title = resource_format::TemplateName::Text(run.buttons[i].caption);
        dlg.items.push_back(button);
    }
    return resource_format::WriteDialogTemplate(dlg);
}

// The text wrapped to `maxWidth`; a word longer than that breaks inside.
SIZE MeasureText(HWND dlg, const std::string& text, int maxWidth)
{
    HDC dc = GetDC(dlg);
    // Without the dialog's font selected, the device context would measure with its own default
    // font and the sizes would be wrong.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dlg, WM_GETFONT, 0, 0)));
    RECT rc{0, 0, maxWidth, 0};
    // An empty text is measured as one space, so it still gets the height of a line.
    DrawText(dc, text.empty() ? " " : text.c_str(), -1, &rc,
             DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(dlg, dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// The box is never larger than the work area: the text gets what room is
// left there, and a text taller than that is cut off at the bottom.
void Layout(HWND dlg, const MessageBoxRun& run)
{
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle yields just the borders and caption: a result of -3, -22, 3, 3
    // means 6 more in width and 25 in height.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(dlg, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;

    const bool icon = run.icon != MessageIcon::None;
    // 12 + 32 + 12 = 56 with an icon, else 12. DrawMessageIcon paints in the space kept free here.
    const int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
    // With a work area 320 wide, a frame of 6 and an icon, 320 - 6 - 56 - 12 = 246 is left; at 800
    // it would be 726, so the limit of 420 holds. At least 1 keeps the width positive for
    // measuring.
    const int roomWidth = std::max(1, std::min(kMaxTextWidth, workWidth - frameWidth - textLeft - kMargin));
    const int roomHeight = std::max(0, workHeight - frameHeight - 2 * kMargin - kButtonsAbove - kButtonHeight);
    SIZE text = MeasureText(dlg, run.text, roomWidth);
    text.cy = std::min<LONG>(text.cy, roomHeight);

    const int blockHeight = std::max<int>(text.cy, icon ? kIconSize : 0);
    // Each button brings a gap and the last one is taken off: two make 2 * 81 - 6 = 156. This
    // relies on the list not being empty.
    const int buttonsWidth = static_cast<int>(run.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    // The wider of the two rows wins. A 60-pixel text beside an icon needs 128, but two buttons
    // need 156 + 24 = 180.
    const int width = std::max<int>(textLeft + text.cx + kMargin, buttonsWidth + 2 * kMargin);
    const int buttonsTop = kMargin + blockHeight + kButtonsAbove;
    const int height = buttonsTop + kButtonHeight + kMargin;

    // A short text stands level with the middle of the icon.
    const int textTop = kMargin + (blockHeight - text.cy) / 2;
    // One pixel wider than measured, so the control can't wrap more tightly than the measurement
    // did.
    MoveWindow(GetDlgItem(dlg, kMessageTextId), textLeft, textTop, text.cx + 1, text.cy, FALSE);
    int x = (width - buttonsWidth) / 2;
    for (const MessageButton& b : run.buttons) {
        MoveWindow(GetDlgItem(dlg, b.id), x, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
        x += kButtonWidth + kButtonGap;
    }

    // The client size becomes the window size by adding the frame, then it is limited to the work
    // area and centred in it.
    const int boxWidth = std::min(width + frameWidth, workWidth);
    const int boxHeight = std::min(height + frameHeight, workHeight);
    SetWindowPos(dlg, nullptr, work.left + (workWidth - boxWidth) / 2, work.top + (workHeight - boxHeight) / 2,
                 boxWidth, boxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A circle as a polygon: the drawing layer has no ellipse.
void Disc(HDC dc, int cx, int cy, int r, COLORREF fill, COLORREF edge)
{
    POINT pts[32];
    for (int i = 0; i < 32; ++i) {
        // Steps of a full turn divided by 32. For r = 15 the first point is 15 to the right of the
        // centre; Polygon joins the last point to the first.
        const double a = i * 6.283185307179586 / 32;
        pts[i] = POINT{cx + static_cast<LONG>(r * std::cos(a) + 0.5), cy + static_cast<LONG>(r * std::sin(a) + 0.5)};
    }
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, pts, 32);
    // The old objects go back first, because a pen or brush must not be deleted while it is
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Glyph(HDC dc, const RECT& box, const char* text, COLORREF color)
{
    // A negative height asks for characters 24 pixels high rather than a line cell of that height.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Serif");
    HGDIOBJ old = SelectObject(dc, font);
    // Leaves the disc or triangle visible behind the character.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT rc = box;
    DrawText(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

void DrawMessageIcon(HDC dc, MessageIcon icon)
{
    // Drawn at the margin in client pixels, the place Layout() leaves free. A radius of c - 1 = 15
    // keeps a disc within the 32-pixel square.
    const int l = kMargin, t = kMargin, c = kIconSize / 2;
    const RECT box{l, t, l + kIconSize, t + kIconSize};
    switch (icon) {
    case MessageIcon::None: return;
    case MessageIcon::Error: {
        Disc(dc, l + c, t + c, c - 1, RGB(255, 0, 0), RGB(128, 0, 0));
        // The two strokes run from 10 to 22 both ways, which centres the white cross on 16.
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, l + 10, t + 10, nullptr);
        LineTo(dc, l + 22, t + 22);
        MoveToEx(dc, l + 22, t + 10, nullptr);
        LineTo(dc, l + 10, t + 22);
        SelectObject(dc, old);
        DeleteObject(pen);
        return;
    }
    case MessageIcon::Warning: {
        const POINT tri[3] = {{l + c, t + 1}, {l + kIconSize - 1, t + kIconSize - 2}, {l, t + kIconSize - 2}};
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Polygon(dc, tri, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        // Moved down 6 pixels, since the triangle is narrow at the top and its room is lower down.
        Glyph(dc, RECT{box.left, box.top + 6, box.right, box.bottom}, "!", RGB(0, 0, 0));
        return;
    }
    case MessageIcon::Information:
        Disc(dc, l + c, t + c, c - 1, RGB(255, 255, 255), RGB(0, 0, 128));
        Glyph(dc, box, "i", RGB(0, 0, 255));
        return;
    case MessageIcon::Question:
        Disc(dc, l + c, t + c, c - 1, RGB(255, 255, 255), RGB(0, 0, 128));
        Glyph(dc, box, "?", RGB(0, 0, 255));
        return;
    }
}

bool HasButton(const MessageBoxRun& run, int id)
{
    return std::any_of(run.buttons.begin(), run.buttons.end(), [id](const MessageButton& b) { return b.id == id; });
}

INT_PTR MessageBoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Stored before it is read below, so that WM_INITDIALOG already finds it. Messages that come
    // earlier find null and get the default handling.
    if (msg == WM_INITDIALOG) SetWindowLongPtr(dlg, DWLP_USER, lp);
    const auto* run = reinterpret_cast<const MessageBoxRun*>(GetWindowLongPtr(dlg, DWLP_USER));
    if (!run) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: Layout(dlg, *run); return TRUE;  // the focus goes to the default button
    case WM_PAINT: {
        // BeginPaint and EndPaint are needed even without an icon: they validate the window, or
        // WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dlg, &ps);
        DrawMessageIcon(dc, run->icon);
        EndPaint(dlg, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        // Escape and the close box come as IDCANCEL; a box without Cancel ends
        // them as OK when OK is its only button, and ignores them otherwise.
        if (id == IDCANCEL && !HasButton(*run, IDCANCEL)) {
            if (run->buttons.size() == 1) EndDialog(dlg, run->buttons.front().id);
            return TRUE;
        }
        // Commands with other ids, such as the text control's, don't end the box.
        if (HasButton(*run, id)) EndDialog(dlg, id);
        return TRUE;
    }
    }
    return FALSE;
}

}  // namespace

MessageIcon MessageIconOf(UINT type)
{
    // The icon sits in the second hex digit: type 0x34 gives 0x30, a warning, whatever the buttons
    // are.
    switch (type & 0xF0) {
    case MB_ICONERROR: return MessageIcon::Error;
    case MB_ICONWARNING: return MessageIcon::Warning;
    case MB_ICONINFORMATION: return MessageIcon::Information;
    case MB_ICONQUESTION: return MessageIcon::Question;
    }
    return MessageIcon::None;
}

std::vector<MessageButton> MessageButtonsOf(UINT type)
{
    // The buttons sit in the lowest hex digit: 0x34 gives 4, Yes and No. Whatever isn't listed
    // gets OK alone, so the list is never empty, as Layout() needs.
    switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    }
    return {{IDOK, "OK"}};
}

}  // namespace user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    user::MessageBoxRun run;
    run.text = text ? text : "";
    run.type = type;
    run.icon = user::MessageIconOf(type);
    run.buttons = user::MessageButtonsOf(type);
    const std::vector<BYTE> tmpl = user::BoxTemplate(run, caption ? caption : "Error");
    // The call returns only after the dialog has ended, so the pointer to the local `run` and the
    // template stay valid all the while.
    const INT_PTR result = DialogBoxIndirectParam(GetPlatformModule(), tmpl.data(), owner, &user::MessageBoxProc,
                                                  reinterpret_cast<LPARAM>(&run));
    // DialogBoxIndirectParam reports failure as 0 or -1; both become 0, which is no button's id.
    return result > 0 ? static_cast<int>(result) : 0;
}

/*
 * Runs a one-line text field. handle() turns keys, characters, mouse moves and edit messages into
 * operations on an EditBuffer, which owns the text, caret, anchor and undo step, and paint() draws
 * the part of the text that starts at firstVisible_. Changes of the text end in changed(), moves
 * of the caret or selection in selectionMoved(); both scroll the caret into view and repaint.
 * Notifications and focus changes run other windows' code, which may destroy the control, so
 * IsWindow is asked again before work goes on.
 */
#include "platform/user/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/controls/edit_buffer.h"

namespace user::controls {
namespace {

using text::CharBoundaryAtOrBefore;
using text::NextCharBoundary;
using text::PrevCharBoundary;

// textRect() takes this many pixels off each side, so text, highlight and caret all start one
// pixel in.
constexpr int kMargin = 1;
constexpr char kPasswordChar = '*';

// Only so much text after the first visible character can reach the screen;
// everything measured or drawn is cut to it, so a keystroke in a megabyte of
// text costs no more than in a short one.
std::size_t VisibleBytesFor(int width) { return static_cast<std::size_t>(std::max(width, 0)) * 4 + 64; }

// Offsets here and in the buffer are bytes into UTF-8 text, and those used to cut it must fall on
// character starts. The style bits are read from the window at each use, not kept, so a change by
// EM_SETREADONLY counts at once.
class Edit {
public:
    static constexpr const char* kClassName = "Edit";
    Edit(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd)
    {
        // The creation text goes straight into the buffer, not through changed(): it sends no
        // EN_UPDATE or EN_CHANGE and leaves modified_ false.
        buffer_.setText(TextFromParam(reinterpret_cast<LPARAM>(cs.lpszName)));
    }

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    DWORD style() const { return WindowStyle(hwnd_); }
    bool readOnly() const { return (style() & ES_READONLY) != 0; }
    bool password() const { return (style() & ES_PASSWORD) != 0; }
    bool autoScroll() const { return (style() & ES_AUTOHSCROLL) != 0; }
    RECT textRect() const;
    // A window narrower than both margins gives an inverted rectangle; its width counts as 0.
    int textWidth() const { return std::max<int>(textRect().right - textRect().left, 0); }

    std::string shown(std::size_t from, std::size_t to) const;
    int extent(HDC hdc, std::size_t from, std::size_t to) const;
    int extentUpTo(HDC hdc, std::size_t from, std::size_t to, int cap) const;
    std::size_t visibleEnd() const;
    std::size_t startShowing(HDC hdc, std::size_t caret, int offset) const;
    void scrollToCaret();
    std::size_t positionAt(int x);

    void changed(const EditBuffer::Edit& edit);
    void replaceSelection(std::string_view text, EditBuffer::Cause cause = EditBuffer::Cause::Other);
    void copy();
    void cut();
    void paste();
    void clear();
    bool undo();
    void selectionMoved();
    void contextMenu(LPARAM at);

    void paint();
    void onKey(int vk);
    void onChar(WPARAM cp);
    void onButtonDown(POINT pt);
    void onMouseMove(POINT pt);
    void onDoubleClick(POINT pt);
    void onFocus(bool focused);

    HWND hwnd_;
    EditBuffer buffer_;
    // Byte offset of the character at the left edge; without ES_AUTOHSCROLL it stays 0.
    std::size_t firstVisible_ = 0;
    // Borrowed from the program through WM_SETFONT and not deleted here.
    HFONT font_ = nullptr;
    bool focused_ = false;
    // True from a button press to its release or the loss of the capture; mouse moves extend the
    // selection just while it holds.
    bool selecting_ = false;
    // What EM_GETMODIFY answers: changed() sets it, WM_SETTEXT clears it, EM_SETMODIFY does
    // either.
    bool modified_ = false;
};

RECT Edit::textRect() const
{
    RECT rc = ClientRectOf(hwnd_);
    InflateRect(&rc, -kMargin, -kMargin);
    return rc;
}

// The text as drawn: password characters stand for the characters they hide.
std::string Edit::shown(std::size_t from, std::size_t to) const
{
    const std::string& text = buffer_.text();
    // `to` may lie past the end and `from` may pass `to`; the result is then cut or empty, where
    // substr could throw.
    to = std::min(to, text.size());
    if (from >= to) return {};
    if (!password()) return text.substr(from, to - from);
    std::string stars;
    // One star for each code point, not each byte: a three-byte character adds one star.
    for (std::size_t p = from; p < to; p = NextCharBoundary(text, p)) stars += kPasswordChar;
    return stars;
}

int Edit::extent(HDC hdc, std::size_t from, std::size_t to) const
{
    std::string s = shown(from, to);
    if (s.empty()) return 0;
    SIZE size;
    GetTextExtentPoint32(hdc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// The extent, or something above `cap` once the span is too long to fit anyway.
int Edit::extentUpTo(HDC hdc, std::size_t from, std::size_t to, int cap) const
{
    // A cap of 100 pixels allows 464 bytes, so a longer span is answered with 101 and never
    // measured. Scrolling just compares the result with the cap, and in paint() it puts the caret
    // beyond the clip.
    if (to > from && to - from > VisibleBytesFor(cap)) return cap + 1;
    return extent(hdc, from, to);
}

std::size_t Edit::visibleEnd() const
{
    const std::string& text = buffer_.text();
    std::size_t end = std::min(text.size(), firstVisible_ + VisibleBytesFor(textWidth()));
    // The byte allowance may end inside a character, and half a character must not reach the
    // drawing calls.
    return CharBoundaryAtOrBefore(text, end);
}

// The first visible character that leaves the caret `offset` pixels from the left.
std::size_t Edit::startShowing(HDC hdc, std::size_t caret, int offset) const
{
    const std::string& text = buffer_.text();
    // Walks left from the caret while the span up to it still fits `offset`. With 8-pixel
    // characters and an offset of 60, seven characters (56) fit and an eighth (64) does not, so
    // the view starts seven characters before the caret. Near the start of the text it ends at 0
    // with less than `offset` on the left.
    std::size_t start = caret;
    while (start > 0) {
        std::size_t before = PrevCharBoundary(text, start);
        if (extentUpTo(hdc, before, caret, offset) > offset) break;
        start = before;
    }
    return start;
}

void Edit::scrollToCaret()
{
    std::size_t caret = buffer_.caret();
    std::size_t old = firstVisible_;
    if (!autoScroll()) {
        firstVisible_ = 0;
    } else {
        ClientDC dc(hwnd_);
        SelectedFont font(dc.dc(), font_);
        int width = textWidth();
        const std::size_t size = buffer_.text().size();
        // A caret hidden at the left comes back a quarter of the width in, one past the right edge
        // three quarters in, so the next few keystrokes need no new scroll. In a field 80 pixels
        // wide these are 20 and 60.
        if (caret < firstVisible_) {
            firstVisible_ = startShowing(dc.dc(), caret, width / 4);
        } else if (extentUpTo(dc.dc(), firstVisible_, caret, width) > width) {
            firstVisible_ = startShowing(dc.dc(), caret, width * 3 / 4);
        }
        // Text hidden at the left comes back once the end leaves more room than
        // typing at the end does (an undo, a paste or a replacement shortened it).
        if (firstVisible_ > 0 && extentUpTo(dc.dc(), firstVisible_, size, width) < width * 3 / 4)
            firstVisible_ = std::min(firstVisible_, startShowing(dc.dc(), size, width * 3 / 4));
        // Drawing and measuring start at this offset, so it must stay within the text after a
        // change has shortened it.
        firstVisible_ = std::min(firstVisible_, size);
    }
    if (firstVisible_ != old) InvalidateRect(hwnd_, nullptr, FALSE);
}

// The character boundary nearest to client x, among the visible ones.
std::size_t Edit::positionAt(int x)
{
    const std::string& text = buffer_.text();
    // A drag past the left edge aims one character before the first visible one; the scroll that
    // follows reveals it, so each further mouse move goes on leftwards.
    if (x < textRect().left && firstVisible_ > 0) return PrevCharBoundary(text, firstVisible_);
    std::vector<std::size_t> stops;
    std::size_t end = visibleEnd();
    for (std::size_t p = firstVisible_; p < end; p = NextCharBoundary(text, p)) stops.push_back(p);
    // The end is a stop too: the caret can go after the last character, and `stops` is never
    // empty, so hi below cannot wrap.
    stops.push_back(end);
    ClientDC dc(hwnd_);
    SelectedFont font(dc.dc(), font_);
    int target = x - textRect().left;
    // Binary search for the first stop at or past the target, then take the nearer neighbour.
    std::size_t lo = 0;
    std::size_t hi = stops.size() - 1;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        // Widths measured from the first visible character grow from stop to stop, which this
        // search depends on; it measures a few spans instead of one for each character.
        if (extent(dc.dc(), firstVisible_, stops[mid]) < target) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo > 0) {
        int after = extent(dc.dc(), firstVisible_, stops[lo]);
        int before = extent(dc.dc(), firstVisible_, stops[lo - 1]);
        // With stops at 8 and 16 pixels, a target of 11 is 3 from the left one and 5 from the
        // right one and goes left; 12 is a tie and stays right.
        if (target - before < after - target) --lo;
    }
    return stops[lo];
}

// After every change of the text, whoever made it: EN_UPDATE before it is
// shown, EN_CHANGE after.
void Edit::changed(const EditBuffer::Edit& edit)
{
    // Sent even when nothing went in, as when the field was already full.
    if (edit.truncated) NotifyParent(hwnd_, EN_MAXTEXT);
    if (!edit.changed || !IsWindow(hwnd_)) return;
    modified_ = true;
    NotifyObserver(WindowChange::TextChanged, hwnd_);
    NotifyObserver(WindowChange::SelectionChanged, hwnd_);
    // The scroll position is settled before the parent is told, since its code may query or change
    // the text from within EN_UPDATE or EN_CHANGE.
    scrollToCaret();
    NotifyParent(hwnd_, EN_UPDATE);
    if (!IsWindow(hwnd_)) return;
    InvalidateRect(hwnd_, nullptr, FALSE);
    NotifyParent(hwnd_, EN_CHANGE);
}

void Edit::replaceSelection(std::string_view text, EditBuffer::Cause cause)
{
    // A single line takes a pasted text up to its first line break.
    text = text.substr(0, std::min(text.find('\r'), text.find('\n')));
    std::string typed(text);
    if (!autoScroll()) {
        // Without scrolling the text may only grow while it fits the field.
        std::string after = buffer_.text();
        // Builds the text as it would become, to measure it whole before the buffer is touched.
        after.replace(buffer_.selectionStart(), buffer_.selectionEnd() - buffer_.selectionStart(), typed);
        ClientDC dc(hwnd_);
        SelectedFont font(dc.dc(), font_);
        SIZE size;
        std::string drawn = password() ? std::string(after.size(), kPasswordChar) : after;
        GetTextExtentPoint32(dc.dc(), drawn.c_str(), static_cast<int>(drawn.size()), &size);
        // Too wide is refused just when the text would also get longer, so a shorter replacement
        // works even in a field that already overflows, say after a larger font. The whole
        // insertion is refused here, where the byte limit would cut it.
        if (size.cx > textWidth() && after.size() > buffer_.text().size()) {
            NotifyParent(hwnd_, EN_MAXTEXT);
            return;
        }
    }
    changed(buffer_.replaceSelection(typed, cause));
}

void Edit::copy()
{
    // A password never reaches the clipboard, and without a selection the clipboard keeps what it
    // holds.
    if (!buffer_.hasSelection() || password()) return;
    std::string text = buffer_.selectedText();
    if (!OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    // The clipboard needs movable memory, and CF_TEXT ends at a null byte, hence the extra one.
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (auto* p = static_cast<char*>(GlobalLock(mem))) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(mem);
            // Once this succeeds the system owns the block and it must not be freed; after a
            // failure it is still ours.
            if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
        } else {
            GlobalFree(mem);
        }
    }
    CloseClipboard();
}

void Edit::cut()
{
    // The password test is needed here too: copy() would quietly refuse, and the text would then
    // be deleted without a copy.
    if (readOnly() || password()) return;
    copy();
    if (buffer_.hasSelection()) changed(buffer_.replaceSelection({}));
}

void Edit::paste()
{
    if (readOnly() || !OpenClipboard(hwnd_)) return;
    std::string text;
    if (HGLOBAL mem = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(mem))) {
            // The block stays the clipboard's: its text is copied up to the null byte while
            // locked, and it is not freed.
            text = p;
            GlobalUnlock(mem);
        }
    }
    // Closed before the text goes in, because replaceSelection() notifies the parent, whose code
    // may want the clipboard itself.
    CloseClipboard();
    replaceSelection(text);
}

void Edit::clear()
{
    // With no selection the buffer reports no change, and changed() then sends nothing.
    if (!readOnly()) changed(buffer_.replaceSelection({}));
}

bool Edit::undo()
{
    if (readOnly() || !buffer_.canUndo()) return false;
    changed(buffer_.undo());
    return true;
}

// The platform's menu of an edit. Its items' ids are the messages they send;
// Select All's is EM_SETSEL.
void Edit::contextMenu(LPARAM at)
{
    if (GetFocus() != hwnd_) {
        // Taking the focus may lead other code to destroy this window or move the focus on; no
        // menu opens then.
        SetFocus(hwnd_);
        if (!IsWindow(hwnd_) || GetFocus() != hwnd_) return;
    }
    POINT pt{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (pt.x == -1 && pt.y == -1) {  // asked from the keyboard: the menu opens over the middle of the field
        RECT rc = ClientRectOf(hwnd_);
        pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(hwnd_, &pt);
    }
    const bool selection = buffer_.hasSelection();
    const bool writable = !readOnly();
    // An empty field counts as wholly selected (0 to 0 of 0), which greys Select All.
    const bool everything = buffer_.selectionStart() == 0 && buffer_.selectionEnd() == buffer_.text().size();
    HMENU menu = CreatePopupMenu();
    const auto add = [&](UINT id, LPCSTR text, bool enabled) {
        AppendMenu(menu, enabled ? MF_STRING : MF_STRING | MF_GRAYED, id, text);
    };
    add(WM_UNDO, "&Undo", writable && buffer_.canUndo());
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(WM_CUT, "Cu&t", selection && writable && !password());
    add(WM_COPY, "&Copy", selection && !password());
    add(WM_PASTE, "&Paste", writable && IsClipboardFormatAvailable(CF_TEXT));
    add(WM_CLEAR, "&Delete", selection && writable);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(EM_SETSEL, "Select &All", !everything);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed. The menu
    // runs its own message loop, so the window may be gone when it returns.
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    if (!command || !IsWindow(hwnd_)) return;
    // The choice comes back through handle() like a message from outside, so cut(), paste() and
    // the rest test the style again. Start 0 with end -1 selects the whole text.
    SendMessage(hwnd_, command, 0, command == EM_SETSEL ? -1 : 0);
}

void Edit::selectionMoved()
{
    NotifyObserver(WindowChange::SelectionChanged, hwnd_);
    scrollToCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Edit::paint()
{
    PaintSession ps(hwnd_);
    HDC hdc = ps.dc();
    if (!hdc) return;
    SelectedFont font(hdc, font_);
    bool enabled = IsWindowEnabled(hwnd_);
    // A field that cannot be typed in asks for the colours of a static text.
    HBRUSH brush = ControlColors(hwnd_, hdc, (readOnly() || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT client = ClientRectOf(hwnd_);
    // WM_ERASEBKGND just answers 1, so the whole background has to be filled here.
    FillRect(hdc, &client, brush);

    RECT area = textRect();
    // The clip, background mode and colours set below are undone together by RestoreDC.
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    SetBkMode(hdc, TRANSPARENT);
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::size_t first = firstVisible_;
    std::size_t end = visibleEnd();
    bool showSelection = focused_ || (style() & ES_NOHIDESEL);
    // Cut to the visible range: with bytes 10 to 40 visible, a selection of 5 to 20 is drawn as 10
    // to 20. One wholly off screen collapses to a point and counts as none.
    std::size_t selStart = std::clamp(buffer_.selectionStart(), first, end);
    std::size_t selEnd = std::clamp(buffer_.selectionEnd(), first, end);
    // Both ends at `end` make `before` the whole visible text, drawn in one piece.
    if (!showSelection || selStart == selEnd) selStart = selEnd = end;

    std::string before = shown(first, selStart);
    TextOut(hdc, area.left, area.top, before.c_str(), static_cast<int>(before.size()));
    if (selStart < selEnd) {
        int x0 = area.left + extent(hdc, first, selStart);
        int x1 = area.left + extent(hdc, first, selEnd);
        RECT highlight{x0, area.top, x1, area.top + FontHeight(font_)};
        FillRect(hdc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
        COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        std::string selected = shown(selStart, selEnd);
        TextOut(hdc, x0, area.top, selected.c_str(), static_cast<int>(selected.size()));
        SetTextColor(hdc, old);
        std::string after = shown(selEnd, end);
        TextOut(hdc, x1, area.top, after.c_str(), static_cast<int>(after.size()));
    }
    if (focused_) {
        // Without ES_AUTOHSCROLL the caret may be far past the right edge; the capped extent then
        // lands outside the clip and nothing shows.
        int x = area.left + extentUpTo(hdc, first, buffer_.caret(), area.right - area.left + 1);
        RECT caret{x, area.top, x + 1, area.top + FontHeight(font_)};
        FillRect(hdc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
        SetCaretPos(x, area.top);
    }
    RestoreDC(hdc, saved);
}

// Editing keys are taken here, characters and Backspace in WM_CHAR. Input
// types no control characters (TranslateMessage makes Backspace's), so
// nothing is done twice.
void Edit::onKey(int vk)
{
    bool shift = KeyIsDown(VK_SHIFT);
    // Ctrl with Alt (AltGr among them) is no shortcut: its key types a character.
    bool ctrl = KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU);
    using Move = EditBuffer::Move;
    // Cases that break end in selectionMoved() below. Those that return leave any report to
    // changed(), which already tells the observer of the selection; doing both would tell it
    // twice.
    switch (vk) {
    case VK_LEFT: buffer_.move(ctrl ? Move::WordBack : Move::CharBack, shift); break;
    case VK_RIGHT: buffer_.move(ctrl ? Move::WordForward : Move::CharForward, shift); break;
    case VK_HOME: buffer_.move(Move::Start, shift); break;
    case VK_END: buffer_.move(Move::End, shift); break;
    case VK_DELETE:
        if (shift) {
            cut();
        } else if (!readOnly()) {
            changed(buffer_.deleteForward());
        }
        return;
    case VK_INSERT:
        if (ctrl) copy();
        if (shift) paste();
        return;
    case 'A':
        if (ctrl) buffer_.select(0, buffer_.text().size());
        break;
    case 'C':
        if (ctrl) copy();
        return;
    case 'X':
        if (ctrl) cut();
        return;
    case 'V':
        if (ctrl) paste();
        return;
    case 'Z':
        if (ctrl) undo();
        return;
    default: return;
    }
    selectionMoved();
}

void Edit::onChar(WPARAM cp)
{
    if (cp == 0x08) {  // Backspace comes as its character, as on the original
        if (!readOnly()) changed(buffer_.deleteBack());
        return;
    }
    if (cp < 0x20 || cp == 0x7F || readOnly()) return;
    // ES_NUMBER holds for typed characters; pasted or replaced text is not tested.
    if ((style() & ES_NUMBER) && (cp < '0' || cp > '9')) {
        MessageBeep(0);
        return;
    }
    // The top of the Unicode range; larger values have no UTF-8 form.
    if (cp > 0x10FFFF) return;
    std::string typed = text::EncodeUtf8(static_cast<char32_t>(cp));
    // Cause::Typing lets this character join the undo step of those typed just before it.
    if (!typed.empty()) replaceSelection(typed, EditBuffer::Cause::Typing);
}

void Edit::onButtonDown(POINT pt)
{
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        if (!IsWindow(hwnd_)) return;
    }
    // Measured after the focus change, whose notifications may have altered or scrolled the text.
    std::size_t at = positionAt(pt.x);
    // Shift keeps the old anchor and stretches the selection to the click; a plain click puts both
    // ends there.
    buffer_.select(KeyIsDown(VK_SHIFT) ? buffer_.anchor() : at, at);
    selecting_ = true;
    // With the capture a drag goes on outside the window, and its release still arrives here.
    SetCapture(hwnd_);
    selectionMoved();
}

void Edit::onMouseMove(POINT pt)
{
    if (!selecting_) return;
    std::size_t at = positionAt(pt.x);
    // Moves that stay nearest the same boundary cost neither a notification nor a repaint.
    if (at == buffer_.caret()) return;
    buffer_.select(buffer_.anchor(), at);
    selectionMoved();
}

void Edit::onDoubleClick(POINT pt)
{
    // selecting_ is not set, so moving the mouse after a double-click leaves the word selected.
    auto [start, end] = buffer_.wordAt(positionAt(pt.x));
    buffer_.select(start, end);
    selectionMoved();
}

void Edit::onFocus(bool focused)
{
    // paint() goes by this flag. The system's caret is shared by the windows of a message queue,
    // so it is made on gaining the focus and given up on losing it.
    focused_ = focused;
    // The system's caret, never shown: an input method follows it.
    if (focused) CreateCaret(hwnd_, nullptr, 1, FontHeight(font_));
    else DestroyCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
    NotifyParent(hwnd_, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT Edit::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    // A new width may push the caret out of view or leave room for text hidden at the left.
    case WM_SIZE: scrollToCaret(); return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        scrollToCaret();
        if (LOWORD(static_cast<DWORD_PTR>(lp))) InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    // In a dialog these keep arrows and characters for the field, and DLGC_HASSETSEL has the
    // dialog select its text when Tab reaches it.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS: onFocus(true); return 0;
    case WM_KILLFOCUS: onFocus(false); return 0;
    case WM_LBUTTONDOWN: onButtonDown(PointFromParam(lp)); return 0;
    case WM_LBUTTONDBLCLK: onDoubleClick(PointFromParam(lp)); return 0;
    case WM_MOUSEMOVE: onMouseMove(PointFromParam(lp)); return 0;
    case WM_LBUTTONUP:
        if (selecting_) {
            selecting_ = false;
            if (GetCapture() == hwnd_) ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // When another window takes the capture the release will not come here, so the drag ends
        // now.
        if (reinterpret_cast<HWND>(lp) != hwnd_) selecting_ = false;
        return 0;
    case WM_KEYDOWN: onKey(static_cast<int>(wp)); return 0;
    case WM_CHAR: onChar(wp); return 0;

    case WM_SETTEXT: {
        buffer_.setText(TextFromParam(lp));
        firstVisible_ = 0;
        // A result made by hand sends the new text down the path of an edit, so parent and
        // observer are told even if it equals the old one.
        EditBuffer::Edit edit;
        edit.changed = true;
        changed(edit);
        // Must follow changed(), which has just set the flag: text set by the program does not
        // count as modified.
        modified_ = false;
        return TRUE;
    }
    case WM_GETTEXT: return CopyTextOut(buffer_.text(), wp, lp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(buffer_.text().size());
    case WM_CUT: cut(); return 0;
    case WM_COPY: copy(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_CLEAR: clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: return undo() ? TRUE : FALSE;
    case EM_CANUNDO: return buffer_.canUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: buffer_.forgetUndo(); return 0;
    case WM_CONTEXTMENU: contextMenu(lp); return 0;

    case EM_GETSEL: {
        auto start = static_cast<DWORD>(std::min<std::size_t>(buffer_.selectionStart(), 0xFFFFFFFF));
        auto end = static_cast<DWORD>(std::min<std::size_t>(buffer_.selectionEnd(), 0xFFFFFFFF));
        if (wp) *reinterpret_cast<DWORD*>(wp) = start;
        if (lp) *reinterpret_cast<DWORD*>(lp) = end;
        // Start in the low word, end in the high one: 3 to 7 gives 0x00070003.
        return MAKELONG(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                        static_cast<WORD>(std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL: {
        auto start = static_cast<int>(static_cast<LRESULT>(wp));
        auto end = static_cast<int>(lp);
        std::size_t size = buffer_.text().size();
        if (start < 0) {
            buffer_.select(buffer_.caret(), buffer_.caret());  // -1: no selection, the caret stays
        } else {
            // The start becomes the anchor and the end the caret, in the order given; select()
            // pulls in offsets past the text.
            buffer_.select(static_cast<std::size_t>(start), end < 0 ? size : static_cast<std::size_t>(end));
        }
        selectionMoved();
        return 0;
    }
    case EM_REPLACESEL:
        // ES_READONLY does not stop this message, but the length limit and the cut at a line break
        // apply.
        replaceSelection(TextFromParam(lp));
        if (!wp) buffer_.forgetUndo();  // a replacement that cannot be undone
        return 0;
    case EM_LIMITTEXT: buffer_.setLimit(wp); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(buffer_.limit());
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wp != 0; return 0;
    case EM_SETREADONLY: {
        DWORD s = style();
        // The window's style is the one place this flag is kept; the repaint is needed because
        // paint() chooses its colours by it.
        SetWindowLong(hwnd_, GWL_STYLE, static_cast<LONG>(wp ? (s | ES_READONLY) : (s & ~ES_READONLY)));
        InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
    }
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<Edit>(hwnd, msg, wp, lp); }

}  // namespace user::controls

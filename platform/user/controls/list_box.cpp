// The list box, in sections:
//   state         its limits, the class and what each row keeps
//   owner         what it asks its parent: WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM
//   rows          creation, whole-row height, insertion and removal
//   geometry      where a row lies, the row at a point, the rows that fit
//   scrolling     the top row, scrolling a row into view, the scroll bar
//   selection     the program's and the user's selection, finding by text
//   painting      invalidation, the background, the rows and the focus mark
//   input         mouse, keys, typed characters, scroll bar and wheel, focus
//   messages      the window procedure: every message it answers
#include "platform/user/controls/list_box.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/text/ascii_case.h"
#include "platform/user/controls/control_common.h"

namespace user::controls {
namespace {

// ---- state ----------------------------------------------------------------------

constexpr int kMaxItemHeight = 255;
constexpr int kTextIndent = 2;
constexpr int kWheelLines = 3;

// Brings an owner's answer into range: 0 becomes 1 and 300 becomes 255, so a row always takes up
// some room.
int ClampItemHeight(UINT h) { return static_cast<int>(std::clamp<UINT>(h, 1, kMaxItemHeight)); }

using text::CompareNoCase;  // the sorted styles' order: ASCII letters fold, other bytes by value

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length test comes first, so a prefix longer than the text is no match; an empty prefix
    // matches any text.
    return text.size() >= prefix.size() && text::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Keeps the rows and the view on them. selected_ is a row or -1, and top_ is the first row shown;
// whatever adds or removes rows must keep both in step with items_, since drawing and geometry
// index by them. Messages to the parent may call back into the list, so an index or a reference to
// a row may be stale once one returns.
class ListBox {
public:
    static constexpr const char* kClassName = "ListBox";
    // The styles are taken once, at creation. A plain list holds strings; an owner-drawn one does
    // so with LBS_HASSTRINGS, and otherwise a row is just the caller's value. The initialisers
    // read earlier members, so the order in which the fields are declared matters.
    ListBox(HWND hwnd, const CREATESTRUCT& cs)
            : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)),
              ownerDraw_((style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0),
              variable_((style_ & LBS_OWNERDRAWVARIABLE) != 0), hasStrings_(!ownerDraw_ || (style_ & LBS_HASSTRINGS)),
              wantsScrollBar_((style_ & WS_VSCROLL) != 0)
    {
    }

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    struct Item {
        std::string text;
        // The program's value for the row: LB_SETITEMDATA sets it, and in a list without strings
        // it starts as the LPARAM given at insertion.
        ULONG_PTR data = 0;
        // Counts for LBS_OWNERDRAWVARIABLE; other lists use itemHeight_ for all rows.
        int height = 0;
    };

    int count() const { return static_cast<int>(items_.size()); }
    // Compared as a signed number, so a WPARAM of -1 is refused instead of being taken for a huge
    // index.
    bool valid(WPARAM index) const { return static_cast<LRESULT>(index) >= 0 && static_cast<LRESULT>(index) < count(); }
    bool notifies() const { return (style_ & LBS_NOTIFY) != 0; }
    // Rows without strings have nothing to sort by, so LBS_SORT is ignored for them.
    bool sorted() const { return (style_ & LBS_SORT) && hasStrings_; }
    int heightOf(int i) const { return variable_ ? items_[static_cast<std::size_t>(i)].height : itemHeight_; }
    int clientHeight() const { return ClientRectOf(hwnd_).bottom; }
    // With nothing selected this is row 0, even in an empty list, so code that indexes items_ by
    // it must check for rows first.
    int caret() const { return selected_ >= 0 ? selected_ : 0; }

    UINT askHeight(int index, ULONG_PTR data);
    void sendDrawItem(HDC hdc, int index, UINT action, UINT state, const RECT& rc, ULONG_PTR data);
    void sendDeleteItem(int index, ULONG_PTR data);
    void create();
    void fitWholeRows();
    void destroyItems();
    LRESULT insert(int index, LPARAM lp);
    LRESULT remove(WPARAM index);
    void measure(int index, LPARAM data);
    RECT rowRect(int index) const;
    int rowAt(int y) const;
    LRESULT itemFromPoint(POINT pt) const;
    int maxTop() const;
    int fullyVisibleRows() const;
    void setTop(int top);
    void ensureVisible(int index);
    void select(int index);
    void userSelect(int index);
    LRESULT find(WPARAM start, LPARAM lp, bool exact) const;
    void updateScrollBar();
    void invalidateRow(int index);
    void invalidateAll();

    void paint();
    void drawRow(HDC hdc, int index, const RECT& rc, HBRUSH brush);
    void sendFocusRequest(HDC hdc);
    void eraseBackground(HDC hdc);

    void onButtonDown(POINT pt, bool doubleClick);
    void onMouseMove(POINT pt);
    void onButtonUp();
    void onKey(int vk);
    void onChar(WPARAM cp);
    bool ownerTook(UINT msg, WPARAM key);
    void onScroll(int code);
    void onWheel(int delta);
    void onFocus(bool focused);

    HWND hwnd_;
    DWORD style_;
    bool ownerDraw_;
    bool variable_;
    bool hasStrings_;
    bool wantsScrollBar_;
    std::vector<Item> items_;
    // The height of each row in a fixed-height list; in a variable one, the height offered to the
    // owner as a start.
    int itemHeight_ = 16;
    int selected_ = -1;
    int top_ = 0;
    HFONT font_ = nullptr;
    bool focused_ = false;
    // True while a press is being dragged over the rows.
    bool tracking_ = false;
    // False after WM_SETREDRAW turns drawing off: invalidating and scrolling are then skipped, and
    // turning it on again repaints everything.
    bool redraw_ = true;
    // Set while fitWholeRows() resizes the window, whose WM_SIZE would otherwise start it again.
    bool fitting_ = false;
    // Wheel movement that does not yet make a whole notch, with its sign.
    int wheelRemainder_ = 0;
};

// ---- owner ----------------------------------------------------------------------

UINT ListBox::askHeight(int index, ULONG_PTR data)
{
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    mis.itemID = static_cast<UINT>(index);
    mis.itemWidth = static_cast<UINT>(ClientRectOf(hwnd_).right);
    // Filled in beforehand, so an owner that does not answer leaves the current height.
    mis.itemHeight = static_cast<UINT>(itemHeight_);
    mis.itemData = data;
    SendMessage(GetParent(hwnd_), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight;
}

void ListBox::sendDrawItem(HDC hdc, int index, UINT action, UINT state, const RECT& rc, ULONG_PTR data)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = hwnd_;
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = data;
    // The owner may select fonts and set colours or a clip; restoring the state keeps them from
    // the next row.
    int saved = SaveDC(hdc);
    SendMessage(GetParent(hwnd_), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
}

void ListBox::sendDeleteItem(int index, ULONG_PTR data)
{
    DELETEITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = hwnd_;
    // Handed in by the caller, because the row has already left items_ by now.
    dis.itemData = data;
    SendMessage(GetParent(hwnd_), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// ---- rows -----------------------------------------------------------------------

void ListBox::create()
{
    itemHeight_ = FontHeight(font_);
    // A fixed-height owner-drawn list asks its owner once, at creation.
    if (ownerDraw_ && !variable_) itemHeight_ = ClampItemHeight(askHeight(0, 0));
    fitWholeRows();
    updateScrollBar();
}

// Without LBS_NOINTEGRALHEIGHT a list of rows of one height shows whole rows
// only: its window is made shorter until they fit.
void ListBox::fitWholeRows()
{
    if ((style_ & LBS_NOINTEGRALHEIGHT) || variable_ || fitting_ || itemHeight_ <= 0) return;
    // A client height of 100 with rows of 16 leaves 4 over; a window 4 pixels shorter shows 96,
    // six whole rows.
    int extra = clientHeight() % itemHeight_;
    // A client area lower than one row is left alone, since taking off the remainder would bring
    // it to nothing.
    if (extra == 0 || clientHeight() < itemHeight_) return;
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    fitting_ = true;
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitting_ = false;
}

void ListBox::measure(int index, LPARAM data)
{
    // Set before the owner is asked, so the row has a usable height if the owner's code draws or
    // queries the list meanwhile.
    items_[static_cast<std::size_t>(index)].height = itemHeight_;
    if (!variable_) return;
    UINT height = askHeight(index, static_cast<ULONG_PTR>(data));
    // The owner may have removed rows while it answered, so the index is tested again.
    if (index < count()) items_[static_cast<std::size_t>(index)].height = ClampItemHeight(height);
}

void ListBox::destroyItems()
{
    std::vector<Item> gone;
    // The list is emptied first, so code run by WM_DELETEITEM finds no rows and cannot reach one
    // that is going.
    gone.swap(items_);
    selected_ = -1;
    top_ = 0;
    if (!ownerDraw_) return;
    // The owner hears of the rows in order, by their old indexes, until the window is destroyed or
    // the rows run out.
    for (std::size_t i = 0; i < gone.size() && IsWindow(hwnd_); ++i) sendDeleteItem(static_cast<int>(i), gone[i].data);
}

LRESULT ListBox::insert(int index, LPARAM lp)
{
    Item item;
    if (hasStrings_) {
        item.text = TextFromParam(lp);
    } else {
        item.data = static_cast<ULONG_PTR>(lp);
    }
    // LB_ADDSTRING passes -1 and gets the sorted place, or the end; LB_INSERTSTRING passes a real
    // index and so goes round the sorting.
    if (index < 0) {
        index = count();
        if (sorted()) {
            // A new row goes after those that compare equal: "AB" added to a list with "ab" stands
            // behind it. The search relies on the rows being in order.
            auto at = std::upper_bound(items_.begin(), items_.end(), item,
                                       [](const Item& a, const Item& b) { return CompareNoCase(a.text, b.text) < 0; });
            index = static_cast<int>(at - items_.begin());
        }
    }
    try {
        items_.insert(items_.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        // The row was not added, and nothing else has been touched yet; the parent hears of it
        // beside the returned error.
        if (notifies()) NotifyParent(hwnd_, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // Keeps the same row selected: with row 2 selected, an insertion at 1 makes it 3. No
    // selection, -1, is below any index and stays.
    if (selected_ >= index) ++selected_;
    measure(index, lp);
    updateScrollBar();
    invalidateAll();
    NotifyObserver(WindowChange::TextChanged, hwnd_);
    return index;
}

LRESULT ListBox::remove(WPARAM wp)
{
    if (!valid(wp)) return LB_ERR;
    int index = static_cast<int>(wp);
    // Moved out before the erase, because the owner is sent its value afterwards.
    Item gone = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    if (selected_ == index) {
        // Removing the selected row leaves no selection, and no LBN_SELCHANGE is sent.
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    if (ownerDraw_) sendDeleteItem(index, gone.data);
    // A shorter list may leave the top row too far down. updateScrollBar() clamps it too, but
    // returns at once in a list without a scroll bar.
    top_ = std::min(top_, maxTop());
    updateScrollBar();
    invalidateAll();
    NotifyObserver(WindowChange::TextChanged, hwnd_);
    return count();
}

// ---- geometry -------------------------------------------------------------------

RECT ListBox::rowRect(int index) const
{
    int y = 0;
    if (!variable_) {
        y = (index - top_) * itemHeight_;
    } else if (index >= top_) {
        for (int i = top_; i < index; ++i) y += heightOf(i);
    } else {
        // A row above the top gets a negative y: with heights of 20 and 30 before the top row, row
        // 0 lies at -50. setTop() needs this to know how far to scroll up.
        for (int i = index; i < top_; ++i) y -= heightOf(i);
    }
    // An index past the rows gets the default height instead of reading beyond items_.
    int h = index < count() ? heightOf(index) : itemHeight_;
    return RECT{0, y, ClientRectOf(hwnd_).right, y + h};
}

// The row at client height y (y >= 0), or count() past the last row.
int ListBox::rowAt(int y) const
{
    // With top row 3 and rows of 16, y 40 gives 3 + 2 = 5. The result may pass the last row here,
    // and itemFromPoint() clamps it.
    if (!variable_) return top_ + y / std::max(itemHeight_, 1);
    int i = top_;
    int edge = 0;
    while (i < count() && edge + heightOf(i) <= y) edge += heightOf(i++);
    return i;
}

LRESULT ListBox::itemFromPoint(POINT pt) const
{
    RECT client = ClientRectOf(hwnd_);
    // The high word of the answer is 1 for a point outside the client area; a row is given all the
    // same.
    WORD outside = PtInRect(&client, pt) ? 0 : 1;
    if (items_.empty()) return MAKELONG(0, 1);
    // A point above the list gives the top row, and one below it the row at the lower edge, or the
    // last row if the rows end before that.
    int y = std::clamp<int>(pt.y, 0, std::max<int>(client.bottom - 1, 0));
    int row = std::clamp(rowAt(y), 0, count() - 1);
    return MAKELONG(static_cast<WORD>(row), outside);
}

int ListBox::maxTop() const
{
    int height = clientHeight();
    // Ten rows of 16 in a height of 80: five fit, so the last useful top is 5. A height below one
    // row counts as one row.
    if (!variable_) return std::max(0, count() - std::max(1, height / std::max(itemHeight_, 1)));
    int used = 0;
    int i = count();
    while (i > 0 && used + heightOf(i - 1) <= height) used += heightOf(--i);
    // Counted back from the end: of heights 20, 30 and 40 two fit in 75, so the top is at most 1.
    // If the last row alone is too tall, i is still count() and is brought back to that row; an
    // empty list gives 0.
    return std::min(i, std::max(count() - 1, 0));
}

int ListBox::fullyVisibleRows() const
{
    int height = clientHeight();
    if (!variable_) return std::max(1, height / std::max(itemHeight_, 1));
    int used = 0;
    int rows = 0;
    for (int i = top_; i < count() && used + heightOf(i) <= height; ++i, ++rows) used += heightOf(i);
    return std::max(rows, 1);
}

// ---- scrolling ------------------------------------------------------------------

// The rows shown move by the height of the rows scrolled past, and the
// windows on them (an editor over a row) move with them, as the original's
// list box scrolls its children along.
void ListBox::setTop(int top)
{
    top = std::clamp(top, 0, maxTop());
    if (top == top_) return;
    // Must be taken while top_ is still the old top: from row 2 to row 5 with rows of 16, row 5
    // lies at 48, so the picture moves by -48, upwards.
    const int dy = -rowRect(top).top;
    top_ = top;
    updateScrollBar();
    if (redraw_) ScrollWindow(hwnd_, 0, dy, nullptr, nullptr);
}

void ListBox::ensureVisible(int index)
{
    if (index < 0 || index >= count()) return;
    if (index < top_) {
        setTop(index);
        return;
    }
    int height = clientHeight();
    int top = top_;
    // Moves the top down a row at a time until the rows from it to `index` fit. With rows of 16 in
    // a height of 80 and the top at 0, row 7 makes the top 3. The loop ends at `index` itself, so
    // a row taller than the list does not hold it up.
    while (top < index) {
        int bottom = 0;
        for (int i = top; i <= index; ++i) bottom += heightOf(i);
        if (bottom <= height) break;
        ++top;
    }
    setTop(top);
}

void ListBox::updateScrollBar()
{
    if (!wantsScrollBar_) return;
    // In a list with a bar this also repairs top_, so callers run it after rows, heights or the
    // window's size change.
    top_ = std::clamp(top_, 0, maxTop());
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (style_ & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(count() - 1, 0);
    // The page is the rows from the last possible top to the end, which stops the thumb at
    // maxTop(): for ten rows and a maxTop() of 5, the page is 5 and the greatest position 9 - 5 +
    // 1 = 5.
    si.nPage = static_cast<UINT>(std::max(count() - maxTop(), 1));
    si.nPos = top_;
    SetScrollInfo(hwnd_, SB_VERT, &si, redraw_);
}

// ---- selection ------------------------------------------------------------------

// The caret (the focus mark's row) follows the selection, and is the first
// row while there is none: both the rows it leaves and reaches are repainted.
void ListBox::select(int index)
{
    // No LBN_SELCHANGE is sent from here, so a program is not told of its own LB_SETCURSEL; the
    // user's paths send it themselves.
    if (index == selected_) return;
    // Needs the old selection, as the call after the assignment needs the new one: from none to
    // row 3 this repaints rows 0 and 3.
    invalidateRow(caret());
    selected_ = index;
    invalidateRow(caret());
    NotifyObserver(WindowChange::SelectionChanged, hwnd_, nullptr, index);
}

// A selection the user made: shown, scrolled into view and reported when it changed.
void ListBox::userSelect(int index)
{
    if (items_.empty()) return;
    // The arrow and page keys pass rows before the first or past the last at the ends of the list.
    index = std::clamp(index, 0, count() - 1);
    // Done even for the row already selected, which may have been scrolled out of view.
    ensureVisible(index);
    if (index == selected_) return;
    select(index);
    if (notifies()) NotifyParent(hwnd_, LBN_SELCHANGE);
}

LRESULT ListBox::find(WPARAM start, LPARAM lp, bool exact) const
{
    if (items_.empty()) return LB_ERR;
    // Searching again from the last result walks through the matches. With four rows and start 2
    // the order is 3, 0, 1, 2; -1, or an index out of range, starts at the top.
    int from = valid(start) ? static_cast<int>(start) + 1 : 0;
    std::string text = hasStrings_ ? TextFromParam(lp) : std::string();
    // From the row after `start` to the end, then from the top round to `start`.
    for (int n = 0; n < count(); ++n) {
        int i = (from + n) % count();
        const Item& item = items_[static_cast<std::size_t>(i)];
        // Without strings the LPARAM is compared with the row's value as a number, and `exact`
        // plays no part.
        bool match = !hasStrings_ ? item.data == static_cast<ULONG_PTR>(lp)
            : exact               ? CompareNoCase(item.text, text) == 0
                                  : StartsWithNoCase(item.text, text);
        if (match) return i;
    }
    return LB_ERR;
}

// ---- painting -------------------------------------------------------------------

void ListBox::invalidateRow(int index)
{
    if (!redraw_) return;
    if (index < 0 || (index >= count() && !items_.empty())) return;
    RECT rc = rowRect(index);
    InvalidateRect(hwnd_, &rc, TRUE);
}

void ListBox::invalidateAll()
{
    if (redraw_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::eraseBackground(HDC hdc)
{
    RECT client = ClientRectOf(hwnd_);
    FillRect(hdc, &client, ControlColors(hwnd_, hdc, WM_CTLCOLORLISTBOX));
}

void ListBox::paint()
{
    PaintSession ps(hwnd_);
    HDC hdc = ps.dc();
    if (!hdc) return;
    SelectedFont font(hdc, font_);
    HBRUSH brush = ControlColors(hwnd_, hdc, WM_CTLCOLORLISTBOX);
    RECT client = ClientRectOf(hwnd_);
    int bottom = 0;
    for (int i = top_; i < count(); ++i) {
        RECT rc = rowRect(i);
        if (rc.top >= client.bottom) break;
        bottom = rc.bottom;
        RECT overlap;
        // Rows outside the area being repainted are skipped, but their rectangles still count
        // towards `bottom`.
        if (IntersectRect(&overlap, &rc, &ps.area())) drawRow(hdc, i, rc, brush);
        // An owner's drawing code may destroy the window.
        if (!IsWindow(hwnd_)) return;
    }
    // Rows cover their own area, which leaves the strip under the last one, or the whole client
    // area when there are none.
    RECT below{0, bottom, client.right, client.bottom};
    if (!IsRectEmpty(&below)) FillRect(hdc, &below, brush);
    if (items_.empty() && focused_) sendFocusRequest(hdc);
}

void ListBox::drawRow(HDC hdc, int index, const RECT& rc, HBRUSH brush)
{
    // Not to be used once sendDrawItem() has returned: the owner may have changed the rows, and
    // the reference could dangle.
    const Item& item = items_[static_cast<std::size_t>(index)];
    bool selected = index == selected_;
    bool hasFocus = focused_ && index == caret();
    bool enabled = IsWindowEnabled(hwnd_);
    if (ownerDraw_) {
        UINT state = (selected ? ODS_SELECTED : 0) | (hasFocus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        sendDrawItem(hdc, index, ODA_DRAWENTIRE, state, rc, item.data);
        // only the owner knows what the row shows: its words may have changed with it
        NotifyObserver(WindowChange::TextChanged, hwnd_, nullptr, index);
        return;
    }
    COLORREF oldText = GetTextColor(hdc);
    if (selected) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(hdc, &rc, brush);
        if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT text = rc;
    text.left += kTextIndent;
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    // DT_NOPREFIX shows an ampersand as it stands instead of underlining the next letter.
    DrawText(hdc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
    if (hasFocus) DrawFocusRect(hdc, &rc);
}

// An empty list that holds the focus still asks for its focus rectangle: row -1.
void ListBox::sendFocusRequest(HDC hdc)
{
    RECT rc{0, 0, ClientRectOf(hwnd_).right, itemHeight_};
    if (!ownerDraw_) {
        DrawFocusRect(hdc, &rc);
        return;
    }
    // The owner receives -1 as an itemID of 0xFFFFFFFF.
    sendDrawItem(hdc, -1, ODA_FOCUS, ODS_FOCUS, rc, 0);
}

// ---- input ----------------------------------------------------------------------

void ListBox::onButtonDown(POINT pt, bool doubleClick)
{
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        if (!IsWindow(hwnd_)) return;
    }
    if (!items_.empty()) {
        int row = LOWORD(static_cast<DWORD_PTR>(itemFromPoint(pt)));
        // select() and not userSelect(): LBN_SELCHANGE waits for the release, so a drag over many
        // rows reports once.
        select(row);
        ensureVisible(row);
    }
    // The capture brings moves from outside the window here, which the scrolling in onMouseMove()
    // needs.
    SetCapture(hwnd_);
    tracking_ = true;
    if (doubleClick && notifies()) NotifyParent(hwnd_, LBN_DBLCLK);
}

void ListBox::onMouseMove(POINT pt)
{
    if (!tracking_ || items_.empty()) return;
    int height = clientHeight();
    if (pt.y < 0) {
        // Above the list each mouse move scrolls up one row and selects the new top; setTop()
        // stops at 0.
        setTop(top_ - 1);
        select(top_);
    } else if (pt.y >= height) {
        // Below the list the row after the caret is scrolled into view and then selected, until
        // the last row is reached.
        ensureVisible(std::min(caret() + 1, count() - 1));
        select(std::min(caret() + 1, count() - 1));
    } else {
        select(LOWORD(static_cast<DWORD_PTR>(itemFromPoint(pt))));
    }
}

void ListBox::onButtonUp()
{
    if (!tracking_) return;
    // Cleared before ReleaseCapture(), which sends WM_CAPTURECHANGED back here.
    tracking_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
    // Reported at every release that ends a press on a row, changed or not, as the original does.
    if (notifies() && !items_.empty()) NotifyParent(hwnd_, LBN_SELCHANGE);
}

// With LBS_WANTKEYBOARDINPUT the owner answers a key first: -2 it is done,
// -1 the list does as it would, n the list goes to row n.
bool ListBox::ownerTook(UINT msg, WPARAM key)
{
    if (!(style_ & LBS_WANTKEYBOARDINPUT)) return false;
    const WPARAM wp = MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(caret()));
    const LRESULT answer = SendMessage(GetParent(hwnd_), msg, wp, reinterpret_cast<LPARAM>(hwnd_));
    // userSelect() clamps the owner's row and reports a change to the parent as for a key press.
    if (answer >= 0) userSelect(static_cast<int>(answer));
    return answer != -1;
}

void ListBox::onKey(int vk)
{
    if (ownerTook(WM_VKEYTOITEM, static_cast<WPARAM>(vk)) || items_.empty()) return;
    // One row less than fits, so a row of the old page stays in view: with five visible rows the
    // keys move by four.
    int page = std::max(fullyVisibleRows() - 1, 1);
    int from = caret();
    switch (vk) {
    // With nothing selected, the first arrow key selects row 0 instead of moving on from it.
    case VK_UP: userSelect(selected_ < 0 ? 0 : from - 1); break;
    case VK_DOWN: userSelect(selected_ < 0 ? 0 : from + 1); break;
    case VK_PRIOR: userSelect(from - page); break;
    case VK_NEXT: userSelect(from + page); break;
    case VK_HOME: userSelect(0); break;
    case VK_END: userSelect(count() - 1); break;
    default: break;
    }
}

// Typing a character selects the next row whose text starts with it.
void ListBox::onChar(WPARAM cp)
{
    // only an owner-drawn list without texts asks for a character
    if (!hasStrings_ && ownerTook(WM_CHARTOITEM, cp)) return;
    if (!hasStrings_ || items_.empty() || cp < 0x20 || cp > 0x7E) return;
    std::string prefix(1, static_cast<char>(cp));
    // The search starts after the selected row, so typing the same letter again goes on to the
    // next match and wraps round. With no selection, -1 is no valid row and the search starts at
    // the top.
    LRESULT found = find(static_cast<WPARAM>(selected_), reinterpret_cast<LPARAM>(prefix.c_str()), false);
    if (found != LB_ERR) userSelect(static_cast<int>(found));
}

void ListBox::onScroll(int code)
{
    int page = std::max(fullyVisibleRows() - 1, 1);
    switch (code) {
    case SB_LINEUP: setTop(top_ - 1); break;
    case SB_LINEDOWN: setTop(top_ + 1); break;
    case SB_PAGEUP: setTop(top_ - page); break;
    case SB_PAGEDOWN: setTop(top_ + page); break;
    case SB_TOP: setTop(0); break;
    case SB_BOTTOM: setTop(maxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si;
        si.fMask = SIF_TRACKPOS;
        // Read from the bar, since the message itself has just 16 bits for the position.
        if (GetScrollInfo(hwnd_, SB_VERT, &si)) setTop(si.nTrackPos);
        break;
    }
    default: break;
    }
}

void ListBox::onWheel(int delta)
{
    wheelRemainder_ += delta;
    // A wheel may send less than a notch (120) at a time. Two moves of 60 make one notch and
    // scroll up three rows; -150 scrolls down three and leaves -30 for the next.
    int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ -= notches * WHEEL_DELTA;
    if (notches) setTop(top_ - notches * kWheelLines);
}

void ListBox::onFocus(bool focused)
{
    focused_ = focused;
    if (items_.empty()) {
        invalidateAll();
    } else {
        // The focus mark is all that changes, so its row is enough.
        invalidateRow(caret());
    }
    NotifyParent(hwnd_, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// ---- messages -------------------------------------------------------------------

LRESULT ListBox::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: create(); return 0;
    case WM_DESTROY: destroyItems(); return 0;
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: eraseBackground(reinterpret_cast<HDC>(wp)); return 1;
    case WM_SIZE:
        fitWholeRows();
        updateScrollBar();
        invalidateAll();
        return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        // An owner-drawn list keeps the height it has, since its owner decides it.
        if (!ownerDraw_) itemHeight_ = FontHeight(font_);
        fitWholeRows();
        updateScrollBar();
        if (LOWORD(static_cast<DWORD_PTR>(lp))) invalidateAll();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETREDRAW:
        redraw_ = wp != 0;
        if (redraw_) {
            // Bar and rows catch up with what changed while drawing was off.
            updateScrollBar();
            invalidateAll();
        }
        return 0;
    case WM_ENABLE: invalidateAll(); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: onFocus(true); return 0;
    case WM_KILLFOCUS: onFocus(false); return 0;
    case WM_LBUTTONDOWN: onButtonDown(PointFromParam(lp), false); return 0;
    case WM_LBUTTONDBLCLK: onButtonDown(PointFromParam(lp), true); return 0;
    case WM_MOUSEMOVE: onMouseMove(PointFromParam(lp)); return 0;
    case WM_LBUTTONUP: onButtonUp(); return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the drag without LBN_SELCHANGE.
        if (reinterpret_cast<HWND>(lp) != hwnd_) tracking_ = false;
        return 0;
    case WM_MOUSEWHEEL: onWheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_KEYDOWN: onKey(static_cast<int>(wp)); return 0;
    case WM_CHAR: onChar(wp); return 0;
    case WM_VSCROLL: onScroll(LOWORD(wp)); return 0;

    case LB_ADDSTRING: return insert(-1, lp);
    case LB_INSERTSTRING:
        // Here -1 means the end, even in a sorted list; an index equal to count() does the same.
        if (static_cast<LRESULT>(wp) == -1) return insert(count(), lp);
        if (static_cast<LRESULT>(wp) < 0 || static_cast<LRESULT>(wp) > count()) return LB_ERR;
        return insert(static_cast<int>(wp), lp);
    case LB_DELETESTRING: return remove(wp);
    case LB_RESETCONTENT:
        destroyItems();
        updateScrollBar();
        invalidateAll();
        NotifyObserver(WindowChange::TextChanged, hwnd_);
        return LB_OKAY;
    case LB_GETCOUNT: return count();
    case LB_SETITEMDATA:
        if (!valid(wp)) return LB_ERR;
        items_[wp].data = static_cast<ULONG_PTR>(lp);
        return LB_OKAY;
    case LB_GETITEMDATA: return valid(wp) ? static_cast<LRESULT>(items_[wp].data) : LB_ERR;
    case LB_GETITEMRECT:
        if (!valid(wp) || !lp) return LB_ERR;
        *reinterpret_cast<RECT*>(lp) = rowRect(static_cast<int>(wp));
        return LB_OKAY;
    case LB_ITEMFROMPOINT: return itemFromPoint(PointFromParam(lp));
    case LB_SETCURSEL:
        if (!valid(wp)) {
            // Passing -1 is the way to clear the selection, and LB_ERR is its normal answer.
            select(-1);
            return LB_ERR;
        }
        select(static_cast<int>(wp));
        ensureVisible(selected_);
        return selected_;
    case LB_GETCURSEL: return selected_ >= 0 ? selected_ : LB_ERR;
    case LB_GETTEXT: {
        if (!valid(wp) || !lp) return LB_ERR;
        const Item& item = items_[wp];
        if (!hasStrings_) {
            // Without strings the caller receives the bytes of the row's value, not text.
            std::memcpy(reinterpret_cast<void*>(lp), &item.data, sizeof item.data);
            return sizeof item.data;
        }
        // The message carries no buffer size: the caller must have room for LB_GETTEXTLEN's count
        // and a null byte.
        std::memcpy(reinterpret_cast<char*>(lp), item.text.c_str(), item.text.size() + 1);
        return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
        if (!valid(wp)) return LB_ERR;
        return hasStrings_ ? static_cast<LRESULT>(items_[wp].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_SETTOPINDEX:
        // Top 0 is accepted for an empty list, where no index is valid.
        if (!valid(wp) && !(wp == 0 && items_.empty())) return LB_ERR;
        setTop(static_cast<int>(wp));
        return LB_OKAY;
    case LB_GETTOPINDEX: return top_;
    case LB_GETITEMHEIGHT:
        if (variable_) return valid(wp) ? heightOf(static_cast<int>(wp)) : LB_ERR;
        return itemHeight_;
    case LB_SETITEMHEIGHT: {
        UINT h = LOWORD(static_cast<DWORD_PTR>(lp));
        // A height out of range is refused here, where an owner's answer to WM_MEASUREITEM is
        // clamped.
        if (h == 0 || h > kMaxItemHeight) return LB_ERR;
        if (variable_) {
            if (!valid(wp)) return LB_ERR;
            items_[wp].height = static_cast<int>(h);
        } else {
            itemHeight_ = static_cast<int>(h);
        }
        updateScrollBar();
        invalidateAll();
        return LB_OKAY;
    }
    case LB_FINDSTRINGEXACT: return find(wp, lp, true);
    case LB_FINDSTRING: return find(wp, lp, false);
    case LB_SELECTSTRING: {
        // Selects the first item that starts with the text, as LB_FINDSTRING finds it; no notification.
        const LRESULT found = find(wp, lp, false);
        if (found == LB_ERR) return LB_ERR;
        select(static_cast<int>(found));
        ensureVisible(selected_);
        return found;
    }
    case LB_GETCARETINDEX: return caret();
    case LB_GETSEL: return valid(wp) ? (static_cast<int>(wp) == selected_ ? 1 : 0) : LB_ERR;
    case LB_SELECTASUSER:
        if (!valid(wp)) return LB_ERR;
        // Takes the path of a key press, so LBN_SELCHANGE goes out when the selection changes;
        // LB_SETCURSEL sends none.
        userSelect(static_cast<int>(wp));
        return static_cast<LRESULT>(wp);
    case LB_GETROWTEXT:
        if (!valid(wp) || !lp) return LB_ERR;
        reinterpret_cast<LBROWTEXT*>(lp)->name = items_[wp].text;
        return TRUE;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return ControlProc<ListBox>(hwnd, msg, wp, lp); }

}  // namespace user::controls

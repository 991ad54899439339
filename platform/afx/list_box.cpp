// CListBox: the list box control.
#include "platform/afx/list_box.h"

#include "platform/afx/control_helpers.h"

// Turns calls on a list box into the platform's LB_ messages. The wrappers pack their arguments
// into wParam and lParam and hand back the control's answer; no copy of the rows or the selection
// is kept here. Requests of an owner-drawn list travel the other way: they arrive at
// OnChildNotify, which passes them on to the virtual DrawItem, MeasureItem, CompareItem or
// DeleteItem. The messages need a window, so Create or an attached handle comes first.
const MessageMap<CListBox> CListBox::messageMap{&CWnd::messageMap, {}};

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ListBox", nullptr, style, rect, parent, id);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::AddString(LPCTSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, afx::TextParam(text))); }
int CListBox::InsertString(int index, LPCTSTR text)
{
    // An index of -1 appends; unlike LB_ADDSTRING, this message does not sort the row into place.
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), afx::TextParam(text)));
}
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::GetText(int index, LPTSTR buf) const
{
    // Null is answered here, so the control does not get a null buffer to write to.
    if (!buf) return LB_ERR;
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)));
}

void CListBox::GetText(int index, CString& text) const { afx::ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text); }

int CListBox::GetTextLen(int index) const
{
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
int CListBox::FindString(int startAfter, LPCTSTR text) const
{
    // The search begins at the row after startAfter, so -1 starts at the top; a row matches when
    // it begins with the text.
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    // The whole row must match, where FindString accepts a prefix.
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}
int CListBox::SelectString(int startAfter, LPCTSTR text)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void* CListBox::GetItemDataPtr(int index) const
{
    const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    // LB_ERR is -1, which the cast alone would turn into a non-null pointer. Row data that is
    // itself -1 therefore also reads as null.
    return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

int CListBox::GetItemRect(int index, LPRECT rc) const
{
    if (!rc) return LB_ERR;
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rc)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The point travels as two 16-bit halves and the answer is packed too: 0x00010003 means row 3
    // with the point outside.
    const auto packed = static_cast<DWORD_PTR>(
        SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    bOutside = HIWORD(packed) != 0;
    return LOWORD(packed);
}

int CListBox::SetItemHeight(int index, UINT height)
{
    // Only the low 16 bits of the height are sent.
    return static_cast<int>(
        SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0)));
}
int CListBox::GetItemHeight(int index) const
{
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
int CListBox::SetSel(int index, BOOL select)
{
    // The message takes its arguments in the opposite order to this method: the choice in wParam,
    // the row in lParam.
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), static_cast<LPARAM>(index)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index)
{
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int index, BOOL scroll)
{
    // The flag is turned round on its way: TRUE sends 0, which asks for scrolling until the whole
    // row shows, and FALSE sends 1.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), MAKELPARAM(scroll ? 0 : 1, 0)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero calls any two rows equal, so a sorted owner-drawn list needs an override to get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
// Frees nothing: a class that hangs its own data on rows must release it in an override.
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The order matters: CWnd sees the message only when the helper answers false, so a request it
    // has taken is not handled twice.
    return afx::PassOwnerDrawRequest(*this, message, lParam, result) ||
        CWnd::OnChildNotify(message, wParam, lParam, result);
}

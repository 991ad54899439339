// CComboBox: the combo box control.
#include "platform/afx/combo_box.h"

#include "platform/afx/control_helpers.h"

// There are no rows here, so a lookup goes straight on to the table of CWnd.
const MessageMap<CComboBox> CComboBox::messageMap{&CWnd::messageMap, {}};

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ComboBox", nullptr, style, rect, parent, id);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
// The result is the new item's index, which in a sorted combo box need not be the last one, or a
// negative error code.
int CComboBox::AddString(LPCTSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, afx::TextParam(text))); }
int CComboBox::InsertString(int index, LPCTSTR text)
{
    // An index of -1 appends at the end. Unlike AddString, this message does not sort, even in a
    // combo box with CBS_SORT.
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), afx::TextParam(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::GetLBText(int index, LPTSTR buf) const
{
    // The control writes through this pointer without knowing how much room it has, so null is
    // stopped here and the size is left to the caller.
    if (!buf) return CB_ERR;
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf)));
}

void CComboBox::GetLBText(int index, CString& text) const
{
    // ItemText asks for the length first and sizes the buffer by it, so this overload needs no
    // room from the caller.
    afx::ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}

int CComboBox::GetLBTextLen(int index) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    // A startAfter of -1 searches from the first item.
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const
{
    // This matches the start of an item, regardless of case: "ab" finds "Abacus", which
    // FindStringExact would pass over.
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}
int CComboBox::SelectString(int startAfter, LPCTSTR text)
{
    // It searches by prefix as FindString does and also makes the item found the current one; when
    // none matches, the selection stays as it was.
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), afx::TextParam(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const
{
    // An error comes back as CB_ERR turned unsigned, all bits set, which looks the same as an item
    // whose data is -1.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection, and the message then returns CB_ERR although it did its
// work.
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }

void CComboBox::GetDroppedControlRect(LPRECT rc) const
{
    if (rc) SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rc));
}

int CComboBox::SetItemHeight(int index, UINT height)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}
int CComboBox::GetItemHeight(int index) const
{
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
BOOL CComboBox::LimitText(int maxChars) { return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars)) != 0; }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end)
{
    return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))) != CB_ERR;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means equal, so a sorted owner-draw combo box needs an override to get an order among its
// items.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return afx::PassOwnerDrawRequest(*this, message, lParam, result) ||
        CWnd::OnChildNotify(message, wParam, lParam, result);
}

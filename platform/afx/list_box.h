// CListBox: the list box control. An owner-drawn list box's draw, measure,
// compare and delete requests reach its own DrawItem, MeasureItem,
// CompareItem and DeleteItem through its parent.
#pragma once

#include "platform/afx/wnd.h"

class CListBox : public CWnd {
public:
    static const MessageMap<CListBox> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);  // the number of rows left, or LB_ERR
    void ResetContent();
    int GetText(int index, LPTSTR buf) const;      // buf must hold GetTextLen + 1 bytes
    void GetText(int index, CString& text) const;  // empty for an index out of range
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);

    DWORD_PTR GetItemData(int index) const;  // LB_ERR for an index out of range
    void* GetItemDataPtr(int index) const;   // null for an index out of range
    int SetItemData(int index, DWORD_PTR data);
    int SetItemDataPtr(int index, void* data);
    int GetItemRect(int index, LPRECT rc) const;
    // The row nearest to a client point; bOutside says whether the point lies
    // outside the client area or below the last row.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;

    int GetCurSel() const;
    int SetCurSel(int index);  // -1 clears the selection
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);

    // Owner draw: the list asks for each row's painting, height (variable
    // height: once per row as it is added; fixed: once, at creation), order
    // (sorted) and removal. The defaults paint nothing and keep the height.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT cis);
    virtual void DeleteItem(LPDELETEITEMSTRUCT dis);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// CComboBox: the combo box control.
#pragma once

#include "platform/afx/wnd.h"

class CComboBox : public CWnd {
public:
    static const MessageMap<CComboBox> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    // The height of rect covers the closed field and the dropped list together.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetLBText(int index, LPTSTR buf) const;      // buf must hold GetLBTextLen + 1 bytes
    void GetLBText(int index, CString& text) const;  // empty for an index out of range
    int GetLBTextLen(int index) const;
    // The first item whose whole text equals `text` regardless of case,
    // searching after startAfter to the end, then from the top; CB_ERR if none.
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int FindString(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);

    int GetCurSel() const;
    int SetCurSel(int index);  // sends no notification
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT rc) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    BOOL LimitText(int maxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);

    virtual void DrawItem(LPDRAWITEMSTRUCT dis);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT cis);
    virtual void DeleteItem(LPDELETEITEMSTRUCT dis);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

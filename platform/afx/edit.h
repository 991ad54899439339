// CEdit: the edit control.
#pragma once

#include "platform/afx/wnd.h"

// Wraps an edit control window: Create makes the window, and the other calls act on the control
// behind the inherited handle. The class adds no data members.
class CEdit : public CWnd {
public:
    static const MessageMap<CEdit> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // start..end in bytes; (0, -1) selects all, (-1, ...) removes the selection
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // Takes both ends packed, start in the low word and end in the high word.
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Packed the same way; the two-argument form suits text longer than 65535 bytes.
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void LimitText(int maxChars = 0);  // 0: the platform's largest
    UINT GetLimitText() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};

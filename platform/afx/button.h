// CButton: the button control (push button, check box, radio button, group box).
#pragma once

#include "platform/afx/wnd.h"

class CButton : public CWnd {
public:
    static const MessageMap<CButton> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCheck() const;  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);

    // BS_OWNERDRAW: the button asks for its painting. The default paints nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

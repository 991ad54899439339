// CStatic: the static control (text or frame).
#pragma once

#include "platform/afx/wnd.h"

class CStatic : public CWnd {
public:
    static const MessageMap<CStatic> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};

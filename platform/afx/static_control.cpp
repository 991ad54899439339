// CStatic: the static control.
#include "platform/afx/static_control.h"

// No rows of its own: every message falls through to the table of CWnd.
const MessageMap<CStatic> CStatic::messageMap{&CWnd::messageMap, {}};

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Static", text, style, rect, parent, id);
}

// Inside the framework: what the control wrappers share.
#pragma once

#include <algorithm>

#include "platform/afx/wnd.h"
#include "platform/wintypes.h"

namespace afx {

// A text for a message's lParam; null counts as the empty text.
inline LPARAM TextParam(LPCTSTR text) { return reinterpret_cast<LPARAM>(text ? text : ""); }

// The text of a list box's or combo box's item `index`, through the
// control's length and text messages; empty for an index out of range.
inline void ItemText(const CWnd& control, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    const int length = static_cast<int>(control.SendMessage(lengthMessage, static_cast<WPARAM>(index)));
    if (length < 0) {
        text.Empty();
        return;
    }
    const auto got =
        control.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
    text.ReleaseBuffer(std::clamp(static_cast<int>(got), 0, length));
}

// A control's own owner-draw request, which its parent passed on, given to
// the control's virtual (DrawItem, MeasureItem, CompareItem, DeleteItem).
template <class Control> bool PassOwnerDrawRequest(Control& control, UINT message, LPARAM lParam, LRESULT* result)
{
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: r = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); break;
    case WM_DELETEITEM: control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    default: return false;
    }
    if (result) *result = r;
    return true;
}

}  // namespace afx

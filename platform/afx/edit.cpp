// CEdit: the edit control.
#include "platform/afx/edit.h"

#include "platform/afx/control_helpers.h"

// Wraps the system's edit control: each operation becomes a message to the window, which holds the
// text, selection and undo state, so nothing is cached here. The message table adds no entries and
// passes everything on to CWnd's.
const MessageMap<CEdit> CEdit::messageMap{&CWnd::messageMap, {}};

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

// the edit keeps its caret in view by itself
void CEdit::SetSel(int start, int end, BOOL)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    // The casts keep the sign: a high word of 0xFFFF becomes -1, so 0xFFFF0000 selects from 0 to
    // the end. Positions above 32767 need the overload with two ints.
    SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
}

void CEdit::GetSel(int& start, int& end) const
{
    // EM_GETSEL writes 32-bit values through both pointers, hence DWORDs and not the caller's
    // ints.
    DWORD s = 0;
    DWORD e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

// Start and end share one DWORD, 16 bits each; for longer texts use the overload with two
// references.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), afx::TextParam(text));
}
void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)) != 0; }
BOOL CEdit::CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
BOOL CEdit::Undo() { return SendMessage(EM_UNDO) != 0; }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

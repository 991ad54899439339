// Dialog data exchange: DoDataExchange lists the dialog's controls and
// variables; UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads them.
#pragma once

#include "platform/afx/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to variables
    CWnd* m_pDlgWnd;

    // The window of control `id` (the one the next failure points at); fails when there is none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange: UpdateData returns FALSE and the focus goes to the
    // control last prepared.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
};

// Attaches the control window `id` to `control` on the first exchange
// (SubclassWindow, which runs its PreSubclassWindow); later exchanges leave it.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// The window text of control `id` and `value`.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// The window text of control `id` read as a decimal integer; text that is
// not one tells the user so and fails the exchange.
void DDX_Text(CDataExchange* pDX, int id, int& value);
// The check state of a check box.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Validation, right after the DDX_Text of the same control: while saving, a
// value outside minVal..maxVal tells the user "Please enter an integer
// between minVal and maxVal." and fails the exchange (the focus and the
// selection go to that control; OnOK keeps the dialog open).
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

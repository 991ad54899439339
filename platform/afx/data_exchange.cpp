// Dialog data exchange.
#include "platform/afx/data_exchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Thrown by Fail, caught by UpdateData: the exchange stops where it failed.
struct DataExchangeFailure {};

// Tells the user why the exchange fails, then fails it.
[[noreturn]] void FailWithMessage(CDataExchange* pDX, LPCTSTR text)
{
    ::MessageBox(pDX->m_pDlgWnd ? pDX->m_pDlgWnd->m_hWnd : nullptr, text, "", MB_OK | MB_ICONEXCLAMATION);
    // The message box takes the focus while it is open, so Fail, which sets the focus and throws,
    // has to come after it.
    pDX->Fail();
}

}  // namespace

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // The exchange object lives for one pass, so the control remembered for a failure never
    // carries over to the next call.
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        // Nothing is rolled back: variables stored before the failure keep their new values.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

HWND CDataExchange::PrepareCtrl(int id)
{
    const HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control) {
        std::fprintf(stderr, "data exchange: the dialog has no control with id %d\n", id);
        Fail();
    }
    // Set only once the control is found, so a missing id leaves the focus target at the control
    // prepared before it.
    m_hWndLastControl = control;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) { return PrepareCtrl(id); }

void CDataExchange::Fail()
{
    // Only a failed save moves the focus; EM_SETSEL with 0 and -1 then selects the whole text for
    // retyping.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (!pDX || control.m_hWnd) return;  // attached on the first exchange only
    const HWND window = pDX->PrepareCtrl(id);
    if (!control.SubclassWindow(window)) {
        std::fprintf(stderr, "data exchange: control %d has an object already\n", id);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    if (!pDX) return;
    const HWND control = pDX->PrepareEditCtrl(id);
    CWnd* wnd = CWnd::FromHandle(control);
    if (pDX->m_bSaveAndValidate) wnd->GetWindowText(value);
    else wnd->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    if (!pDX) return;
    const HWND control = pDX->PrepareEditCtrl(id);
    CWnd* wnd = CWnd::FromHandle(control);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        wnd->SetWindowText(text);
        return;
    }
    CString text;
    wnd->GetWindowText(text);
    // strtol skips leading white space but stops at trailing, so without the trim "42 " would be
    // refused.
    text.TrimLeft();
    text.TrimRight();
    const char* begin = text;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would fail a good
    // number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // Empty text needs its own test, as strtol gives 0 for it with end at the terminator. "12a"
    // stops at the 'a'. The INT limits catch 3000000000 where long has 64 bits; ERANGE does where
    // it has 32. A refused text leaves value unchanged.
    if (text.IsEmpty() || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        FailWithMessage(pDX, "Please enter a whole number.");
    value = static_cast<int>(parsed);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both limits are allowed values. While filling, an out-of-range value is shown without
    // complaint.
    if (!pDX || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString text;
    text.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    FailWithMessage(pDX, text);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    if (!pDX) return;
    const HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    else ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

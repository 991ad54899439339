// CColorDialog: the platform's colour dialog.
#include "platform/afx/color_dialog.h"

CColorDialog::CColorDialog(COLORREF clrInit, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    // Black is 0, the same as no colour given, so it does not set CC_RGBINIT by itself; a caller
    // can still pass that bit in flags.
    m_cc.Flags = flags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // The array is static because m_cc keeps a bare pointer to it, which must stay valid for as
    // long as a dialog object lives.
    static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.hwndOwner = OwnerWindow();
    // ChooseColor returns zero both for a cancel and for an error, so IDCANCEL covers the two.
    return ::ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

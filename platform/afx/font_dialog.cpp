// CFontDialog: the platform's font dialog.
#include "platform/afx/font_dialog.h"

#include <cstring>

// Runs the platform's font dialog and keeps its answer. The constructor records the starting font
// and the printer context in m_cf, DoModal lets the dialog write its results through m_cf, and the
// getters read them back from m_lf, m_cf and m_szStyleName.
CFontDialog::CFontDialog(LPLOGFONT initial, DWORD flags, CDC* printerDC, CWnd* parent) : CCommonDialog(parent)
{
    m_cf.Flags = flags;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (printerDC && printerDC->m_hDC) {
        m_cf.hDC = printerDC->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.lStructSize = sizeof(CHOOSEFONT);
    // m_cf is public and may have changed since construction; the getters read m_lf, so the dialog
    // must write there.
    m_cf.lpLogFont = &m_lf;
    m_cf.hwndOwner = OwnerWindow();
    return ::ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lf) const
{
    if (lf) *lf = m_lf;
}

// The face name as the dialog left it, even were it not ended.
CString CFontDialog::GetFaceName() const
{
    return CString(m_lf.lfFaceName, static_cast<int>(strnlen(m_lf.lfFaceName, LF_FACESIZE)));
}
CString CFontDialog::GetStyleName() const
{
    return CString(m_szStyleName, static_cast<int>(strnlen(m_szStyleName, sizeof m_szStyleName)));
}
int CFontDialog::GetSize() const { return m_cf.iPointSize; }

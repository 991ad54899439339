// CFontDialog: the platform's font dialog.
#pragma once

#include "platform/afx/common_dialog.h"

class CDC;

class CFontDialog : public CCommonDialog {
public:
    // An initial font opens the dialog on it (CF_INITTOLOGFONTSTRUCT).
    explicit CFontDialog(LPLOGFONT initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printerDC = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;  // IDOK or IDCANCEL

    void GetCurrentFont(LPLOGFONT lf) const;
    CString GetFaceName() const;
    CString GetStyleName() const;
    int GetSize() const;  // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

private:
    char m_szStyleName[64] = {};
};

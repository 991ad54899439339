// CColorDialog: the platform's colour dialog.
#pragma once

#include "platform/afx/common_dialog.h"

class CColorDialog : public CCommonDialog {
public:
    // A non-zero clrInit opens the dialog on that colour (CC_RGBINIT).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal() override;  // IDOK or IDCANCEL
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;
    // The custom colours the dialog shows and keeps, shared by all colour
    // dialogs of the program, as on the original platform.
    static COLORREF* GetSavedCustomColors();
};

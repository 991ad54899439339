// CFileDialog: the platform's open-file dialog (only opening is offered:
// a save dialog is refused by DoModal).
#pragma once

#include <string>

#include "platform/afx/common_dialog.h"

class CFileDialog : public CCommonDialog {
public:
    // filter: "Text (*.txt)|*.txt|All (*.*)|*.*||", pairs of a name and
    // patterns, each piece ended by '|'.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK or IDCANCEL; IDCANCEL at once for a save dialog, which the platform does not have.
    INT_PTR DoModal() override;

    CString GetPathName() const;   // the full path chosen
    CString GetFileName() const;   // its last part
    CString GetFileExt() const;    // after the last '.' of the file name
    CString GetFileTitle() const;  // the file name without its extension
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

    // The framework's "a|b||" filter in the platform's form: each piece ended
    // by a NUL, the whole ended by one more.
    static std::string PlatformFilter(LPCTSTR filter);

private:
    BOOL m_bOpenFileDialog;
    std::string m_filter;
    std::string m_defExt;
    char m_szFileName[4096] = {};
    char m_szFileTitle[256] = {};
};

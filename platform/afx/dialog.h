// CDialog: a dialog made from a template resource, run modally (DoModal) or
// modeless (Create). Its table routes IDOK and IDCANCEL to OnOK and OnCancel;
// the dialog manager turns Enter, Escape and the close box into those.
#pragma once

#include <string>

#include "platform/afx/wnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

    static const MessageMap<CDialog> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    // Runs the dialog until it ends; returns the id EndDialog gave, or -1
    // when the dialog could not be made (no template, already running).
    // The owner is the parent given, else the application's main window.
    // The run is RunModalLoop: each message passes PreTranslateMessage
    // (this dialog's takes its keys through IsDialogMessage) before it is
    // dispatched.
    virtual INT_PTR DoModal();
    // A modeless dialog; FALSE when it could not be made.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    // Ends the dialog: a modal one returns `result` from DoModal.
    void EndDialog(int result);

    // Runs once the controls exist: the data exchange (UpdateData(FALSE)).
    // TRUE lets the dialog manager give the focus to the first control.
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    // The dialog manager's keyboard handling (IsDialogMessage), modal or not.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Also false once the window system ended the dialog (EndDialog on its handle).
    BOOL ContinueModal() override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;  // a name, or MAKEINTRESOURCE of the id
    CWnd* m_pParentWnd = nullptr;

protected:
    // The dialog procedure: attaches the dialog to its window and runs OnInitDialog.
    static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND OwnerWindow() const;

private:
    void SetTemplate(LPCTSTR templateName);
    void RunInitDialog(BOOL* focusDefault);
    bool m_bModal = false;
    std::string m_templateName;  // the copy m_lpszTemplateName points at, for a named template
};

// The sample's dialog: a list of names and a button that adds the next one.
#pragma once

#include "platform/afx/afxwin.h"

class CSampleDlg : public CDialog {
public:
    explicit CSampleDlg(CWnd* pParent = NULL);

    static const MessageMap<CSampleDlg> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnAdd();
    void OnNamesSelChange();

    CListBox m_names;
    int m_nAdded;
};

// The main dialog: hosts the inspector list, fills it with the demonstration
// set of a push button's properties, and owns the entries.
#pragma once

#include "inspector/inspector_entry.h"
#include "inspector/inspector_list.h"
#include "platform/afx/afxwin.h"
#include "res/resource.h"

class CInspectorDlg : public CDialog {
public:
    enum { IDD = IDD_MAIN_DIALOG };
    static constexpr int kEntryCount = 17;

    explicit CInspectorDlg(CWnd* pParent = nullptr);
    ~CInspectorDlg() override;

    CInspectorList m_list;
    CInspectorEntry* m_entries[kEntryCount];
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    static const MessageMap<CInspectorDlg> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
};

// The application object: runs the main dialog once and ends.
#pragma once

#include "platform/afx/afxwin.h"

class CInspectorApp : public CWinApp {
public:
    CInspectorApp();
    BOOL InitInstance() override;

protected:
    static const MessageMap<CInspectorApp> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
};

extern CInspectorApp theApp;

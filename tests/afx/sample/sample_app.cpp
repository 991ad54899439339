// The sample application: it runs its dialog and ends.
#include "platform/afx/afxwin.h"
#include "sample_dlg.h"

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        Enable3dControls();
        CSampleDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }
};

CSampleApp theApp;

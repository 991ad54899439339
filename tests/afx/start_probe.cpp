// A program of the framework for the start-up tests. Its command line says
// what InitInstance does: "false" returns FALSE; "quit N" posts WM_QUIT
// with code N and returns TRUE, so that Run ends with N; "no dialog" makes a
// local main dialog whose template does not exist and returns FALSE.
#include <cstdlib>
#include <string>

#include "platform/afx/afxwin.h"

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        const std::string how = m_lpCmdLine;
        if (how.rfind("quit ", 0) == 0) {
            ::PostQuitMessage(std::atoi(how.c_str() + 5));
            return TRUE;
        }
        if (how == "no dialog") {
            CDialog dlg(0xFFF0);
            m_pMainWnd = &dlg;
            return dlg.DoModal() == -1 ? FALSE : TRUE;
        }
        return FALSE;
    }
};

CProbeApp theApp;

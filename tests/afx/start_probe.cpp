// A program of the framework for the start-up tests. Its command line says
// what InitInstance does: "false" returns FALSE; "quit N" posts WM_QUIT
// with code N and returns TRUE, so that Run ends with N.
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
        return FALSE;
    }
};

CProbeApp theApp;

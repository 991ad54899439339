#include "app/inspector_app.h"

#include "app/inspector_dlg.h"

const MessageMap<CInspectorApp> CInspectorApp::messageMap{&CWinApp::messageMap,
                                                          {
                                                              onCommand(ID_HELP, &CWinApp::OnHelp),
                                                          }};

CInspectorApp theApp;

CInspectorApp::CInspectorApp() = default;

BOOL CInspectorApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    CInspectorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();  // OK and Cancel end the program alike
    // Returning FALSE ends the program without a message loop; the dialog's
    // destructor frees the entries on the way out.
    return FALSE;
}

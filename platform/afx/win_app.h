// CWinApp: the program's one application object, built as a global. The
// framework's main (afx_main.cpp) starts the platform, calls InitInstance
// once and, when that returns TRUE, runs the message loop (Run).
#pragma once

#include <string>

#include "platform/afx/wnd.h"

class CWinApp : public CCmdTarget {
public:
    // No name: the program's file name (without folder and extension) is used.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    static const MessageMap<CWinApp> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    virtual BOOL InitInstance();
    // The message loop: runs until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // The exit status of the program: the WM_QUIT code by default.
    virtual int ExitInstance();
    // Called when the queue is empty; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The command handler of ID_HELP. There is no help file: it does nothing.
    void OnHelp();
    // Kept for programs written for older looks: controls always look 3-D here.
    BOOL Enable3dControls();

    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(LPCTSTR name) const;
    HICON LoadStandardIcon(LPCTSTR name) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCTSTR name) const;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    MSG m_msgCur;

    // The start-up's part: names, instance and command line, before InitInstance.
    void SetProgramInfo(const char* programPath, const std::string& commandLine);

private:
    std::string m_appName;
    std::string m_exeName;
    std::string m_cmdLine;
};

// Kept for programs that call it: there is no control container to enable.
void AfxEnableControlContainer();
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The module that holds the program's resources.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
// The module that holds resource `name` of `type`: the program's, else the platform's.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
// Frees the temporary objects FromHandle made (the framework does it when idle).
void AfxFreeTemporaryObjects();

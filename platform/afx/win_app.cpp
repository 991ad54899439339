// CWinApp and the framework's global accessors.
#include "platform/afx/win_app.h"

#include <cerrno>
#include <string_view>

namespace {

// Starts null before dynamic initialisation, so an application object built as a global in another
// file can register itself here. The constructor sets it, the destructor clears it, and AfxGetApp
// and AfxGetMainWnd read it.
CWinApp* g_app = nullptr;

// The program's file name without its folder and extension.
std::string ProgramName()
{
    std::string name = program_invocation_short_name ? program_invocation_short_name : "";
    // Cuts only the last extension and keeps a leading dot: "demo.bin" gives "demo", ".tool" stays
    // as it is.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_appName(appName ? appName : ProgramName()), m_exeName(ProgramName())
{
    // The public pointers look into strings the object owns, so whatever changes such a string
    // must take its pointer again.
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_lpCmdLine = m_cmdLine.data();
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

const MessageMap<CWinApp> CWinApp::messageMap{&CCmdTarget::messageMap,
                                              {
                                                  onCommand(ID_HELP, &CWinApp::OnHelp),
                                              }};

void CWinApp::SetProgramInfo(const char*, const std::string& commandLine)
{
    m_cmdLine = commandLine;
    // The assignment may have moved the buffer, so the old pointer cannot be kept.
    m_lpCmdLine = m_cmdLine.data();
    m_hInstance = AfxGetInstanceHandle();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    // idleCount counts the OnIdle calls in a row while the queue stays empty. Once OnIdle returns
    // FALSE, GetMessage waits for the next message.
    for (LONG idleCount = 0;;) {
        while (!::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount)) ++idleCount;
        const BOOL got = ::GetMessage(&m_msgCur, nullptr, 0, 0);
        if (got == 0 || got == -1) break;  // WM_QUIT, or a queue that can give no more
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessage(&m_msgCur);
        }
        idleCount = 0;
    }
    return ExitInstance();
}

// Run leaves the last message in m_msgCur: PostQuitMessage(3) makes the status 3, while a loop
// that ended on an error gives 0.
int CWinApp::ExitInstance() { return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0; }

BOOL CWinApp::OnIdle(LONG)
{
    // A pointer that FromHandle made for a window without an object must not be kept past this
    // point.
    AfxFreeTemporaryObjects();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return CWnd::WalkPreTranslateTree(msg); }

void CWinApp::OnHelp() {}
BOOL CWinApp::Enable3dControls() { return TRUE; }

HICON CWinApp::LoadIcon(UINT id) const { return LoadIcon(MAKEINTRESOURCE(id)); }
HICON CWinApp::LoadIcon(LPCTSTR name) const { return ::LoadIcon(AfxFindResourceHandle(name, RT_GROUP_ICON), name); }
HICON CWinApp::LoadStandardIcon(LPCTSTR name) const { return ::LoadIcon(nullptr, name); }
HCURSOR CWinApp::LoadCursor(UINT id) const
{
    return ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_CURSOR), MAKEINTRESOURCE(id));
}
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }

void AfxEnableControlContainer() {}
CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandle(nullptr); }
HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandle(nullptr); }

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type)
{
    const HINSTANCE program = AfxGetResourceHandle();
    if (::FindResource(program, name, type)) return program;
    const HINSTANCE platform = ::GetPlatformModule();
    if (platform && ::FindResource(platform, name, type)) return platform;
    // Neither module has the resource: the caller's load then fails in the program's module.
    return program;
}

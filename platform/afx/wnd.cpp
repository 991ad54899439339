// CWnd: attaching objects to windows, the framework's window procedure, the
// table dispatch with reflection, and the wrappers of the window system.
#include "platform/afx/wnd.h"

#include <algorithm>
#include <string>

#include "platform/afx/handle_maps.h"
#include "platform/afx/win_app.h"
#include "platform/afx/window_classes.h"

namespace {

// The object whose window CreateEx is making: the window's first message
// attaches it (before WM_NCCREATE and WM_CREATE reach its table).
thread_local CWnd* t_objectBeingCreated = nullptr;
// The object inside CreateEx, attached or not: a measure request sent during
// its creation may come before its parent can find it by id.
thread_local CWnd* t_objectInCreateEx = nullptr;
// The message the framework is handling, for Default().
thread_local afx::MessageArgs t_currentMessage;

HMENU IdAsMenu(UINT id) { return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)); }

}  // namespace

// ---- the window procedure -----------------------------------------------------

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages reach an object only through the permanent map. A window not yet in it is taken for
    // the one CreateEx is making, if there is one.
    CWnd* wnd = afx::PermanentWindow(hwnd);
    if (!wnd && t_objectBeingCreated) {
        wnd = t_objectBeingCreated;
        // Cleared before any handler runs, so that a child window made during WM_CREATE is not
        // attached to this object as well.
        t_objectBeingCreated = nullptr;
        wnd->AttachCreated(hwnd);
    }
    // A window of a framework class without an object still works: the procedure behind its class
    // handles everything.
    if (!wnd) return CallWindowProc(afx::OriginalProcOf(hwnd), hwnd, message, wParam, lParam);

    // Handlers can cause further messages, which enter here again. Saving the outer message lets a
    // handler call Default() after a nested SendMessage and still pass on its own message.
    const afx::MessageArgs outer = t_currentMessage;
    t_currentMessage = {message, wParam, lParam};
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    t_currentMessage = outer;
    // the object may have been deleted by a handler: then it left the map
    if (message == WM_NCDESTROY && afx::PermanentWindow(hwnd) == wnd) wnd->FinishNcDestroy();
    return result;
}

// Runs from AfxWndProc ahead of the first dispatch, so handlers of the earliest creation messages
// can already use m_hWnd and find the object by its handle.
void CWnd::AttachCreated(HWND hwnd)
{
    m_hWnd = hwnd;
    afx::AddPermanentWindow(hwnd, this);
}

// The last step of a window's life, run after WM_NCDESTROY has gone through the table. The handle
// and the map entry are dropped first, so PostNcDestroy sees an object without a window.
void CWnd::FinishNcDestroy()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    afx::RemovePermanentWindow(m_hWnd);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    // Must stay last: an override may delete the object, and no member may be touched afterwards.
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The table has the first say; a message it does not handle goes to the procedure the window
    // had behind the framework, and that result is returned.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // WM_COMMAND is routed by id and notification code instead of by message, so a plain message
    // row for it is not looked up here.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (result) *result = 0;
        return TRUE;
    }
    return DispatchRow(afx::RowKind::Message, message, 0, 0, {message, wParam, lParam}, result);
}

// Offers a command to the control that sent it, then to this window's table, and last to the
// application. The first that takes it ends the search; FALSE sends the message on to
// DefWindowProc.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const afx::MessageArgs args{WM_COMMAND, wParam, lParam};
    const HWND control = reinterpret_cast<HWND>(lParam);
    // lParam carries the control's handle for a control's notification and is zero for a menu
    // command, which therefore skips reflection.
    if (control && ReflectToChild(control, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    // The low word is the id and the high word the code: wParam 0x0001000A means id 10, code 1.
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (OnCmdMsg(id, code, args, nullptr)) return TRUE;
    // a command that no window lists goes to the application's table (ID_HELP)
    CWinApp* app = AfxGetApp();
    // Code 0 is what menu commands and BN_CLICKED carry. Other notification codes concern only the
    // windows involved and stop here.
    return code == 0 && app && app->OnCmdMsg(id, code, args, nullptr);
}

// The control's side of reflection. This version answers only WM_COMMAND; for any other reflected
// message it returns FALSE, and the parent goes on with its default handling.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_COMMAND) return FALSE;
    LRESULT kept = FALSE;
    // Reflected rows are matched by code alone, with id 0, since the control is itself the sender.
    // The row's answer lands in kept, apart from the message's result.
    if (!DispatchRow(afx::RowKind::Reflected, WM_COMMAND, HIWORD(wParam), 0, {message, wParam, lParam}, &kept))
        return FALSE;
    if (result) *result = 0;
    return kept != FALSE;  // an onReflectedEx handler's FALSE lets the parent see it too
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only a permanent object can have handlers of its own, so no temporary wrapper is made here.
    // A null child or one without an object counts as not handled.
    CWnd* wnd = child ? FromHandlePermanent(child) : nullptr;
    return wnd && wnd->OnChildNotify(message, wParam, lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CreateEx and SubclassWindow set m_pfnSuper. For a list box it is the list box's own
    // procedure, without which the control would neither draw nor react. An object that was merely
    // attached has none.
    if (m_pfnSuper) return CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, not the arguments a handler was given or has changed. It
// makes sense only while a message is being handled.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_currentMessage.message, t_currentMessage.wParam, t_currentMessage.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(MSG* msg)
{
    if (!msg) return FALSE;
    // Starts at the window the message is for and climbs through its parents, so the innermost
    // window can take a key before its dialog does. A message without a window skips the loop.
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
        // Checked after the window had its turn, so the top-level window is still asked. Going
        // further would reach its owner, because GetParent returns the owner of a popup.
        if (!(::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) break;
    }
    return FALSE;
}

// ---- the modal loop ------------------------------------------------------------

int CWnd::RunModalLoop(DWORD flags)
{
    m_bContinueModal = true;
    // The answer when the loop ends without EndModalLoop, for example on WM_QUIT or when the
    // window is destroyed.
    m_nModalResult = -1;
    bool showOnIdle = (flags & MLF_SHOWONIDLE) != 0;
    MSG msg;
    // Unlike CWinApp::Run, this loop does not call OnIdle, so it does not free temporary objects
    // itself.
    while (ContinueModal()) {
        // The window is shown once the queue first runs empty, after the messages that set it up.
        // The continue tests the loop condition again, as showing the window may have ended the
        // loop.
        if (showOnIdle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            showOnIdle = false;
            ShowWindow(SW_SHOWNORMAL);
            UpdateWindow();
            continue;
        }
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // This loop has consumed the WM_QUIT, so it is posted again with the same exit code;
            // otherwise the outer loop would keep running. An error (-1) just ends this loop.
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
            break;
        }
        CWinApp* app = AfxGetApp();
        // Going through the application object keeps its PreTranslateMessage override at work
        // during a modal loop. Without an application, the window tree is asked directly.
        if (!(app ? app->PreTranslateMessage(&msg) : WalkPreTranslateTree(&msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    m_bContinueModal = false;
    return m_nModalResult;
}

// The handle is tested too, since a window destroyed without EndModalLoop would otherwise leave
// the loop waiting for messages that cannot end it.
BOOL CWnd::ContinueModal() { return m_bContinueModal && m_hWnd; }

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    m_bContinueModal = false;  // the loop sees it after the message being handled
}

// ---- handles and objects -------------------------------------------------------

CWnd::~CWnd()
{
    // a main window object that goes without a window (a dialog that could
    // not be made) leaves no pointer behind for the start-up to use
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    // In a destructor, virtual calls reach CWnd's own versions, so a derived class's table and
    // PostNcDestroy no longer take part. Derived clean-up that needs the window must happen before
    // this point.
    if (m_hWnd && afx::PermanentWindow(m_hWnd) == this) DestroyWindow();
    // Still mapped means that the window could not be destroyed. Removing the entry keeps later
    // messages from reaching a dead object.
    if (m_hWnd && afx::PermanentWindow(m_hWnd) == this) afx::RemovePermanentWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    if (CWnd* wnd = afx::PermanentWindow(hwnd)) return wnd;
    // A temporary wrapper gives access to the window but receives none of its messages. It is
    // freed when the program is idle, so callers should keep the HWND and not this pointer.
    return afx::TemporaryWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? afx::PermanentWindow(hwnd) : nullptr; }

BOOL CWnd::Attach(HWND hwnd)
{
    // One object holds one window at a time. The map entry is made last, so a refused call leaves
    // the object unchanged. Attaching does not change the window's procedure; SubclassWindow does
    // that.
    if (m_hWnd || !hwnd || !::IsWindow(hwnd) || !afx::AddPermanentWindow(hwnd, this)) return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hwnd = m_hWnd;
    if (!hwnd) return nullptr;
    // a window we subclassed gets its own procedure back, so it keeps working
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    // For a window of a framework class the two procedures are equal and AfxWndProc stays: without
    // an object it calls that same procedure by itself. Only a procedure replaced by
    // SubclassWindow needs to be put back.
    if (proc == AfxWndProc && m_pfnSuper && m_pfnSuper != afx::OriginalProcOf(hwnd))
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    if (afx::PermanentWindow(hwnd) == this) afx::RemovePermanentWindow(hwnd);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    // Attached before the procedure is swapped, so the first message through AfxWndProc already
    // finds its object.
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    // The former procedure becomes m_pfnSuper and receives what the table leaves. Were AfxWndProc
    // itself stored there, an unhandled message would call it again without end.
    const auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // a window of a framework class already runs AfxWndProc
    m_pfnSuper = old == AfxWndProc ? afx::OriginalProcOf(hwnd) : old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->m_hWnd) return FALSE;
    // The control must already exist; an unknown id gives null here and FALSE to the caller.
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// ---- creation -----------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    // An object that already has a window is refused, as a second handle would replace the first
    // one.
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    // An override may change any field or refuse the creation. Everything below therefore reads cs
    // and not the parameters, the class name included.
    if (!PreCreateWindow(cs)) return FALSE;

    WNDPROC original = nullptr;
    const LPCSTR frameworkClass = afx::FrameworkClassFor(cs.lpszClass, &original);
    if (!frameworkClass) return FALSE;
    // Set ahead of CreateWindowEx, because messages sent during creation already pass through
    // DefWindowProc and need the procedure behind the class.
    m_pfnSuper = original;
    // Creation nests: a WM_CREATE handler often creates child windows through this same method.
    // The outer values are kept and put back once this window is done.
    CWnd* const outerCreated = t_objectBeingCreated;
    CWnd* const outerInCreate = t_objectInCreateEx;
    t_objectBeingCreated = this;
    t_objectInCreateEx = this;
    // AfxWndProc attaches the object during this call, on the window's first message, so m_hWnd is
    // set before the call returns.
    const HWND hwnd = ::CreateWindowEx(cs.dwExStyle, frameworkClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                       cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Still pointing here means that no message arrived. It must not stay, or the next unrelated
    // window would be attached to this object.
    if (t_objectBeingCreated == this) t_objectBeingCreated = outerCreated;
    t_objectInCreateEx = outerInCreate;
    if (!hwnd) {
        if (!m_hWnd) m_pfnSuper = nullptr;
        return FALSE;
    }
    return m_hWnd == hwnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // Turns the edges into a position and size: left 10 and right 110 give a width of 100. The id
    // travels in the menu parameter, which for a child window holds its id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, IdAsMenu(id), param);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    // Copied first, since WM_NCDESTROY clears m_hWnd while the system call is still running.
    const HWND hwnd = m_hWnd;
    if (!hwnd) return FALSE;
    const BOOL ok = ::DestroyWindow(hwnd);
    // an attached window that did not run the framework's procedure sent us no WM_NCDESTROY
    if (m_hWnd == hwnd && !::IsWindow(hwnd)) {
        // Does the map and handle part of FinishNcDestroy by hand; PostNcDestroy is not called on
        // this path.
        afx::RemovePermanentWindow(hwnd);
        m_hWnd = nullptr;
        m_pfnSuper = nullptr;
    }
    return ok;
}

// ---- default handlers -------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These base handlers have no rows in CWnd's table; a derived class lists the ones it wants. They
// ignore their arguments and pass on the current message, so changed arguments given by an
// override have no effect.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }

void CWnd::OnDrawItem(int id, LPDRAWITEMSTRUCT dis)
{
    const auto lp = reinterpret_cast<LPARAM>(dis);
    // For a menu item hwndItem holds a menu handle and not a window, so it cannot be reflected.
    if (dis && dis->CtlType != ODT_MENU &&
        ReflectToChild(dis->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(id), lp, nullptr))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
{
    if (mis && mis->CtlType != ODT_MENU) {
        // a variable-height list box asks while rows are added, a fixed-height
        // one while it is being created: find it by id, not by its handle
        HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        // Used when the parent cannot find the control by id yet. The object inside CreateEx is
        // taken only if it is already attached and its id matches, so a request for another
        // control is not misdirected.
        if (!control && t_objectInCreateEx && t_objectInCreateEx->m_hWnd &&
            ::GetDlgCtrlID(t_objectInCreateEx->m_hWnd) == static_cast<int>(mis->CtlID))
            control = t_objectInCreateEx->m_hWnd;
        // With no control found this returns FALSE, and the default handling gives the answer.
        if (ReflectToChild(control, WM_MEASUREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(mis), nullptr))
            return;
    }
    Default();
}

void CWnd::OnDeleteItem(int id, LPDELETEITEMSTRUCT dis)
{
    if (dis &&
        ReflectToChild(dis->hwndItem, WM_DELETEITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(dis), nullptr))
        return;
    Default();
}

int CWnd::OnCompareItem(int id, LPCOMPAREITEMSTRUCT cis)
{
    // Unlike the other item requests, the answer matters here: the control's comparison comes back
    // through result and becomes the message's return value.
    LRESULT result = 0;
    if (cis &&
        ReflectToChild(cis->hwndItem, WM_COMPAREITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(cis), &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    LRESULT result = 0;
    // The handler's arguments no longer hold the raw message: WM_CTLCOLOREDIT, for instance,
    // arrives as type 1, its distance from WM_CTLCOLORMSGBOX. The control is therefore given the
    // saved message, with its original wParam and lParam.
    if (wnd &&
        ReflectToChild(wnd->m_hWnd, t_currentMessage.message, t_currentMessage.wParam, t_currentMessage.lParam,
                       &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

// Requests that a parent receives on behalf of its controls. The rows lead to handlers that ask
// the control's own object first; a derived class that lists one of these messages itself decides
// whether to call the base handler.
const MessageMap<CWnd> CWnd::messageMap{&CCmdTarget::messageMap,
                                        {
                                            on(WM_DRAWITEM, &CWnd::OnDrawItem),
                                            on(WM_MEASUREITEM, &CWnd::OnMeasureItem),
                                            on(WM_DELETEITEM, &CWnd::OnDeleteItem),
                                            on(WM_COMPAREITEM, &CWnd::OnCompareItem),
                                            on(WM_CTLCOLORMSGBOX, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLOREDIT, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLORLISTBOX, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLORBTN, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLORDLG, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLORSCROLLBAR, &CWnd::OnCtlColor),
                                            on(WM_CTLCOLORSTATIC, &CWnd::OnCtlColor),
                                        }};

// ---- wrappers -----------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT rc) const
{
    // A failed call gives an empty rectangle, so the caller never works with leftover values.
    if (rc && !::GetClientRect(m_hWnd, rc)) *rc = RECT{};
}

void CWnd::GetWindowRect(LPRECT rc) const
{
    if (rc && !::GetWindowRect(m_hWnd, rc)) *rc = RECT{};
}

void CWnd::ClientToScreen(LPPOINT pt) const
{
    if (pt) ::ClientToScreen(m_hWnd, pt);
}

void CWnd::ClientToScreen(LPRECT rc) const
{
    // A RECT is laid out as two points, left/top and right/bottom, hence the cast and the count of
    // 2. A null window stands for the screen.
    if (rc) ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rc), 2);
}

void CWnd::ScreenToClient(LPPOINT pt) const
{
    if (pt) ::ScreenToClient(m_hWnd, pt);
}

void CWnd::ScreenToClient(LPRECT rc) const
{
    if (rc) ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rc), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rc, BOOL repaint)
{
    if (rc) MoveWindow(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // No insertAfter means HWND_TOP, which raises the window unless flags contain SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rc, BOOL erase) { ::InvalidateRect(m_hWnd, rc, erase); }
void CWnd::ValidateRect(LPCRECT rc) { ::ValidateRect(m_hWnd, rc); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rc, UINT flags) { return ::RedrawWindow(m_hWnd, rc, nullptr, flags); }
// Returns the window that had the focus before, or null. It may be a temporary object.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font asks the control for its default font; the low word of lParam says whether to
    // redraw at once.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), MAKELPARAM(redraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text ? text : ""); }
int CWnd::GetWindowText(LPTSTR buf, int max) const { return ::GetWindowText(m_hWnd, buf, max); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::GetWindowText(CString& text) const
{
    const int length = std::max(0, GetWindowTextLength());
    // The buffer size counts the terminating null: for "Save" the length is 4 and the call may
    // write 5 characters.
    const int got = ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
    // The text may have changed since its length was read, so the count actually copied decides,
    // held within the buffer.
    text.ReleaseBuffer(std::clamp(got, 0, length));
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    // Returns the icon that was set before, not the new one.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    const DWORD style = GetStyle();
    // Bits are removed before others are added, so a bit named in both ends up set: style 6,
    // remove 2, add 1 gives 5.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // Some styles, such as borders, take effect only after SetWindowPos with SWP_FRAMECHANGED,
    // which the caller passes here. Position, size, order and activation stay as they are.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text ? text : ""); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing item gives an empty text and length 0 instead of the caller's
    // old text.
    text.Empty();
    if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
    return text.GetLength();
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

CWnd* CWnd::GetTopLevelParent() const
{
    // Stops at the first window without WS_CHILD, so a dialog is its own top level and its owner
    // is not reached.
    HWND top = m_hWnd;
    while (top && (::GetWindowLong(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top)) top = ::GetParent(top);
    return FromHandle(top);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_hWnd) return;
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect rc;
    GetWindowRect(rc);
    const bool child = (GetStyle() & WS_CHILD) != 0;
    CRect over;
    if (child) {
        // a child is centred in its parent's client area, in the parent's coordinates
        const HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &over);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rc), 2);
    } else {
        const HWND center = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        // A hidden or minimised owner has no useful place on the screen, so the work area is used
        // instead.
        if (center && ::IsWindowVisible(center) && !::IsIconic(center)) ::GetWindowRect(center, &over);
        else over = work;
    }
    // Half the spare width goes to the left: over from 100 with width 400 and a window 200 wide
    // give x = 200. A larger window gets a negative offset.
    int x = over.left + (over.Width() - rc.Width()) / 2;
    int y = over.top + (over.Height() - rc.Height()) / 2;
    if (!child) {
        // kept inside the work area, its top-left corner first
        x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - rc.Width()));
        // The upper limit is applied before the lower one, so a window too tall for the work area
        // keeps its top edge visible: top 0, bottom 600 and height 700 limit y to -100, then raise
        // it to 0.
        y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - rc.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Pair each call with ReleaseDC on the same window. The CDC comes from FromHandle, so use it only
// within the current handler.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

// Without a proc the timer arrives as WM_TIMER, which a derived class's OnTimer row receives with
// the id.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    // The caption falls back to the application's name, and to an empty one when there is no
    // application object or it has no name.
    if (!caption) caption = AfxGetApp() && AfxGetApp()->m_pszAppName ? AfxGetApp()->m_pszAppName : "";
    return ::MessageBox(m_hWnd, text ? text : "", caption, type);
}

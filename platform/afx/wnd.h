// CWnd: a C++ object attached to a window. The framework's window procedure
// finds the object of a window and runs the handler that its class's table
// lists for the message; what no row lists goes to the procedure the object
// replaced (Default). A child's notifications are first offered back to the
// child (reflection), then looked up in the parent's table.
#pragma once

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_objects.h"
#include "platform/afx/geometry.h"
#include "platform/winapi.h"

class CDataExchange;

inline constexpr DWORD MLF_SHOWONIDLE = 0x0002;  // RunModalLoop: show the window once the queue is empty

// The window procedure of every window the framework made or subclassed.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;  // destroys a window that is still attached

    // --- handles and objects ---
    // The object attached to hwnd; for a window with none, a temporary
    // object that lives until the framework is next idle. Null for null.
    static CWnd* FromHandle(HWND hwnd);
    // The object attached to hwnd, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    BOOL Attach(HWND hwnd);  // FALSE when either side is attached already or hwnd is no window
    HWND Detach();
    // Attaches and puts the framework's procedure in front of the window's own.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // --- creation ---
    // Creates the window with this object attached from its first message on,
    // so that WM_NCCREATE and WM_CREATE reach the table. A null class gives
    // the framework's plain window class.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();
    // Runs before the window is made; may change the parameters. FALSE stops it.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs when an existing window is attached by SubclassWindow, before the
    // framework's procedure takes over.
    virtual void PreSubclassWindow();
    // Runs after the window's last message (WM_NCDESTROY), when the object is detached.
    virtual void PostNcDestroy();

    // --- message handling ---
    virtual const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }
    static const MessageMap<CWnd> messageMap;
    // Looks the message up in the table and runs its handler; else Default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The table lookup alone; TRUE when a row handled the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: the child's reflection first, then this table, then the application's.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification or owner-draw request of this control that reached its
    // parent; TRUE when this object took it (a reflected row, or DrawItem...).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers the notification in `message` from `child` to the child's object.
    static BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The procedure this object replaced, with the given message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure this object replaced, with the message being handled.
    LRESULT Default();
    // Runs before the message is translated and dispatched; TRUE takes it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers the message to PreTranslateMessage of the objects from its window
    // up to its top-level window; TRUE when one took it.
    static BOOL WalkPreTranslateTree(MSG* msg);

    // --- the modal loop ---
    // Runs messages until EndModalLoop is called or ContinueModal says no:
    // each goes first to the application's PreTranslateMessage (without one,
    // to WalkPreTranslateTree), and is translated and dispatched unless that
    // took it. WM_QUIT ends the loop and goes on to the loop outside. With
    // MLF_SHOWONIDLE the window is shown once the queue first runs empty.
    // Returns EndModalLoop's result, -1 when the loop ended otherwise.
    int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    WNDPROC GetSuperWndProc() const { return m_pfnSuper; }

    // --- data exchange (dialogs and their controls) ---
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // --- wrappers of the window system ---
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void GetClientRect(LPRECT rc) const;
    void GetWindowRect(LPRECT rc) const;
    void ClientToScreen(LPPOINT pt) const;
    void ClientToScreen(LPRECT rc) const;
    void ScreenToClient(LPPOINT pt) const;
    void ScreenToClient(LPRECT rc) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rc, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rc, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rc);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rc = nullptr, UINT flags = RDW_INVALIDATE | RDW_ERASE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buf, int max) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT cmd) const;
    BOOL IsChild(const CWnd* wnd) const;
    // Centres the window over its owner (a top-level window) or its parent (a
    // child), or over the work area when there is none; kept on the screen.
    void CenterWindow(CWnd* alternateOwner = nullptr);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // --- default handlers: each runs Default() for the message being handled ---
    // (the arguments are not passed on: Default repeats the original message)
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnClose();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnCaptureChanged(CWnd* wnd);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    UINT OnGetDlgCode();
    // The owner-draw requests and colour queries of child controls: passed on
    // to the control's object (DrawItem, MeasureItem, ...), else Default.
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    void OnDeleteItem(int id, LPDELETEITEMSTRUCT dis);
    int OnCompareItem(int id, LPCOMPAREITEMSTRUCT cis);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

protected:
    WNDPROC m_pfnSuper = nullptr;   // the procedure that Default calls
    bool m_bContinueModal = false;  // RunModalLoop runs, and EndModalLoop has not been called
    int m_nModalResult = -1;

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;
    void AttachCreated(HWND hwnd);  // the object being created meets its window
    void FinishNcDestroy();
};

#include "platform/afx/message_rows.h"

// CDialog: dialogs from template resources, run by the dialog manager.
#include "platform/afx/dialog.h"

#include "platform/afx/data_exchange.h"
#include "platform/afx/win_app.h"
#include "platform/user/modal_dialog.h"

namespace {
// The dialog whose window the dialog manager is making: its procedure's first
// message attaches it.
thread_local CDialog* t_dialogBeingCreated = nullptr;
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
{
    SetTemplate(MAKEINTRESOURCE(templateId));
    // Only a numeric template supplies a help id; a named one leaves it 0.
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
{
    SetTemplate(templateName);
    m_pParentWnd = parent;
}

void CDialog::SetTemplate(LPCTSTR templateName)
{
    // A resource id travels as a small number in the pointer and must not be read as text. A real
    // name is copied, so the caller's buffer need not outlive the call.
    if (templateName && !IS_INTRESOURCE(templateName)) {
        m_templateName = templateName;
        templateName = m_templateName.c_str();
    }
    m_lpszTemplateName = templateName;
}

const MessageMap<CDialog> CDialog::messageMap{&CWnd::messageMap,
                                              {
                                                  onCommand(IDOK, &CDialog::OnOK),
                                                  onCommand(IDCANCEL, &CDialog::OnCancel),
                                              }};

HWND CDialog::OwnerWindow() const
{
    // The main window may be this very dialog, which cannot own itself; it then gets no owner.
    const CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hwnd = owner && owner != this ? owner->m_hWnd : nullptr;
    // the owner of a dialog is a top-level window
    while (hwnd && (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && ::GetParent(hwnd)) hwnd = ::GetParent(hwnd);
    return ::IsWindow(hwnd) ? hwnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd || !m_lpszTemplateName) return -1;
    const HINSTANCE inst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    if (!::FindResource(inst, m_lpszTemplateName, RT_DIALOG)) return -1;
    // Saved and put back after creation, so one dialog can be made while another is still being
    // created.
    CDialog* const outer = t_dialogBeingCreated;
    t_dialogBeingCreated = this;
    m_bModal = true;
    const HWND owner = OwnerWindow();
    const HWND dlg =
        user::BeginModalDialog(inst, m_lpszTemplateName, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    t_dialogBeingCreated = outer;
    INT_PTR result = -1;
    if (dlg) {
        // Read before the loop, because the dialog's window may be destroyed during the run and
        // could no longer name its owner.
        const HWND dialogOwner = ::GetWindow(dlg, GW_OWNER);
        // The loop runs only if the window is still attached to this object; the finishing call is
        // made either way.
        if (m_hWnd == dlg) RunModalLoop();
        result = user::FinishModalDialog(dlg, dialogOwner);
    }
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCE(templateId), parent); }

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    if (m_hWnd || !templateName) return FALSE;
    SetTemplate(templateName);
    // A null parent keeps the one given to the constructor.
    if (parent) m_pParentWnd = parent;
    const HINSTANCE inst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    CDialog* const outer = t_dialogBeingCreated;
    t_dialogBeingCreated = this;
    const HWND hwnd =
        ::CreateDialogParam(inst, m_lpszTemplateName, OwnerWindow(), DialogProc, reinterpret_cast<LPARAM>(this));
    t_dialogBeingCreated = outer;
    // A window alone is not enough: it must also be the one attached to this object.
    return hwnd && m_hWnd == hwnd;
}

INT_PTR CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
    if (!dialog && t_dialogBeingCreated) {
        dialog = t_dialogBeingCreated;
        // Cleared at once, so another dialog window whose messages arrive during creation is not
        // taken for this object.
        t_dialogBeingCreated = nullptr;
        dialog->AttachCreated(hwnd);
        // from here on the dialog's messages pass through its table first
        dialog->m_pfnSuper =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    }
    // FALSE leaves the message to the dialog manager's default handling.
    if (!dialog || message != WM_INITDIALOG) return FALSE;
    BOOL focusDefault = TRUE;
    dialog->RunInitDialog(&focusDefault);
    return focusDefault;
}

void CDialog::RunInitDialog(BOOL* focusDefault)
{
    CRect before;
    GetWindowRect(before);
    *focusDefault = OnInitDialog();
    // a top-level dialog with no placing style of its own that OnInitDialog
    // left where it was is centred
    const DWORD style = GetStyle();
    CRect after;
    GetWindowRect(after);
    // Comparing the rectangles from before and after OnInitDialog shows whether it placed or
    // resized the dialog; if so, that position is kept.
    if (!(style & WS_CHILD) && !(style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) && after == before) CenterWindow();
}

BOOL CDialog::OnInitDialog()
{
    // An override that doesn't call this base version must fill the controls itself.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result)
{
    if (!m_hWnd) return;
    ::EndDialog(m_hWnd, result);
    // an ended modeless dialog is hidden; DestroyWindow or its object's end removes it
    if (!m_bModal) ShowWindow(SW_HIDE);
}

// With a last argument of 0 the first is a direction, 0 for next and 1 for previous; GotoDlgCtrl
// passes 1 to say it is a window handle.
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
// The reply carries DC_HASDEFID in the high word when there is a default button, so callers
// compare only the LOWORD with an id.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

// TRUE means the message has been handled and must not be dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* msg) { return m_hWnd && msg && ::IsDialogMessage(m_hWnd, msg); }

BOOL CDialog::ContinueModal() { return CWnd::ContinueModal() && !user::ModalDialogEnded(m_hWnd); }

// The sample's dialog.
#include "sample_dlg.h"

#include "resource.h"

// Fills a list box with four names, adds a numbered one at each button click, and puts the
// selected name in the window title when the list reports a selection change.
CSampleDlg::CSampleDlg(CWnd* pParent) : CDialog(IDD_SAMPLE_DIALOG, pParent), m_nAdded(0) {}

const MessageMap<CSampleDlg> CSampleDlg::messageMap{
    &CDialog::messageMap,
    {
        onNotify(BN_CLICKED, IDC_ADD, &CSampleDlg::OnAdd),
        onNotify(LBN_SELCHANGE, IDC_NAMES, &CSampleDlg::OnNamesSelChange),
    }};

void CSampleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAMES, m_names);
}

BOOL CSampleDlg::OnInitDialog()
{
    // Comes first: in MFC the base runs DoDataExchange, which attaches m_names before AddString
    // needs it.
    CDialog::OnInitDialog();
    const char* names[] = {"Ada", "Grace", "Edsger", "Barbara"};
    for (const char* name : names) m_names.AddString(name);
    m_names.SetCurSel(0);
    return TRUE;
}

void CSampleDlg::OnAdd()
{
    CString name;
    // Raised before use, so the first click adds "Name 1".
    name.Format("Name %d", ++m_nAdded);
    m_names.SetCurSel(m_names.AddString(name));
}

void CSampleDlg::OnNamesSelChange()
{
    CString name;
    m_names.GetText(m_names.GetCurSel(), name);
    SetWindowText("Framework sample: " + name);
}

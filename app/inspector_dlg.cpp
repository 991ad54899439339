/*
 * Builds the dialog in stages: the constructor loads the icon, then OnInitDialog creates one heap
 * entry per demonstration row and hands the same pointer to the list. The pointers stay in
 * m_entries, from which the destructor deletes them. The message table routes painting and the
 * drag-icon query to handlers that supply the icon for a minimised window.
 */
#include "app/inspector_dlg.h"

#include "app/demo_rows.h"

#include <iterator>

// The fill loop indexes kDemoRows up to kEntryCount, so a larger count would read past the table
// and a smaller one would drop rows.
static_assert(std::size(kDemoRows) == CInspectorDlg::kEntryCount, "one entry per demonstration row");

const MessageMap<CInspectorDlg> CInspectorDlg::messageMap{&CDialog::messageMap,
                                                          {
                                                              on(WM_PAINT, &CInspectorDlg::OnPaint),
                                                              on(WM_QUERYDRAGICON, &CInspectorDlg::OnQueryDragIcon),
                                                          }};

// Nulling m_entries lets the destructor delete every slot even if OnInitDialog never ran.
CInspectorDlg::CInspectorDlg(CWnd* pParent) : CDialog(IDD, pParent), m_entries{}
{
    m_hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON),
                         MAKEINTRESOURCE(IDR_MAINFRAME));
}

CInspectorDlg::~CInspectorDlg()
{
    for (CInspectorEntry* entry : m_entries) delete entry;
}

void CInspectorDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_INSPECTOR, m_list); }

BOOL CInspectorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();  // attaches the list before any row is added

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    for (int i = 0; i < kEntryCount; ++i) {
        const DemoRow& row = kDemoRows[i];
        m_entries[i] = new CInspectorEntry(row.name, row.value, row.kind, row.choices);
        m_list.AddEntry(m_entries[i]);
    }
    return TRUE;  // the focus goes to the first tab stop, the OK button
}

void CInspectorDlg::OnPaint()
{
    // Leaves before CPaintDC is built, because its BeginPaint would validate the region the base
    // class still has to paint.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // The + 1 rounds an odd gap up: width 37 with a 32-pixel icon gives (5 + 1) / 2 = 3.
    int x = (rect.Width() - cxIcon + 1) / 2;
    int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CInspectorDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

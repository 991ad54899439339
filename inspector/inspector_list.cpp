#include "inspector/inspector_list.h"

#include "inspector/choice_list.h"
#include "inspector/color_text.h"
#include "platform/afx/afxdlgs.h"
#include "res/resource.h"

namespace {

constexpr DWORD kChoiceEditorStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
constexpr DWORD kTextEditorStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPickButtonStyle = WS_CHILD | WS_VISIBLE;
static_assert(kChoiceEditorStyle == 0x50800403);
static_assert(kTextEditorStyle == 0x50800080);
static_assert(kPickButtonStyle == 0x50000000);

constexpr COLORREF kNameCellColor = RGB(192, 192, 192);
constexpr int kTextInset = 3;

}  // namespace

const MessageMap<CInspectorList> CInspectorList::messageMap{
    &CListBox::messageMap,
    {
        on(WM_CREATE, &CInspectorList::OnCreate),
        onReflected(LBN_SELCHANGE, &CInspectorList::OnSelChange),
        on(WM_LBUTTONUP, &CInspectorList::OnLButtonUp),
        on(WM_LBUTTONDOWN, &CInspectorList::OnLButtonDown),
        on(WM_MOUSEMOVE, &CInspectorList::OnMouseMove),
        onNotify(CBN_KILLFOCUS, IDC_CHOICE_EDITOR, &CInspectorList::OnChoiceKillFocus),
        onNotify(CBN_SELCHANGE, IDC_CHOICE_EDITOR, &CInspectorList::OnChoiceSelChange),
        onNotify(EN_KILLFOCUS, IDC_TEXT_EDITOR, &CInspectorList::OnTextKillFocus),
        onNotify(EN_CHANGE, IDC_TEXT_EDITOR, &CInspectorList::OnTextChange),
        onNotify(BN_CLICKED, IDC_PICK_BUTTON, &CInspectorList::OnPickClicked),
        // A drag whose capture another window takes ends cleanly, pointer freed.
        on(WM_CAPTURECHANGED, &CInspectorList::OnCaptureChanged),
        // A confinement that outlived its drag does not outlive the list.
        on(WM_DESTROY, &CInspectorList::OnDestroy),
        on(LB_GETROWTEXT, &CInspectorList::OnGetRowText),
    }};

CInspectorList::CInspectorList()
        : m_nCurRow(1), m_nSplitX(0), m_nDragTop(0), m_nDragBottom(0), m_nDragX(0), m_bDragging(FALSE),
          m_hSplitCursor(nullptr), m_nEditRow(-1)
{
}

void CInspectorList::ResetSplit()
{
    m_nSplitX = 0;
    m_bDragging = FALSE;
}

void CInspectorList::LoadEditorResources()
{
    m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
    m_editorFont.CreatePointFont(80, "MS Sans Serif");
}

void CInspectorList::PreSubclassWindow()
{
    ResetSplit();
    m_nCurRow = 1;  // the second row, not the first: the editors serve it until the first release
    LoadEditorResources();
}

BOOL CInspectorList::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CListBox::PreCreateWindow(cs)) return FALSE;
    cs.style &= ~static_cast<LONG>(LBS_OWNERDRAWVARIABLE | LBS_SORT);
    cs.style |= LBS_OWNERDRAWFIXED;
    ResetSplit();
    return TRUE;
}

int CInspectorList::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1) return -1;
    ResetSplit();
    LoadEditorResources();
    return 0;
}

int CInspectorList::AddEntry(CInspectorEntry* pEntry)
{
    int row = AddString("");
    if (row >= 0) SetItemDataPtr(row, pEntry);
    return row;
}

void CInspectorList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = kRowHeight;
}

void CInspectorList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);

    // The divider is placed once, at the first draw request, even one that paints nothing.
    if (m_nSplitX == 0) m_nSplitX = (rc.right - rc.left) / 2;
    CRect name(rc.left, rc.top, m_nSplitX - 1, rc.bottom);
    CRect value(m_nSplitX, rc.top, rc.right, rc.bottom);

    const int row = static_cast<int>(lpDrawItemStruct->itemID);
    if (row != -1) {
        // Action and state are not consulted: a selected row looks like any other.
        dc.FillSolidRect(name, kNameCellColor);
        dc.DrawEdge(name, EDGE_SUNKEN, BF_BOTTOMRIGHT);
        dc.DrawEdge(value, EDGE_SUNKEN, BF_BOTTOM);

        dc.SetBkMode(TRANSPARENT);
        if (CInspectorEntry* entry = EntryAt(row)) {
            CRect nameText(name.left + kTextInset, name.top + kTextInset, name.right - kTextInset,
                           name.bottom + kTextInset);
            dc.DrawText(entry->m_strName, nameText, DT_SINGLELINE);
            // The value's rectangle reaches past the cell: a long value runs on to the list's edge.
            CRect valueText(value.left + kTextInset, value.top + kTextInset, value.right + kTextInset,
                            value.bottom + kTextInset);
            dc.DrawText(entry->m_strValue, valueText, DT_SINGLELINE);
        }
    }
    dc.Detach();
}

LRESULT CInspectorList::OnGetRowText(WPARAM wParam, LPARAM lParam)
{
    CInspectorEntry* entry = EntryAt(static_cast<int>(wParam));
    auto* text = reinterpret_cast<LBROWTEXT*>(lParam);
    if (entry == nullptr || text == nullptr) return LB_ERR;
    text->name = static_cast<LPCTSTR>(entry->m_strName);
    text->description = static_cast<LPCTSTR>(entry->m_strValue);
    text->valueLeft = m_nSplitX > 0 ? m_nSplitX : -1;  // once the rows were drawn
    return TRUE;
}

CInspectorEntry* CInspectorList::EntryAt(int row)
{
    if (row < 0 || row >= GetCount()) return nullptr;
    return static_cast<CInspectorEntry*>(GetItemDataPtr(row));
}

// ---- in-place editors ---------------------------------------------------------

void CInspectorList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        EndDrag(point.x);
        return;
    }
    // The row must be recorded before the list box's own release handling
    // raises the selection change that opens the editor.
    BOOL bOutside = FALSE;
    m_nCurRow = static_cast<int>(ItemFromPoint(point, bOutside));
    Default();
}

void CInspectorList::OnSelChange()
{
    CInspectorEntry* entry = EntryAt(m_nCurRow);
    if (entry == nullptr) return;
    m_nEditRow = m_nCurRow;

    CRect r;
    GetItemRect(m_nCurRow, r);
    r.left = m_nSplitX;

    // The choice and text editors hide themselves when they lose the focus.
    if (m_pickButton.GetSafeHwnd()) m_pickButton.ShowWindow(SW_HIDE);

    switch (entry->m_nKind) {
    case EK_CHOICE: {
        if (m_choiceBox.GetSafeHwnd()) {
            // The dropped list keeps the height it got at creation.
            m_choiceBox.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
        } else {
            m_choiceBox.Create(kChoiceEditorStyle, CRect(r.left, r.top, r.right, r.bottom + kDropDownExtra), this,
                               IDC_CHOICE_EDITOR);
            m_choiceBox.SetFont(&m_editorFont, TRUE);
        }
        m_choiceBox.ResetContent();
        m_choiceBox.AddString("");
        for (const CString& piece : SplitChoiceList(entry->m_strChoices)) m_choiceBox.AddString(piece);
        m_choiceBox.ShowWindow(SW_SHOW);
        m_choiceBox.SetFocus();
        int match = m_choiceBox.FindStringExact(0, entry->m_strValue);
        m_choiceBox.SetCurSel(match == CB_ERR ? 0 : match);
        break;
    }
    case EK_TEXT:
        r.bottom -= kEditorBottomGap;
        if (m_textBox.GetSafeHwnd()) {
            m_textBox.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
        } else {
            m_textBox.Create(kTextEditorStyle, r, this, IDC_TEXT_EDITOR);
            m_textBox.LimitText(0);  // a value of any length is stored whole
            m_textBox.SetFont(&m_editorFont, TRUE);
        }
        m_textBox.ShowWindow(SW_SHOW);
        m_textBox.SetFocus();
        m_textBox.SetWindowText(entry->m_strValue);
        break;
    default: ShowPickButton(r); break;
    }
}

void CInspectorList::ShowPickButton(CRect r)
{
    if (r.Width() > kPickButtonWidth) r.left = r.right - kPickButtonWidth;
    r.bottom -= kEditorBottomGap;
    if (m_pickButton.GetSafeHwnd()) {
        m_pickButton.MoveWindow(r, TRUE);
    } else {
        m_pickButton.Create("...", kPickButtonStyle, r, this, IDC_PICK_BUTTON);
        m_pickButton.SetFont(&m_editorFont, TRUE);
    }
    m_pickButton.ShowWindow(SW_SHOW);
    m_pickButton.SetFocus();
}

void CInspectorList::OnChoiceSelChange()
{
    if (!m_choiceBox.GetSafeHwnd()) return;
    CInspectorEntry* entry = EntryAt(m_nEditRow);
    int sel = m_choiceBox.GetCurSel();
    if (entry == nullptr || sel == CB_ERR) return;
    m_choiceBox.GetLBText(sel, entry->m_strValue);
}

void CInspectorList::OnTextChange()
{
    CInspectorEntry* entry = EntryAt(m_nEditRow);
    if (entry == nullptr || !m_textBox.GetSafeHwnd()) return;
    m_textBox.GetWindowText(entry->m_strValue);
}

void CInspectorList::OnChoiceKillFocus()
{
    m_choiceBox.ShowWindow(SW_HIDE);
    Invalidate(TRUE);
}

void CInspectorList::OnTextKillFocus()
{
    m_textBox.ShowWindow(SW_HIDE);
    Invalidate(TRUE);
}

// ---- value pickers ----------------------------------------------------------------

void CInspectorList::OnPickClicked()
{
    CInspectorEntry* entry = EntryAt(m_nEditRow);
    if (entry == nullptr) return;

    CString picked;
    switch (entry->m_nKind) {
    case EK_COLOR: {
        CColorDialog dlg(ReadColorText(entry->m_strValue), 0);
        if (dlg.DoModal() != IDOK) return;
        picked = WriteColorText(dlg.GetColor());
        break;
    }
    case EK_FONT: {
        CFontDialog dlg(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
        if (dlg.DoModal() != IDOK) return;
        picked = dlg.m_lf.lfFaceName;
        break;
    }
    case EK_FILE: {
        CFileDialog dlg(TRUE, nullptr, nullptr, 0, "Gif Files (*.gif)|*.gif||", nullptr);
        dlg.m_ofn.lpstrTitle = "Select file";
        // The folder of the current value; it must outlive the dialog.
        CString folder;
        if (!entry->m_strValue.IsEmpty()) {
            int lastSlash = entry->m_strValue.ReverseFind('/');
            folder = lastSlash == 0 ? CString("/") : entry->m_strValue.Left(lastSlash);
            if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder;
        }
        if (dlg.DoModal() != IDOK) return;
        picked = dlg.GetPathName();
        break;
    }
    default: return;
    }
    // Hide, store, repaint: the button does not come back until the next selection change.
    m_pickButton.ShowWindow(SW_HIDE);
    entry->m_strValue = picked;
    Invalidate(TRUE);
}

// ---- divider dragging ---------------------------------------------------------------

bool CInspectorList::InSplitHitZone(CPoint point) const
{
    return point.x >= m_nSplitX - kSplitHitZone && point.x <= m_nSplitX + kSplitHitZone;
}

void CInspectorList::InvertSplitLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    int oldMode = pDC->SetROP2(R2_NOT);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SetROP2(oldMode);
}

void CInspectorList::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!InSplitHitZone(point)) {
        m_bDragging = FALSE;
        Default();
        return;
    }
    ::SetCursor(m_hSplitCursor);
    CRect confine;
    GetWindowRect(confine);
    confine.left += kDragInset;
    confine.right -= kDragInset;
    ::ClipCursor(confine);
    ::GetClipCursor(m_confinement);  // as the window system holds it, cut to the screen
    if (m_choiceBox.GetSafeHwnd()) m_choiceBox.ShowWindow(SW_HIDE);
    if (m_textBox.GetSafeHwnd()) m_textBox.ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(client);
    m_nDragTop = client.top;
    m_nDragBottom = client.bottom;
    m_bDragging = TRUE;
    m_nDragX = point.x;
    CClientDC dc(this);
    InvertSplitLine(&dc, m_nDragX, m_nDragTop, m_nDragX, m_nDragBottom);
    SetCapture();
    // The press is not passed on: it neither selects a row nor takes the focus.
}

void CInspectorList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CClientDC dc(this);
        InvertSplitLine(&dc, m_nDragX, m_nDragTop, m_nDragX, m_nDragBottom);
        InvertSplitLine(&dc, point.x, m_nDragTop, point.x, m_nDragBottom);
        m_nDragX = point.x;
    } else if (InSplitHitZone(point)) {
        ::SetCursor(m_hSplitCursor);
    } else {
        Default();
    }
}

void CInspectorList::EndDrag(int x)
{
    m_bDragging = FALSE;
    if (GetCapture() == this) ::ReleaseCapture();
    ::ClipCursor(nullptr);
    CClientDC dc(this);
    InvertSplitLine(&dc, x, m_nDragTop, x, m_nDragBottom);
    m_nSplitX = x;  // not clamped
    Invalidate(TRUE);
}

// A drag whose capture was taken away ends where it stands: the pointer is
// freed, the line removed, and the divider keeps its place.
void CInspectorList::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bDragging && pWnd != this) {
        m_bDragging = FALSE;
        ::ClipCursor(nullptr);
        CClientDC dc(this);
        InvertSplitLine(&dc, m_nDragX, m_nDragTop, m_nDragX, m_nDragBottom);
    }
    Default();
}

// Frees the pointer only while the confinement is still the one the last drag set.
void CInspectorList::OnDestroy()
{
    CRect now;
    if (!m_confinement.IsRectEmpty() && ::GetClipCursor(now) && now == m_confinement) ::ClipCursor(nullptr);
    Default();
}

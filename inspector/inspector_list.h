// The inspector list: a list box that shows one CInspectorEntry per row, the
// name on a grey cell at the left and the value at the right, opens an editor
// over the value of the chosen row, and lets the divider between the two
// columns be dragged.
#pragma once

#include "inspector/inspector_entry.h"
#include "platform/afx/afxwin.h"

class CInspectorList : public CListBox {
public:
    CInspectorList();

    // Appends a row for the entry, which the caller keeps owning; returns the
    // row's index, or the list box's error value.
    int AddEntry(CInspectorEntry* pEntry);

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    static constexpr int kRowHeight = 20;
    static constexpr int kSplitHitZone = 5;  // pixels either side of the divider
    static constexpr int kDragInset = 10;    // pointer confinement inside the window rectangle
    static constexpr int kPickButtonWidth = 25;
    static constexpr int kEditorBottomGap = 3;  // keeps the row's bottom edge visible
    static constexpr int kDropDownExtra = 100;  // room for the choice editor's list

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSelChange();
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDestroy();
    void OnChoiceKillFocus();
    void OnChoiceSelChange();
    void OnTextKillFocus();
    void OnTextChange();
    void OnPickClicked();
    // LB_GETROWTEXT: a row says its entry's name, with its value as the description.
    LRESULT OnGetRowText(WPARAM wParam, LPARAM lParam);

    void ShowPickButton(CRect r);
    void InvertSplitLine(CDC* pDC, int x1, int y1, int x2, int y2);

    static const MessageMap<CInspectorList> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

public:
    CComboBox m_choiceBox;
    CEdit m_textBox;
    CButton m_pickButton;
    CFont m_editorFont;
    int m_nCurRow;
    int m_nSplitX;
    int m_nDragTop;
    int m_nDragBottom;
    int m_nDragX;
    BOOL m_bDragging;
    HCURSOR m_hSplitCursor;

private:
    // The row the open editor was opened for: what it stores into, whatever
    // row a later release records in m_nCurRow. -1 before the first editor.
    int m_nEditRow;
    // The confinement the last drag set: a lost release leaves it in force,
    // and the list frees it when it is destroyed. Empty before any drag.
    CRect m_confinement;

    void ResetSplit();
    void LoadEditorResources();
    // The entry of a row, or nullptr when the row does not exist.
    CInspectorEntry* EntryAt(int row);
    bool InSplitHitZone(CPoint point) const;
    void EndDrag(int x);
};

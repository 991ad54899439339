/*
 * Runs the dialog from queued steps and turns list rows into screen points to click or read.
 * runDialog blocks in DoModal until the dialog ends; the geometry helpers need the list's window,
 * so they belong inside a step.
 */
#include "tests/app/main_dialog_fixture.h"

INT_PTR MainDialogTest::runDialog(std::vector<std::function<void()>> steps, bool stepsEndIt)
{
    dlg_ = std::make_unique<CInspectorDlg>();
    std::size_t ran = 0;
    for (auto& step : steps)
        display().addStep([&ran, step = std::move(step)] {
            ++ran;
            step();
        });
    // Queued last, so it ends a run whose steps leave the dialog open; if a step closes it, this
    // one is not reached.
    display().addStep([this] { endWithEscape(); });
    AfxGetApp()->m_pMainWnd = dlg_.get();  // as the application does: the pickers' default owner
    INT_PTR result = dlg_->DoModal();
    if (!stepsEndIt) {
        EXPECT_EQ(ran, steps.size()) << "the dialog ended before its script did";
        EXPECT_TRUE(display().scriptDone());
    }
    return result;
}

RECT MainDialogTest::rowOnScreen(int row)
{
    CRect rc;
    list().GetItemRect(row, rc);
    POINT tl = listToScreen(rc.left, rc.top);
    return RECT{tl.x, tl.y, tl.x + rc.Width(), tl.y + rc.Height()};
}

POINT MainDialogTest::listToScreen(int x, int y)
{
    POINT p{x, y};
    ClientToScreen(listWnd(), &p);
    return p;
}

POINT MainDialogTest::valueCellCentre(int row)
{
    RECT r = rowOnScreen(row);
    POINT split = listToScreen(list().m_nSplitX, 0);
    return POINT{(split.x + r.right) / 2, (r.top + r.bottom) / 2};
}

void MainDialogTest::clickRowValue(int row)
{
    CRect rc, client;
    list().GetItemRect(row, rc);
    list().GetClientRect(client);
    // A partly hidden row is scrolled too, or its centre could lie outside the list.
    if (rc.top < client.top || rc.bottom > client.bottom) list().SetTopIndex(row);
    POINT p = valueCellCentre(row);
    display().click(p.x, p.y);
}

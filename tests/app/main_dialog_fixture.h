// Runs Morrowquill's main dialog on the headless display, one scripted step
// each time its modal loop waits for input, with the geometry tests need.
#pragma once

#include <functional>
#include <vector>

#include "app/inspector_dlg.h"
#include "tests/support/headless_test.h"

class MainDialogTest : public HeadlessTest {
protected:
    explicit MainDialogTest(int scale = 1) : HeadlessTest(scale) {}

    // Runs the dialog modally through `steps`; after the last one Escape ends
    // it. Unless the steps themselves end the dialog, every step must run.
    INT_PTR runDialog(std::vector<std::function<void()>> steps, bool stepsEndIt = false);

    CInspectorDlg& dlg() { return *dlg_; }
    CInspectorList& list() { return dlg_->m_list; }
    HWND listWnd() { return list().GetSafeHwnd(); }

    // A row's rectangle and a list client point in screen pixels.
    RECT rowOnScreen(int row);
    POINT listToScreen(int x, int y);
    // The centre of a row's value cell, in screen pixels.
    POINT valueCellCentre(int row);
    // Scrolls the row into view when it is not, and clicks its value cell.
    void clickRowValue(int row);
    std::uint32_t pixel(POINT screen) { return display().screenPixel(screen.x, screen.y); }
    // Sends Escape to end the run now.
    void endWithEscape() { display().pressKey(VK_ESCAPE); }

private:
    std::unique_ptr<CInspectorDlg> dlg_;
};

inline constexpr std::uint32_t kGrey = 0xC0C0C0;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

/*
 * Works out where the dialog's list and buttons should be on the screen, and measures the text
 * drawn in a value cell. LayOutOnce builds the dialog on a headless display and records its parts
 * relative to the dialog's client area; DialogLayoutOf shifts those to a given window.
 * ValueInkWidth then takes a cell from that layout and scans a screenshot for dark pixels.
 */
#include "tests/e2e/dialog_layout.h"

#include <algorithm>
#include <memory>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/user/user_api.h"
#include "res/resource.h"

namespace e2e {
namespace {

constexpr int kRows = 17;  // the program's list holds as many, so its scroll bar shows

INT_PTR RowsOfTwentyPixels(HWND, UINT msg, WPARAM, LPARAM lp)
{
    if (msg != WM_MEASUREITEM) return FALSE;
    reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = kRowHeight;
    return TRUE;
}

// A control's client area (or its whole rectangle) in the dialog's client pixels.
RECT InDialog(HWND dlg, HWND control, bool clientOnly)
{
    RECT r{};
    POINT corners[2];
    if (clientOnly) {
        // A client rectangle starts at the control's own corner, so it goes through screen
        // coordinates, where a window rectangle already is.
        GetClientRect(control, &r);
        corners[0] = POINT{r.left, r.top};
        corners[1] = POINT{r.right, r.bottom};
        ClientToScreen(control, &corners[0]);
        ClientToScreen(control, &corners[1]);
    } else {
        GetWindowRect(control, &r);
        corners[0] = POINT{r.left, r.top};
        corners[1] = POINT{r.right, r.bottom};
    }
    ScreenToClient(dlg, &corners[0]);
    ScreenToClient(dlg, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

struct DialogParts {
    RECT list{}, ok{}, cancel{};
    POINT client{};  // the client area's top-left in the window drawn with its own frame
};

DialogParts LayOutOnce()
{
    DialogParts parts;
    user::Initialize(std::make_unique<display::HeadlessDisplay>());
    if (HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_MAIN_DIALOG), nullptr,
                                     RowsOfTwentyPixels, 0)) {
        // The rows go in before the list is measured, because a scroll bar that appears narrows
        // its client area.
        for (int i = 0; i < kRows; ++i)
            SendDlgItemMessage(dlg, IDC_INSPECTOR, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
        parts.list = InDialog(dlg, GetDlgItem(dlg, IDC_INSPECTOR), true);
        parts.ok = InDialog(dlg, GetDlgItem(dlg, IDOK), false);
        parts.cancel = InDialog(dlg, GetDlgItem(dlg, IDCANCEL), false);
        RECT window{};
        GetWindowRect(dlg, &window);
        POINT origin{0, 0};
        ClientToScreen(dlg, &origin);
        // How far the frame pushes the client area in from the window's corner; DialogLayoutOf
        // adds it when the window includes that frame.
        parts.client = POINT{origin.x - window.left, origin.y - window.top};
        DestroyWindow(dlg);
    }
    user::Shutdown();
    return parts;
}

RECT Moved(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

RECT DialogLayout::valueCell(int row) const
{
    // For a list with left 10, right 210 and top 50, row 2 has its split at 110 and its top at 90,
    // giving a cell from 111 to 209 across and 91 to 108 down, clear of the edges.
    const LONG split = list.left + (list.right - list.left) / 2;
    const LONG top = list.top + row * kRowHeight;
    return RECT{split + 1, top + 1, list.right - 1, top + kRowHeight - 2};
}

bool IsInk(std::uint32_t p) { return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60; }

int ValueInkWidth(const Screenshot& shot, const DialogLayout& layout, int row)
{
    const RECT c = layout.valueCell(row);
    int right = 0;
    // The right and bottom edges are exclusive. Ink in the cell's first column counts as width 1,
    // which leaves 0 to mean no ink.
    for (LONG y = c.top; y < c.bottom; ++y)
        for (LONG x = c.left; x < c.right; ++x)
            if (IsInk(shot.at(x, y))) right = std::max<int>(right, x - c.left + 1);
    return right;
}

DialogLayout DialogLayoutOf(const WindowGeometry& g, bool ownFrame)
{
    // The layout is made on the first call and kept, so later calls only move it. If the dialog
    // could not be created, the parts stay all zero.
    static const DialogParts parts = LayOutOnce();
    const int x = g.x + (ownFrame ? parts.client.x : 0), y = g.y + (ownFrame ? parts.client.y : 0);
    return DialogLayout{Moved(parts.list, x, y), Moved(parts.ok, x, y), Moved(parts.cancel, x, y)};
}

}  // namespace e2e

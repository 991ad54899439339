#include "platform/comdlg/color_cells.h"

#include <algorithm>
#include <vector>

#include "platform/comdlg/color_space.h"
#include "platform/comdlg/custom_control.h"
#include "platform/user/own_messages.h"
#include "platform/user/window_observer.h"

namespace comdlg {

namespace {

// Rounds up to whole rows: 17 cells give (17 + 7) / 8 = 3. The minimum of 1 keeps ColorCellRect
// from dividing by zero when the count is 0.
int RowsFor(int count) { return std::max(1, (count + kColorCellColumns - 1) / kColorCellColumns); }

class ColorCells {
public:
    explicit ColorCells(HWND hwnd) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp)
    {
        switch (msg) {
        case CCM_SETCOLORS: {
            const auto* colors = reinterpret_cast<const COLORREF*>(lp);
            colors_.assign(colors, colors ? colors + wp : colors);
            selected_ = -1;
            InvalidateRect(hwnd_, nullptr, TRUE);
            user::NotifyObserver(user::WindowChange::TextChanged, hwnd_);
            return TRUE;
        }
        case CCM_SETCOLOR:
            if (!valid(static_cast<int>(wp))) return FALSE;
            colors_[wp] = static_cast<COLORREF>(lp);
            InvalidateRect(hwnd_, nullptr, TRUE);
            user::NotifyObserver(user::WindowChange::TextChanged, hwnd_);
            return TRUE;
        // A reader walks the cells as a list's rows, each named by its colour.
        case WM_HASROWS: return TRUE;
        case LB_GETCOUNT: return count();
        case LB_GETCURSEL:
        case LB_GETCARETINDEX: return selected_ >= 0 ? selected_ : LB_ERR;
        case LB_GETITEMRECT: {
            if (!valid(static_cast<int>(wp)) || !lp) return LB_ERR;
            RECT client;
            GetClientRect(hwnd_, &client);
            *reinterpret_cast<RECT*>(lp) = ColorCellRect(client, count(), static_cast<int>(wp));
            return TRUE;
        }
        case LB_GETROWTEXT:
            if (!valid(static_cast<int>(wp)) || !lp) return LB_ERR;
            reinterpret_cast<LBROWTEXT*>(lp)->name = ColorName(colors_[wp]);
            return TRUE;
        case LB_SELECTASUSER:
            if (!valid(static_cast<int>(wp))) return LB_ERR;
            select(static_cast<int>(wp), true);
            return static_cast<LRESULT>(wp);
        case CCM_GETCOLOR: return valid(static_cast<int>(wp)) ? colors_[wp] : CLR_INVALID;
        case CCM_SETSEL: select(static_cast<int>(wp), false); return selected_;
        case CCM_GETSEL: return selected_;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd_);
            select(cellAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)), true);
            return 0;
        case WM_KEYDOWN: moveByKey(static_cast<int>(wp)); return 0;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
    }

private:
    bool valid(int index) const { return index >= 0 && index < static_cast<int>(colors_.size()); }
    int count() const { return static_cast<int>(colors_.size()); }

    int cellAt(int x, int y) const
    {
        RECT client;
        GetClientRect(hwnd_, &client);
        for (int i = 0; i < count(); ++i) {
            const RECT rc = ColorCellRect(client, count(), i);
            if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return i;
        }
        return -1;
    }

    void select(int index, bool notify)
    {
        if (!valid(index)) index = -1;
        if (index == selected_) return;
        selected_ = index;
        InvalidateRect(hwnd_, nullptr, TRUE);
        user::NotifyObserver(user::WindowChange::SelectionChanged, hwnd_, nullptr, index);
        if (notify && index >= 0) NotifyParent(hwnd_, CCN_SELCHANGE);
    }

    void moveByKey(int vk)
    {
        if (count() == 0) return;
        if (selected_ < 0) {
            select(0, true);
            return;
        }
        const int column = selected_ % kColorCellColumns;
        int next = selected_;
        if (vk == VK_LEFT && column > 0) next = selected_ - 1;
        else if (vk == VK_RIGHT && column < kColorCellColumns - 1) next = selected_ + 1;
        else if (vk == VK_UP) next = selected_ - kColorCellColumns;
        else if (vk == VK_DOWN) next = selected_ + kColorCellColumns;
        if (valid(next)) select(next, true);
    }

public:
    void paint()
    {
        PaintSession paint(hwnd_);
        RECT client;
        GetClientRect(hwnd_, &client);
        FillRect(paint.dc(), &client, GetSysColorBrush(COLOR_3DFACE));
        const bool focused = GetFocus() == hwnd_;
        for (int i = 0; i < count(); ++i) {
            const RECT cell = ColorCellRect(client, count(), i);
            if (i == selected_) {
                RECT mark = cell;
                InflateRect(&mark, 2, 2);
                FrameRect(paint.dc(), &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                if (focused) {
                    InflateRect(&mark, 1, 1);
                    DrawFocusRect(paint.dc(), &mark);
                }
            }
            FillSolid(paint.dc(), SunkenFrame(paint.dc(), cell), colors_[i]);
        }
        if (focused && selected_ < 0) DrawFocusRect(paint.dc(), &client);
    }

private:
    HWND hwnd_;
    std::vector<COLORREF> colors_;
    int selected_ = -1;
};

}  // namespace

// Multiplying before dividing spreads the leftover pixels over the columns: at width 100, columns
// 0 and 1 span 0–12 and 12–25 before the margins are taken off.
RECT ColorCellRect(const RECT& client, int count, int index)
{
    const int rows = RowsFor(count);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int column = index % kColorCellColumns;
    const int row = index / kColorCellColumns;
    // Each cell keeps a margin of 3 pixels for the selection mark around it.
    RECT rc{client.left + width * column / kColorCellColumns + 3, client.top + height * row / rows + 3,
            client.left + width * (column + 1) / kColorCellColumns - 3, client.top + height * (row + 1) / rows - 3};
    return rc;
}

void RegisterColorCellsClass() { RegisterStateClass<ColorCells>(kColorCellsClass); }

}  // namespace comdlg

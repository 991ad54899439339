/*
 * Shows one hue and saturation over the whole luminosity range as a vertical strip, with a marker
 * beside the current value. The parent supplies all three values through LUM_SETCOLOR, while mouse
 * and keyboard change only the luminosity, through set, which notifies the parent. LuminosityAt
 * and RowOfLuminosity convert between rows and values, so the strip, the picks and the marker
 * agree.
 */
#include "platform/comdlg/luminosity_bar.h"

#include <algorithm>

#include "platform/comdlg/color_space.h"
#include "platform/comdlg/custom_control.h"

namespace comdlg {

namespace {

class LuminosityBar {
public:
    explicit LuminosityBar(HWND hwnd) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp)
    {
        switch (msg) {
        // Stores directly instead of calling set: the parent gets no notification, and a new hue
        // or saturation repaints the strip even when the luminosity stays the same.
        case LUM_SETCOLOR:
            hue_ = LOWORD(wp);
            sat_ = HIWORD(wp);
            lum_ = std::clamp(static_cast<int>(lp), 0, kHlsMax);
            InvalidateRect(hwnd_, nullptr, TRUE);
            return 0;
        case LUM_GETLUM: return lum_;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            if (wp == VK_UP) set(lum_ + 1);
            else if (wp == VK_DOWN) set(lum_ - 1);
            return 0;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
    }

private:
    RECT strip() const
    {
        RECT client;
        GetClientRect(hwnd_, &client);
        return LuminosityStrip(client);
    }

    // A value already at its limit stays equal after clamping, so further key presses there
    // neither repaint nor notify.
    void set(int lum)
    {
        lum = std::clamp(lum, 0, kHlsMax);
        if (lum == lum_) return;
        lum_ = lum;
        InvalidateRect(hwnd_, nullptr, TRUE);
        NotifyParent(hwnd_, LUMN_CHANGE);
    }

public:
    void pick(LPARAM lp) { set(LuminosityAt(strip(), GET_Y_LPARAM(lp))); }

    void paint()
    {
        PaintSession paint(hwnd_);
        HDC dc = paint.dc();
        RECT client;
        GetClientRect(hwnd_, &client);
        // The arrow lies outside the strip, so the whole client area is refilled to remove it from
        // its former row.
        FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
        const RECT inside = strip();
        RECT frame = inside;
        InflateRect(&frame, 2, 2);
        SunkenFrame(dc, frame);
        // Luminosity depends on the row alone, so one fill per row is enough.
        for (int y = inside.top; y < inside.bottom; ++y)
            FillSolid(dc, RECT{inside.left, y, inside.right, y + 1}, HlsToRgb({hue_, LuminosityAt(inside, y), sat_}));
        // The arrow points at the bar from the right.
        const int row = RowOfLuminosity(inside, lum_);
        // Three pixels clear the two-pixel frame. In a client 30 wide starting at 0, the strip
        // ends at 18, the tip is at 21 and the base at 26.
        const int tip = inside.right + 3;
        const POINT arrow[3] = {{tip, row}, {tip + 5, row - 5}, {tip + 5, row + 5}};
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Polygon(dc, arrow, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        if (GetFocus() == hwnd_) DrawFocusRect(dc, &frame);
    }

private:
    HWND hwnd_;
    int hue_ = 0;
    int sat_ = 0;
    int lum_ = 0;
};

}  // namespace

RECT LuminosityStrip(const RECT& client)
{
    // Room on the right for the arrow; the frame is two pixels all round.
    const int width = std::max<int>((client.right - client.left) - 10, 4);
    // The six pixels above and below leave room for the arrow, which reaches five rows either side
    // of its tip, at the first and last rows.
    return RECT{client.left + 2, client.top + 6, client.left + width - 2, client.bottom - 6};
}

// Rows count down while luminosity counts up, hence h - fromTop. With h = 100, a row 25 below the
// top gives (75 * 240 + 50) / 100 = 180; rows outside the strip take the nearest end.
int LuminosityAt(const RECT& strip, int y)
{
    const int h = std::max<int>(strip.bottom - strip.top - 1, 1);
    const int fromTop = std::clamp<int>(y - strip.top, 0, h);
    return ((h - fromTop) * kHlsMax + h / 2) / h;
}

// Inverse of LuminosityAt up to rounding: with h = 100, luminosity 180 gives 100 - (18000 + 120) /
// 240 = 25 rows below the top.
int RowOfLuminosity(const RECT& strip, int lum)
{
    const int h = std::max<int>(strip.bottom - strip.top - 1, 1);
    return strip.top + h - (std::clamp(lum, 0, kHlsMax) * h + kHlsMax / 2) / kHlsMax;
}

void RegisterLuminosityBarClass() { RegisterStateClass<LuminosityBar>(kLuminosityBarClass); }

}  // namespace comdlg

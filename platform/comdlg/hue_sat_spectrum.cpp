/*
 * Paints a plane of colours at one fixed luminosity and keeps a hue and saturation that the
 * parent, the mouse or the arrow keys can change. The changes meet in set, which limits the
 * values, repaints and, for user input, tells the parent. HueSatAt turns a pixel into values for
 * both painting and picking, and PointOfHueSat goes the other way to place the cross.
 */
#include "platform/comdlg/hue_sat_spectrum.h"

#include <algorithm>

#include "platform/comdlg/color_space.h"
#include "platform/comdlg/custom_control.h"

namespace comdlg {

namespace {

inline constexpr int kSpectrumLum = kHlsMax / 2;

class HueSatSpectrum {
public:
    explicit HueSatSpectrum(HWND hwnd) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp)
    {
        switch (msg) {
        // Passes notify as false, so a parent that sets the value while handling SPN_CHANGE does
        // not set off another notification.
        case SPM_SETHUESAT: set(static_cast<int>(wp), static_cast<int>(lp), false); return 0;
        case SPM_GETHUESAT: return MAKELONG(static_cast<WORD>(hue_), static_cast<WORD>(sat_));
        // Without this answer the dialog manager would take the arrow keys to move the focus
        // between controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN: step(static_cast<int>(wp)); return 0;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
    }

private:
    RECT area() const
    {
        RECT client;
        GetClientRect(hwnd_, &client);
        return SpectrumArea(client);
    }

    // Limits come before the comparison, so an arrow key pressed at an edge (hue 0, VK_LEFT)
    // changes nothing and causes neither a repaint nor a notification.
    void set(int hue, int sat, bool notify)
    {
        hue = std::clamp(hue, 0, kHueCount - 1);
        sat = std::clamp(sat, 0, kHlsMax);
        if (hue == hue_ && sat == sat_) return;
        hue_ = hue;
        sat_ = sat;
        InvalidateRect(hwnd_, nullptr, FALSE);
        if (notify) NotifyParent(hwnd_, SPN_CHANGE);
    }

    void step(int vk)
    {
        if (vk == VK_LEFT) set(hue_ - 1, sat_, true);
        else if (vk == VK_RIGHT) set(hue_ + 1, sat_, true);
        else if (vk == VK_UP) set(hue_, sat_ + 1, true);
        else if (vk == VK_DOWN) set(hue_, sat_ - 1, true);
    }

public:
    void pick(LPARAM lp)
    {
        int hue = 0, sat = 0;
        // HueSatAt limits the point to the area, so a position beyond an edge picks the value at
        // that edge.
        HueSatAt(area(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &hue, &sat);
        set(hue, sat, true);
    }

    void paint()
    {
        PaintSession paint(hwnd_);
        HDC dc = paint.dc();
        RECT client;
        GetClientRect(hwnd_, &client);
        const RECT inside = SunkenFrame(dc, client);
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x) {
                int hue = 0, sat = 0;
                HueSatAt(inside, POINT{x, y}, &hue, &sat);
                SetPixel(dc, x, y, HlsToRgb({hue, kSpectrumLum, sat}));
            }
        // The cross: four arms with a gap around the point, so the colour there stays visible.
        const POINT at = PointOfHueSat(inside, hue_, sat_);
        // Near an edge the arms reach past the area; the clip keeps them off the frame.
        IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
        HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
        const int gap = 3, arm = 8;
        // LineTo leaves out its end point, hence the extra 1 on the right and lower arms. With
        // at.x = 100 the arms cover 89..96 and 104..111, eight pixels each with three free on both
        // sides.
        const POINT arms[4][2] = {{{at.x - gap - arm, at.y}, {at.x - gap, at.y}},
                                  {{at.x + gap + 1, at.y}, {at.x + gap + arm + 1, at.y}},
                                  {{at.x, at.y - gap - arm}, {at.x, at.y - gap}},
                                  {{at.x, at.y + gap + 1}, {at.x, at.y + gap + arm + 1}}};
        for (const auto& a : arms) {
            MoveToEx(dc, a[0].x, a[0].y, nullptr);
            LineTo(dc, a[1].x, a[1].y);
        }
        SelectObject(dc, old);
        if (GetFocus() == hwnd_) DrawFocusRect(dc, &inside);
    }

private:
    HWND hwnd_;
    int hue_ = 0;
    int sat_ = 0;
};

}  // namespace

RECT SpectrumArea(const RECT& client)
{
    RECT rc = client;
    InflateRect(&rc, -2, -2);  // the sunken frame
    return rc;
}

// Scales with rounding over the last pixel index, so both edges reach their extreme values. With w
// = 100, x = 50 gives (50 * 239 + 50) / 100 = 120. The minimum of 1 for w and h avoids a division
// by zero in a tiny area.
void HueSatAt(const RECT& area, POINT pt, int* hue, int* sat)
{
    const int w = std::max<int>(area.right - area.left - 1, 1);
    const int h = std::max<int>(area.bottom - area.top - 1, 1);
    const int x = std::clamp<int>(pt.x - area.left, 0, w);
    const int y = std::clamp<int>(pt.y - area.top, 0, h);
    *hue = (x * (kHueCount - 1) + w / 2) / w;
    *sat = ((h - y) * kHlsMax + h / 2) / h;
}

// Inverse of HueSatAt up to rounding: with w = 100, hue 120 gives (12000 + 119) / 239 = 50. Where
// hues outnumber columns several share one, so a hue cannot be recovered exactly from its pixel.
POINT PointOfHueSat(const RECT& area, int hue, int sat)
{
    const int w = std::max<int>(area.right - area.left - 1, 1);
    const int h = std::max<int>(area.bottom - area.top - 1, 1);
    return POINT{area.left + (std::clamp(hue, 0, kHueCount - 1) * w + (kHueCount - 1) / 2) / (kHueCount - 1),
                 area.top + h - (std::clamp(sat, 0, kHlsMax) * h + kHlsMax / 2) / kHlsMax};
}

void RegisterHueSatSpectrumClass() { RegisterStateClass<HueSatSpectrum>(kHueSatSpectrumClass); }

}  // namespace comdlg

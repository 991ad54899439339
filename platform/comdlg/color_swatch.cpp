/*
 * Keeps one colour per window and paints it inside a sunken frame; messages set and read the
 * colour, and setting it requests a repaint.
 */
#include "platform/comdlg/color_swatch.h"

#include "platform/comdlg/custom_control.h"

namespace comdlg {

namespace {

class ColorSwatch {
public:
    explicit ColorSwatch(HWND hwnd) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp)
    {
        switch (msg) {
        case SWM_SETCOLOR:
            color_ = static_cast<COLORREF>(wp) & 0xFFFFFF;
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case SWM_GETCOLOR: return color_;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
    }

    void paint()
    {
        PaintSession scope(hwnd_);
        RECT client;
        GetClientRect(hwnd_, &client);
        // The frame is drawn first because it returns the inner rectangle, which the fill then
        // covers completely; nothing else erases the background.
        FillSolid(scope.dc(), SunkenFrame(scope.dc(), client), color_);
    }

private:
    HWND hwnd_;
    COLORREF color_ = 0;
};

}  // namespace

void RegisterColorSwatchClass() { RegisterStateClass<ColorSwatch>(kColorSwatchClass); }

}  // namespace comdlg

// The colour dialog: basic and custom colour grids, the spectrum and
// luminosity bar, and the Hue/Sat/Lum and Red/Green/Blue fields, all kept in
// step. Shown always expanded.
#pragma once

#include <array>

#include "platform/comdlg/color_space.h"

namespace comdlg {

class ColorDialog {
public:
    explicit ColorDialog(CHOOSECOLOR& cc);
    INT_PTR handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    DWORD error() const { return 0; }

private:
    void init();
    void command(int id, int code);
    // The current colour changed; every view but `skipField` shows it.
    void setRgb(COLORREF rgb, int skipField);
    void setHls(Hls hls, int skipField);
    void showCurrent(int skipField);
    void fieldChanged(int id);
    void addCustomColor();
    void finish();

    CHOOSECOLOR& cc_;
    HWND dlg_ = nullptr;
    COLORREF rgb_ = 0;
    Hls hls_;
    std::array<COLORREF, kCustomColors> custom_{};
    bool showing_ = false;  // views are being set from the current colour: their echoes are not edits
};

void RegisterColorDialogClasses();

}  // namespace comdlg

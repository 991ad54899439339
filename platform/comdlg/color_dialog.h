// The colour dialog: basic and custom colour grids, the spectrum and
// luminosity bar, and the Hue/Sat/Lum and Red/Green/Blue fields, all kept in
// step. It opens in its small form, the grids and buttons alone, unless
// CC_FULLOPEN is given; "Define Custom Colors >>" grows it to the full form
// (to the right, kept inside the work area) and moves the focus to the
// spectrum. That button is disabled in the full form and with
// CC_PREVENTFULLOPEN.
#pragma once

#include <array>

#include "platform/comdlg/color_space.h"
#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

class ColorDialog : public CommonDialog {
public:
    explicit ColorDialog(CHOOSECOLOR& cc);

private:
    void init() override;
    void command(int id, int code) override;
    // The current colour changed; every view but `skipField` shows it.
    void setRgb(COLORREF rgb, int skipField);
    void setHls(Hls hls, int skipField);
    void showCurrent(int skipField);
    void fieldChanged(int id);
    void addCustomColor();
    // Shows or hides the part right of the grids, and sizes the window to it.
    void showForm(bool full);
    void finish();

    CHOOSECOLOR& cc_;
    COLORREF rgb_ = 0;
    Hls hls_;
    std::array<COLORREF, kCustomColors> custom_{};
    int fullWidth_ = 0;     // the window's width in the full form, as the template makes it
    bool showing_ = false;  // views are being set from the current colour: their echoes are not edits
};

void RegisterColorDialogClasses();

}  // namespace comdlg

// The font dialog: face, style and size lists with their fields, the effects
// (strikeout, underline, colour) and a sample drawn in the chosen font.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/font_families.h"

namespace comdlg {

class FontDialog {
public:
    explicit FontDialog(CHOOSEFONT& cf);
    ~FontDialog();
    FontDialog(const FontDialog&) = delete;
    FontDialog& operator=(const FontDialog&) = delete;

    INT_PTR handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    DWORD error() const { return 0; }

private:
    void init();
    void initFromLogFont();
    void command(int id, int code);
    void selectFace(int index, bool setField);
    void selectStyle(int index);
    void faceTyped();
    void sizeTyped();
    void updateSample();
    int typedPoints() const;  // the size field's points, or 0
    COLORREF chosenColor() const;
    void finish();
    void refuse(const std::string& message, int focusId);

    CHOOSEFONT& cf_;
    const std::vector<FontFamily>& families_;
    HWND dlg_ = nullptr;
    int face_ = -1;  // index in families_, -1: none chosen
    int style_ = -1;  // index in the face's styles
    HFONT sampleFont_ = nullptr;
    bool filling_ = false;  // fields are being set by the dialog: their echoes are not typing
};

}  // namespace comdlg

// The font dialog: face, style and size lists with their fields, the effects
// (strikeout, underline, colour) and a sample drawn in the chosen font. The
// face and style fields take typing: their list selects the first entry the
// typed text begins.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/font_families.h"
#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

class FontDialog : public CommonDialog {
public:
    explicit FontDialog(CHOOSEFONT& cf);
    ~FontDialog();
    FontDialog(const FontDialog&) = delete;
    FontDialog& operator=(const FontDialog&) = delete;

private:
    void init() override;
    void initFromLogFont();
    void command(int id, int code) override;
    INT_PTR message(UINT msg, WPARAM wp, LPARAM lp) override;
    void selectFace(int index, bool setField);
    void selectStyle(int index, bool setField = true);
    void faceTyped();
    void styleTyped();
    void sizeTyped();
    void updateSample();
    int typedPoints() const;  // the size field's points, or 0
    COLORREF chosenColor() const;
    void finish();
    void refuse(const std::string& message, int focusId);

    CHOOSEFONT& cf_;
    const std::vector<FontFamily>& families_;
    int face_ = -1;   // index in families_, -1: none chosen
    int style_ = -1;  // index in the face's styles
    HFONT sampleFont_ = nullptr;
    bool filling_ = false;  // fields are being set by the dialog: their echoes are not typing
};

}  // namespace comdlg

/*
 * Runs the font dialog: ChooseFont checks the caller's structure, then shows a FontDialog modally.
 * The state is face_, an index into the offered families, and style_, an index into that family's
 * styles; list clicks and typing both change them through selectFace and selectStyle, which end by
 * redrawing the sample. Setting a field from code raises the same change notice as typing, so
 * filling_ is raised around such calls to keep the handlers out. The caller's structure is written
 * in finish, after the face and size have passed their checks.
 */
#include "platform/comdlg/font_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/modal_dialog.h"
#include "platform/gdi/gdi_api.h"
#include "platform/text/ascii_case.h"

namespace comdlg {

namespace {

// Fills the size field at the start and stands in for an unusable size in the sample; finish does
// not fall back to it.
inline constexpr int kDefaultPoints = 10;
inline constexpr const char* kCaption = "Font";

const int kEffectControls[] = {IDC_EFFECTS_GROUP, IDC_STRIKEOUT, IDC_UNDERLINE, IDC_COLOR_LABEL, IDC_COLOR_COMBO};

// The index of the first of `items` whose name begins with `typed` (case
// aside); -1 for none or for no text.
template <class Named> int FirstBegunBy(const std::vector<Named>& items, const std::string& typed)
{
    // An empty prefix would equal the start of every name and so pick the first item.
    if (typed.empty()) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (text::EqualsNoCase(std::string_view(items[i].name).substr(0, typed.size()), typed))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// Both the caller's structure and the family list are held by reference, so they must outlive the
// dialog, and the list must not change while face_ indexes it.
FontDialog::FontDialog(CHOOSEFONT& cf) : cf_(cf), families_(OfferedFontFamilies()) {}

FontDialog::~FontDialog()
{
    // updateSample frees each font it replaces; the last one is left for here.
    if (sampleFont_) DeleteObject(sampleFont_);
}

INT_PTR FontDialog::message(UINT msg, WPARAM wp, LPARAM lp)
{
    // The sample shows the chosen colour.
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lp) == GetDlgItem(dlg_, IDC_SAMPLE)) {
        HDC hdc = reinterpret_cast<HDC>(wp);
        SetTextColor(hdc, chosenColor());
        SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
        // The returned brush paints behind the text. It is a system brush, so it is not deleted.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE));
    }
    return FALSE;
}

void FontDialog::init()
{
    filling_ = true;
    for (const FontFamily& f : families_)
        SendDlgItemMessage(dlg_, IDC_FACE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    for (const int points : StandardPointSizes())
        SendDlgItemMessage(dlg_, IDC_SIZE_LIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(std::to_string(points).c_str()));
    int colorIndex = 0;
    const auto& colors = EffectColors();
    for (size_t i = 0; i < colors.size(); ++i) {
        SendDlgItemMessage(dlg_, IDC_COLOR_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colors[i].name));
        // The mask drops the top byte before comparing. A colour outside the table leaves index 0,
        // Black, selected.
        if (colors[i].color == (cf_.rgbColors & 0xFFFFFF)) colorIndex = static_cast<int>(i);
    }
    SendDlgItemMessage(dlg_, IDC_COLOR_COMBO, CB_SETCURSEL, static_cast<WPARAM>(colorIndex), 0);
    if (!(cf_.Flags & CF_EFFECTS))
        for (const int id : kEffectControls) ShowWindow(GetDlgItem(dlg_, id), SW_HIDE);
    SetDlgItemInt(dlg_, IDC_SIZE_EDIT, kDefaultPoints, FALSE);
    filling_ = false;
    // This needs the lists filled, because it selects rows by index. The two calls after it bring
    // the size list and the sample in line with whichever size and effects ended up in the fields.
    if ((cf_.Flags & CF_INITTOLOGFONTSTRUCT) && cf_.lpLogFont) initFromLogFont();
    sizeTyped();
    updateSample();
    SetFocus(GetDlgItem(dlg_, IDC_FACE_EDIT));
}

void FontDialog::initFromLogFont()
{
    const LOGFONT& lf = *cf_.lpLogFont;
    // A face name may fill the whole array without a NUL, so the length is bounded.
    const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    const auto it = std::find_if(families_.begin(), families_.end(),
                                 [&](const FontFamily& f) { return text::EqualsNoCase(f.name, face); });
    // With an unknown face the size and effects of the structure are ignored too, and the defaults
    // stay.
    if (it == families_.end()) return;
    selectFace(static_cast<int>(it - families_.begin()), true);
    const auto& styles = it->styles;
    // Weights are compared only as bold or not: 700 finds "Bold", 400 finds "Regular". If no style
    // fits, the one selectFace chose remains.
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    for (size_t i = 0; i < styles.size(); ++i)
        if ((styles[i].weight >= FW_SEMIBOLD) == bold && styles[i].italic == (lf.lfItalic != 0))
            selectStyle(static_cast<int>(i));
    // iPointSize is in tenths of a point, so 120 gives 12. Otherwise a negative height is
    // converted back: -13 gives 13 * 72 / 96 = 9.75, rounded to 10. A positive height gives 0 and
    // keeps the default size.
    const int points = cf_.iPointSize > 0 ? cf_.iPointSize / 10 : lf.lfHeight < 0 ? MulDiv(-lf.lfHeight, 72, 96) : 0;
    if (points > 0) {
        filling_ = true;
        SetDlgItemInt(dlg_, IDC_SIZE_EDIT, static_cast<UINT>(points), FALSE);
        filling_ = false;
    }
    CheckDlgButton(dlg_, IDC_UNDERLINE, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg_, IDC_STRIKEOUT, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
}

void FontDialog::command(int id, int code)
{
    switch (id) {
    case IDOK: finish(); return;
    case IDC_FACE_LIST:
        if (code == LBN_SELCHANGE)
            selectFace(static_cast<int>(SendDlgItemMessage(dlg_, IDC_FACE_LIST, LB_GETCURSEL, 0, 0)), true);
        return;
    case IDC_STYLE_LIST:
        if (code == LBN_SELCHANGE)
            selectStyle(static_cast<int>(SendDlgItemMessage(dlg_, IDC_STYLE_LIST, LB_GETCURSEL, 0, 0)));
        return;
    case IDC_SIZE_LIST:
        if (code == LBN_SELCHANGE) {
            const auto& sizes = StandardPointSizes();
            const auto index = SendDlgItemMessage(dlg_, IDC_SIZE_LIST, LB_GETCURSEL, 0, 0);
            // The list reports a negative index when no row is selected.
            if (index >= 0 && index < static_cast<LRESULT>(sizes.size())) {
                // With the flag up, the field's change notice does not run sizeTyped, so the
                // sample is refreshed directly below.
                filling_ = true;
                SetDlgItemInt(dlg_, IDC_SIZE_EDIT, static_cast<UINT>(sizes[static_cast<size_t>(index)]), FALSE);
                filling_ = false;
                updateSample();
            }
        }
        return;
    case IDC_FACE_EDIT:
        if (code == EN_CHANGE && !filling_) faceTyped();
        return;
    case IDC_STYLE_EDIT:
        if (code == EN_CHANGE && !filling_) styleTyped();
        return;
    case IDC_SIZE_EDIT:
        if (code == EN_CHANGE && !filling_) {
            sizeTyped();
            updateSample();
        }
        return;
    case IDC_STRIKEOUT:
    case IDC_UNDERLINE:
        if (code == BN_CLICKED) updateSample();
        return;
    case IDC_COLOR_COMBO:
        // The colour is not part of the font; a repaint is enough, since message supplies the
        // colour when the sample is drawn.
        if (code == CBN_SELCHANGE) InvalidateRect(GetDlgItem(dlg_, IDC_SAMPLE), nullptr, TRUE);
        return;
    }
}

void FontDialog::selectFace(int index, bool setField)
{
    if (index < 0 || index >= static_cast<int>(families_.size())) return;
    // Taken before face_ changes, since style_ only has meaning for the old family.
    const std::string previousStyle = face_ >= 0 && style_ >= 0 ? families_[face_].styles[style_].name : "";
    face_ = index;
    filling_ = true;
    SendDlgItemMessage(dlg_, IDC_FACE_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // While the user types, setField is false, so "ar" is not overwritten with the full name of
    // the match.
    if (setField) SetDlgItemText(dlg_, IDC_FACE_EDIT, families_[index].name.c_str());
    SendDlgItemMessage(dlg_, IDC_STYLE_LIST, LB_RESETCONTENT, 0, 0);
    const auto& styles = families_[index].styles;
    // The style of the same name is carried over to the new face; without one, the first style is
    // used.
    int keep = 0;
    for (size_t i = 0; i < styles.size(); ++i) {
        SendDlgItemMessage(dlg_, IDC_STYLE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(styles[i].name.c_str()));
        if (styles[i].name == previousStyle) keep = static_cast<int>(i);
    }
    filling_ = false;
    // The old index may lie outside the new family's styles, so it is cleared until selectStyle
    // sets a valid one. filling_ is a plain flag that selectStyle raises and lowers itself.
    style_ = -1;
    selectStyle(keep);
}

void FontDialog::selectStyle(int index, bool setField)
{
    if (face_ < 0 || index < 0 || index >= static_cast<int>(families_[face_].styles.size())) return;
    style_ = index;
    filling_ = true;
    SendDlgItemMessage(dlg_, IDC_STYLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (setField) SetDlgItemText(dlg_, IDC_STYLE_EDIT, families_[face_].styles[index].name.c_str());
    filling_ = false;
    updateSample();
}

// The lists follow what is typed: the first face, or style, the text begins.
void FontDialog::faceTyped()
{
    const int index = FirstBegunBy(families_, ItemText(dlg_, IDC_FACE_EDIT));
    // Without a match the earlier face stays selected although the field differs; finish therefore
    // compares the text again.
    if (index >= 0) selectFace(index, false);
}

void FontDialog::styleTyped()
{
    if (face_ < 0) return;
    const int index = FirstBegunBy(families_[face_].styles, ItemText(dlg_, IDC_STYLE_EDIT));
    if (index >= 0) selectStyle(index, false);
}

void FontDialog::sizeTyped()
{
    const int points = typedPoints();
    const auto& sizes = StandardPointSizes();
    const auto it = std::find(sizes.begin(), sizes.end(), points);
    filling_ = true;
    // An index of -1 clears the selection, for a size such as 13 that is valid but not in the
    // list.
    SendDlgItemMessage(dlg_, IDC_SIZE_LIST, LB_SETCURSEL,
                       it == sizes.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(it - sizes.begin()), 0);
    filling_ = false;
}

int FontDialog::typedPoints() const
{
    int points = 0;
    // 0 can mean "not usable" because the smallest accepted size is 1.
    return ParsePointSize(ItemText(dlg_, IDC_SIZE_EDIT), &points) ? points : 0;
}

COLORREF FontDialog::chosenColor() const
{
    const auto index = SendDlgItemMessage(dlg_, IDC_COLOR_COMBO, CB_GETCURSEL, 0, 0);
    const auto& colors = EffectColors();
    return index >= 0 && index < static_cast<LRESULT>(colors.size()) ? colors[static_cast<size_t>(index)].color : 0;
}

void FontDialog::updateSample()
{
    HWND sample = GetDlgItem(dlg_, IDC_SAMPLE);
    if (face_ < 0 || style_ < 0) {
        SetWindowText(sample, "");
        return;
    }
    FontChoice choice;
    choice.face = families_[face_].name;
    // Only the sample is capped: a typed 200 is drawn at 72, but finish stores 200.
    choice.points = std::min(typedPoints() > 0 ? typedPoints() : kDefaultPoints, 72);  // the box holds up to 72 points
    choice.style = families_[face_].styles[style_];
    choice.underline = IsDlgButtonChecked(dlg_, IDC_UNDERLINE) == BST_CHECKED;
    choice.strikeout = IsDlgButtonChecked(dlg_, IDC_STRIKEOUT) == BST_CHECKED;
    const LOGFONT lf = MakeLogFont(choice);
    HFONT font = CreateFontIndirect(&lf);
    SendMessage(sample, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetWindowText(sample, "AaBbYyZz");
    // The old font is deleted only after the control has been given the new one, so the control is
    // never left holding a deleted font.
    if (sampleFont_) DeleteObject(sampleFont_);
    sampleFont_ = font;
}

void FontDialog::refuse(const std::string& message, int focusId)
{
    MessageBox(dlg_, message.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
    HWND field = GetDlgItem(dlg_, focusId);
    SetFocus(field);
    // Selecting the whole text lets the next keystroke replace the refused entry. The dialog stays
    // open.
    SendMessage(field, EM_SETSEL, 0, -1);
}

void FontDialog::finish()
{
    const std::string typed = ItemText(dlg_, IDC_FACE_EDIT);
    if (typed.empty()) return refuse("Choose a font from the list of fonts.", IDC_FACE_EDIT);
    // A prefix is enough to select a row but not to accept it: "Ari" may have selected "Arial" and
    // is still refused here.
    if (face_ < 0 || !text::EqualsNoCase(typed, families_[face_].name))
        return refuse("There is no font named \"" + QuotedInMessage(typed) +
                          "\".\nChoose a font from the list of fonts.",
                      IDC_FACE_EDIT);
    const int points = typedPoints();
    if (points == 0)
        return refuse("The size must be a whole number of points from " + std::to_string(kMinPointSize) + " to " +
                          std::to_string(kMaxPointSize) + ".",
                      IDC_SIZE_EDIT);
    FontChoice choice;
    choice.face = families_[face_].name;
    choice.points = points;
    // A style_ of -1 falls back to the family's first style.
    choice.style = families_[face_].styles[std::max(style_, 0)];
    choice.underline = IsDlgButtonChecked(dlg_, IDC_UNDERLINE) == BST_CHECKED;
    choice.strikeout = IsDlgButtonChecked(dlg_, IDC_STRIKEOUT) == BST_CHECKED;
    *cf_.lpLogFont = MakeLogFont(choice);
    cf_.iPointSize = points * 10;
    cf_.rgbColors = chosenColor();
    if ((cf_.Flags & CF_USESTYLE) && cf_.lpszStyle) {
        // At most LF_FACESIZE bytes are written with the NUL, so the caller's style buffer must
        // have room for that many.
        const std::string style = TruncateFaceName(choice.style.name);
        std::memcpy(cf_.lpszStyle, style.c_str(), style.size() + 1);
    }
    EndDialog(dlg_, IDOK);
}

}  // namespace comdlg

BOOL ChooseFont(LPCHOOSEFONT cf)
{
    if (!comdlg::AcceptStruct(cf)) return FALSE;
    // finish writes through lpLogFont without checking it, so a null pointer has to be turned away
    // here.
    if (!cf->lpLogFont) {
        comdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (comdlg::OfferedFontFamilies().empty()) {
        comdlg::SetExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    comdlg::FontDialog dialog(*cf);
    return comdlg::RunModal(IDD_FONT_DIALOG, cf->hwndOwner, dialog);
}

#include "platform/comdlg/color_dialog.h"

#include <algorithm>

#include "platform/comdlg/color_cells.h"
#include "platform/comdlg/color_swatch.h"
#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/hue_sat_spectrum.h"
#include "platform/comdlg/luminosity_bar.h"
#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

namespace {

struct Field {
    int id;
    int max;
};
constexpr Field kFields[] = {{IDC_HUE, kHueCount - 1}, {IDC_SAT, kHlsMax},   {IDC_LUM, kHlsMax},
                             {IDC_RED, kRgbMax},       {IDC_GREEN, kRgbMax}, {IDC_BLUE, kRgbMax}};

int FieldMax(int id)
{
    for (const Field& f : kFields)
        if (f.id == id) return f.max;
    return 0;
}

// A child's rectangle in its parent's client pixels.
RECT ChildRectOf(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

ColorDialog::ColorDialog(CHOOSECOLOR& cc) : cc_(cc)
{
    custom_.fill(RGB(255, 255, 255));
    if (cc.lpCustColors) std::copy(cc.lpCustColors, cc.lpCustColors + kCustomColors, custom_.begin());
}

void ColorDialog::init()
{
    const auto& basic = BasicColors();
    SendDlgItemMessage(dlg_, IDC_BASIC_COLORS, CCM_SETCOLORS, basic.size(), reinterpret_cast<LPARAM>(basic.data()));
    SendDlgItemMessage(dlg_, IDC_CUSTOM_COLORS, CCM_SETCOLORS, custom_.size(),
                       reinterpret_cast<LPARAM>(custom_.data()));
    SendDlgItemMessage(dlg_, IDC_CUSTOM_COLORS, CCM_SETSEL, 0, 0);
    for (const Field& f : kFields) SendDlgItemMessage(dlg_, f.id, EM_LIMITTEXT, 3, 0);
    // The caller's colour is where the dialog opens, whatever its flags say.
    setRgb(cc_.rgbResult & 0xFFFFFF, 0);
    SetFocus(GetDlgItem(dlg_, IDC_BASIC_COLORS));
    const bool full = (cc_.Flags & CC_FULLOPEN) != 0;
    EnableWindow(GetDlgItem(dlg_, IDC_DEFINE_CUSTOM), !full && !(cc_.Flags & CC_PREVENTFULLOPEN));
    RECT window{};
    GetWindowRect(dlg_, &window);
    fullWidth_ = window.right - window.left;
    if (!full) showForm(false);
}

// The part right of the grids begins with the spectrum; the small form keeps
// the grids' margin on its right.
void ColorDialog::showForm(bool full)
{
    const RECT spectrum = ChildRectOf(GetDlgItem(dlg_, IDC_SPECTRUM));
    for (HWND c = GetWindow(dlg_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ChildRectOf(c).left >= spectrum.left) ShowWindow(c, full ? SW_SHOW : SW_HIDE);
    const RECT grids = ChildRectOf(GetDlgItem(dlg_, IDC_DEFINE_CUSTOM));
    RECT client{};
    GetClientRect(dlg_, &client);
    RECT window{};
    GetWindowRect(dlg_, &window);
    const int frame = (window.right - window.left) - client.right;
    const int width = full ? fullWidth_ : frame + grids.right + grids.left;
    int x = window.left;
    if (!full) {
        x += (window.right - window.left - width) / 2;  // a centred dialog stays centred
    } else {
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        x = std::max<int>(std::min<int>(x, work.right - width), work.left);
    }
    SetWindowPos(dlg_, nullptr, x, window.top, width, window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ColorDialog::command(int id, int code)
{
    switch (id) {
    case IDOK: finish(); return;
    case IDC_ADD_CUSTOM:
        if (code == BN_CLICKED) addCustomColor();
        return;
    case IDC_DEFINE_CUSTOM:
        if (code != BN_CLICKED) return;
        showForm(true);
        SetFocus(GetDlgItem(dlg_, IDC_SPECTRUM));
        EnableWindow(GetDlgItem(dlg_, IDC_DEFINE_CUSTOM), FALSE);
        return;
    case IDC_BASIC_COLORS:
    case IDC_CUSTOM_COLORS:
        if (code == CCN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessage(dlg_, id, CCM_GETSEL, 0, 0);
            const LRESULT color = SendDlgItemMessage(dlg_, id, CCM_GETCOLOR, static_cast<WPARAM>(index), 0);
            if (color != static_cast<LRESULT>(CLR_INVALID)) setRgb(static_cast<COLORREF>(color), 0);
        }
        return;
    case IDC_SPECTRUM:
        if (code == SPN_CHANGE) {
            const LRESULT hs = SendDlgItemMessage(dlg_, IDC_SPECTRUM, SPM_GETHUESAT, 0, 0);
            setHls({LOWORD(hs), hls_.lum, HIWORD(hs)}, 0);
        }
        return;
    case IDC_LUMINOSITY:
        if (code == LUMN_CHANGE)
            setHls({hls_.hue, static_cast<int>(SendDlgItemMessage(dlg_, IDC_LUMINOSITY, LUM_GETLUM, 0, 0)), hls_.sat},
                   0);
        return;
    default:
        if (FieldMax(id) == 0) return;
        if (code == EN_CHANGE && !showing_) fieldChanged(id);
        else if (code == EN_SETFOCUS)  // a number typed into a field that was entered replaces it
            SendDlgItemMessage(dlg_, id, EM_SETSEL, 0, -1);
    }
}

void ColorDialog::fieldChanged(int id)
{
    const std::string text = ItemText(dlg_, id);
    int value = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), 9999);
    const int max = FieldMax(id);
    if (value > max) {
        // Too large: the field shows the largest value it takes.
        value = max;
        showing_ = true;
        SetDlgItemInt(dlg_, id, static_cast<UINT>(value), FALSE);
        showing_ = false;
    }
    switch (id) {
    case IDC_HUE: return setHls({value, hls_.lum, hls_.sat}, id);
    case IDC_SAT: return setHls({hls_.hue, hls_.lum, value}, id);
    case IDC_LUM: return setHls({hls_.hue, value, hls_.sat}, id);
    case IDC_RED: return setRgb(RGB(value, GetGValue(rgb_), GetBValue(rgb_)), id);
    case IDC_GREEN: return setRgb(RGB(GetRValue(rgb_), value, GetBValue(rgb_)), id);
    case IDC_BLUE: return setRgb(RGB(GetRValue(rgb_), GetGValue(rgb_), value), id);
    }
}

void ColorDialog::setRgb(COLORREF rgb, int skipField)
{
    rgb_ = rgb;
    // A grey keeps the hue it had, so that moving through grey loses nothing.
    const Hls hls = RgbToHls(rgb);
    // The old hue survives only for an edit in a field (skipField is not 0). A grey from a grid or
    // from the caller takes the hue RgbToHls() gives it, kUndefinedHue.
    hls_ = hls.sat == 0 && dlg_ && skipField != 0 ? Hls{hls_.hue, hls.lum, 0} : hls;
    showCurrent(skipField);
}

void ColorDialog::setHls(Hls hls, int skipField)
{
    // The given parts are stored as they are and not recomputed from rgb_, so rounding cannot
    // shift a hue or saturation the user has just set.
    hls_ = hls;
    rgb_ = HlsToRgb(hls);
    showCurrent(skipField);
}

void ColorDialog::showCurrent(int skipField)
{
    showing_ = true;
    const int values[] = {hls_.hue, hls_.sat, hls_.lum, GetRValue(rgb_), GetGValue(rgb_), GetBValue(rgb_)};
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (kFields[i].id != skipField) SetDlgItemInt(dlg_, kFields[i].id, static_cast<UINT>(values[i]), FALSE);
    SendDlgItemMessage(dlg_, IDC_SPECTRUM, SPM_SETHUESAT, static_cast<WPARAM>(hls_.hue), hls_.sat);
    SendDlgItemMessage(dlg_, IDC_LUMINOSITY, LUM_SETCOLOR,
                       MAKEWPARAM(static_cast<WORD>(hls_.hue), static_cast<WORD>(hls_.sat)), hls_.lum);
    SendDlgItemMessage(dlg_, IDC_SWATCH, SWM_SETCOLOR, rgb_, 0);
    SendDlgItemMessage(dlg_, IDC_BASIC_COLORS, CCM_SETSEL, static_cast<WPARAM>(BasicColorIndex(rgb_)), 0);
    showing_ = false;
}

void ColorDialog::addCustomColor()
{
    LRESULT slot = SendDlgItemMessage(dlg_, IDC_CUSTOM_COLORS, CCM_GETSEL, 0, 0);
    if (slot < 0 || slot >= kCustomColors) slot = 0;
    custom_[static_cast<size_t>(slot)] = rgb_;
    SendDlgItemMessage(dlg_, IDC_CUSTOM_COLORS, CCM_SETCOLOR, static_cast<WPARAM>(slot), rgb_);
    // The next press fills the next slot.
    SendDlgItemMessage(dlg_, IDC_CUSTOM_COLORS, CCM_SETSEL, static_cast<WPARAM>((slot + 1) % kCustomColors), 0);
}

void ColorDialog::finish()
{
    cc_.rgbResult = rgb_;
    if (cc_.lpCustColors) std::copy(custom_.begin(), custom_.end(), cc_.lpCustColors);
    EndDialog(dlg_, IDOK);
}

void RegisterColorDialogClasses()
{
    RegisterColorCellsClass();
    RegisterHueSatSpectrumClass();
    RegisterLuminosityBarClass();
    RegisterColorSwatchClass();
}

}  // namespace comdlg

BOOL ChooseColor(LPCHOOSECOLOR cc)
{
    if (!comdlg::AcceptStruct(cc)) return FALSE;
    comdlg::RegisterColorDialogClasses();
    comdlg::ColorDialog dialog(*cc);
    return comdlg::RunModal(IDD_COLOR_DIALOG, cc->hwndOwner, dialog);
}

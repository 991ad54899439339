// The colour dialog's luminosity bar: the current hue and saturation from
// white at the top to black at the bottom, with an arrow at the current
// luminosity. A click or a drag picks; arrow keys step. The parent hears
// WM_COMMAND(id, LBN_LUMCHANGE).
#pragma once

#include "platform/wintypes.h"

namespace comdlg {

inline constexpr const char* kLuminosityBarClass = "MqLuminosityBar";
inline constexpr UINT LUM_SETCOLOR = WM_USER + 120;  // wParam MAKEWPARAM(hue, sat), lParam lum; no notification
inline constexpr UINT LUM_GETLUM = WM_USER + 121;
inline constexpr int LUMN_CHANGE = 1;

void RegisterLuminosityBarClass();

// The bar's own strip (left part of the client area, inside its frame), and
// the luminosity at a row of it and back.
RECT LuminosityStrip(const RECT& client);
int LuminosityAt(const RECT& strip, int y);
int RowOfLuminosity(const RECT& strip, int lum);

}  // namespace comdlg

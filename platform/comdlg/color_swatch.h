// The colour dialog's swatch of the current colour ("Color|Solid"): a
// sunken box filled with one colour.
#pragma once

#include "platform/wintypes.h"

namespace comdlg {

inline constexpr const char* kColorSwatchClass = "MqColorSwatch";
inline constexpr UINT SWM_SETCOLOR = WM_USER + 130;  // wParam colour
inline constexpr UINT SWM_GETCOLOR = WM_USER + 131;

void RegisterColorSwatchClass();

}  // namespace comdlg

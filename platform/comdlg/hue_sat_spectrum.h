// The colour dialog's spectrum: hue across, saturation up, drawn at the
// middle luminosity, with a cross at the current hue and saturation. A click
// or a drag picks; arrow keys step. The parent hears WM_COMMAND(id, SPN_CHANGE).
#pragma once

#include "platform/wintypes.h"

namespace comdlg {

inline constexpr const char* kHueSatSpectrumClass = "MqHueSatSpectrum";
inline constexpr UINT SPM_SETHUESAT = WM_USER + 110;  // wParam hue, lParam saturation; no notification
inline constexpr UINT SPM_GETHUESAT = WM_USER + 111;  // MAKELONG(hue, saturation)
inline constexpr int SPN_CHANGE = 1;

void RegisterHueSatSpectrumClass();

// The spectrum inside its frame, for a client rectangle.
RECT SpectrumArea(const RECT& client);
// Hue (0..239) and saturation (0..240) at a point of the area, and back.
void HueSatAt(const RECT& area, POINT pt, int* hue, int* sat);
POINT PointOfHueSat(const RECT& area, int hue, int sat);

}  // namespace comdlg

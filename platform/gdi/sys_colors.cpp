// System colours: the classic scheme, fixed.
#include <array>
#include <memory>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"

namespace {

constexpr std::array<COLORREF, COLOR_INFOBK + 1> kClassicScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_DESKTOP
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(kClassicScheme.size()); }

}  // namespace

DWORD GetSysColor(int index) { return ValidIndex(index) ? kClassicScheme[index] : 0; }

HBRUSH GetSysColorBrush(int index)
{
    static std::array<HBRUSH, kClassicScheme.size()> brushes{};
    if (!ValidIndex(index)) return nullptr;
    if (!brushes[index])
        brushes[index] = gdi::CreateStockSolidBrush(kClassicScheme[index]);  // never deleted, like the original's
    return brushes[index];
}

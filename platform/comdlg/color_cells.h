// A grid of colour cells, eight to a row, one of which may be selected: the
// basic and the custom colours of the colour dialog. Mouse and arrow keys
// select; the parent hears WM_COMMAND(id, CCN_SELCHANGE). A reader walks the
// cells as the rows of a list (WM_HASROWS), each named by its colour.
#pragma once

#include "platform/wintypes.h"

namespace comdlg {

inline constexpr const char* kColorCellsClass = "MqColorCells";
inline constexpr int kColorCellColumns = 8;

inline constexpr UINT CCM_SETCOLORS = WM_USER + 100;  // wParam count, lParam const COLORREF*
inline constexpr UINT CCM_SETCOLOR = WM_USER + 101;   // wParam index, lParam colour
inline constexpr UINT CCM_GETCOLOR = WM_USER + 102;   // wParam index; CLR_INVALID when out of range
inline constexpr UINT CCM_SETSEL = WM_USER + 103;     // wParam index (-1: none); no notification
inline constexpr UINT CCM_GETSEL = WM_USER + 104;     // the selected index or -1
inline constexpr int CCN_SELCHANGE = 1;

void RegisterColorCellsClass();

// The rectangle of cell `index` in a grid of `count` cells filling `client`.
RECT ColorCellRect(const RECT& client, int count, int index);

}  // namespace comdlg

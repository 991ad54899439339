// The single-line edit control ("Edit"): UTF-8 text with a caret, mouse and
// keyboard selection, horizontal scrolling and the clipboard.
#pragma once

#include "platform/wintypes.h"

namespace user::controls {

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user::controls

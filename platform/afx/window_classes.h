// Inside the framework: the window classes whose procedure is AfxWndProc.
// A window the framework creates gets one, so that its object is attached
// from the window's first message on: for a system class ("ListBox") a
// framework class with the same behaviour whose procedure hands what the
// tables leave to the system class's own procedure.
#pragma once

#include "platform/wintypes.h"

namespace afx {

// The class to create a window of `className` with (null: the framework's
// plain window class), and in *original the procedure behind it. Null when
// there is no such class.
LPCSTR FrameworkClassFor(LPCSTR className, WNDPROC* original);
// The procedure behind the class of hwnd, for a window that has no object.
WNDPROC OriginalProcOf(HWND hwnd);

}  // namespace afx

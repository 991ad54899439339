// The common dialogs: colour, font and open-file, and their error code.
#pragma once

#include "platform/wintypes.h"

BOOL ChooseColor(LPCHOOSECOLOR cc);
BOOL ChooseFont(LPCHOOSEFONT cf);
BOOL GetOpenFileName(LPOPENFILENAME ofn);
// Why the last common dialog returned FALSE; 0 when the user cancelled.
DWORD CommDlgExtendedError();

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
inline constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD CFERR_NOFONTS = 0x2001;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

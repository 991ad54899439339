// The common dialogs: colour, font and open-file, and their error code.
#pragma once

#include "platform/wintypes.h"

BOOL ChooseColor(LPCHOOSECOLOR cc);
BOOL ChooseFont(LPCHOOSEFONT cf);
BOOL GetOpenFileName(LPOPENFILENAME ofn);
DWORD CommDlgExtendedError();

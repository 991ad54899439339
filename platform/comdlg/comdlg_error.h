// The extended error of the last common dialog (CommDlgExtendedError).
#pragma once

#include "platform/wintypes.h"

namespace comdlg {

void SetExtendedError(DWORD code);

}  // namespace comdlg

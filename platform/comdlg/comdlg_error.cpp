/*
 * Holds one shared error code; reading it does not clear it, only setting replaces it.
 */
#include "platform/comdlg/comdlg_error.h"

#include "platform/comdlg/comdlg_api.h"

namespace {
DWORD lastError = 0;  // one user-interface thread
}

namespace comdlg {
void SetExtendedError(DWORD code) { lastError = code; }
}  // namespace comdlg

DWORD CommDlgExtendedError() { return lastError; }

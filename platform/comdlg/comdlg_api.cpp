// Stand-ins while the dialog manager is not there: every dialog ends as if
// cancelled, so callers link and run.
#include "platform/comdlg/comdlg_api.h"

BOOL ChooseColor(LPCHOOSECOLOR) { return FALSE; }
BOOL ChooseFont(LPCHOOSEFONT) { return FALSE; }
BOOL GetOpenFileName(LPOPENFILENAME) { return FALSE; }

// The umbrella header: the platform's whole API, as code written for the
// original window system expects to find it.
#pragma once

#include "platform/comdlg/comdlg_api.h"
#include "platform/gdi/gdi_api.h"
#include "platform/user/user_api.h"
#include "platform/wintypes.h"

// Everything a program of the framework needs: the platform's API, text,
// geometry, drawing, windows, dialogs, controls and the application object.
#pragma once

#include "platform/afx/afx_debug.h"
#include "platform/afx/button.h"
#include "platform/afx/cmd_target.h"
#include "platform/afx/combo_box.h"
#include "platform/afx/cstring.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/dc.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit.h"
#include "platform/afx/gdi_objects.h"
#include "platform/afx/geometry.h"
#include "platform/afx/list_box.h"
#include "platform/afx/static_control.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/winapi.h"

// The common-dialog wrappers.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/font_dialog.h"

// The common-dialog wrappers: each fills the platform's structure, runs the
// platform's dialog modally, owned by the parent given or else by the
// application's main window, and keeps what it returned.
#pragma once

#include "platform/afx/dialog.h"

class CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }
};

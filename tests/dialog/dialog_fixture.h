// What the dialog tests share: the headless display, the test dialogs'
// module, a dialog procedure that records commands and ends on a button,
// and a message pump that gives a modeless dialog its keyboard handling.
#pragma once

#include <vector>

#include "tests/support/headless_test.h"

class DialogTest : public HeadlessTest {
protected:
    void SetUp() override;

    static HINSTANCE module() { return GetModuleHandle("dialog_tests"); }
    // A modeless test dialog run by TestDialogProc.
    HWND open(int id, HWND owner = nullptr);
    // Dispatches everything pending, through IsDialogMessage for `dlg`.
    void pumpDialog(HWND dlg);
    void key(HWND dlg, int vk);  // down and up, then pumped
    int focusedId() const { return GetDlgCtrlID(GetFocus()); }
    // A font's base units, measured here: its average character width (of the
    // alphabet) and its height; the second from a template's face and size.
    static SIZE BaseUnitsOf(HFONT font);
    static SIZE BaseUnitsOf(const char* face, int points);

    // What TestDialogProc saw and does.
    static std::vector<int> commands;  // ids of WM_COMMAND BN_CLICKED, in order
    static bool endOnCommand;          // EndDialog(id) on a command
    static HWND lastDialog;            // set on WM_INITDIALOG
    static INT_PTR TestDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
};

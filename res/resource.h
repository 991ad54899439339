// Identifiers of Morrowquill's resources and controls, shared by the
// resource script and the code.
#pragma once

#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_CHOICE_EDITOR 712
#define IDC_TEXT_EDITOR 713
#define IDC_PICK_BUTTON 714
#define IDC_INSPECTOR 1000

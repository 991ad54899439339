// Identifiers of the test dialogs.
#pragma once

// Dialog and control numbers run in one sequence per group, 100 and 200 up, and none repeats.
#define IDD_KEYS 100
#define IDC_LABEL 101
#define IDC_NAME 102
#define IDC_CHECK 103
#define IDC_ONE 104
#define IDC_TWO 105
#define IDC_THREE 106
#define IDC_APPLY 107
#define IDD_UNKNOWN_CLASS 200
#define IDD_NO_FAIL 201
#define IDD_PLACED 202
#define IDD_CENTRED 203
#define IDD_CHOICE 204
#define IDC_CHOICE 205

// Identifiers of the dialog tests' resources.
#pragma once

#define IDD_TEST_DIALOG 200
#define IDD_NESTED_DIALOG 201
#define IDD_MISSING_DIALOG 299
#define IDC_TEST_LIST 1000
#define IDC_TEST_EDIT 1002

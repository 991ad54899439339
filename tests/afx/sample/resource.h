// Identifiers of the sample's resources.
#pragma once

#define IDD_SAMPLE_DIALOG 100
#define IDC_NAMES 1000
#define IDC_ADD 1001

// Template and control identifiers of the common dialogs, shared by the
// resource script and the dialog code.
#pragma once

#define IDD_COLOR_DIALOG 1540
#define IDD_FONT_DIALOG 1541
#define IDD_OPEN_FILE_DIALOG 1542

// colour dialog
#define IDC_BASIC_LABEL 1600
#define IDC_BASIC_COLORS 1601
#define IDC_CUSTOM_LABEL 1602
#define IDC_CUSTOM_COLORS 1603
#define IDC_DEFINE_CUSTOM 1604
#define IDC_SPECTRUM 1605
#define IDC_LUMINOSITY 1606
#define IDC_SWATCH 1607
#define IDC_SOLID_LABEL 1608
#define IDC_HUE 1610
#define IDC_SAT 1611
#define IDC_LUM 1612
#define IDC_RED 1613
#define IDC_GREEN 1614
#define IDC_BLUE 1615
#define IDC_ADD_CUSTOM 1616

// font dialog
#define IDC_FACE_EDIT 1620
#define IDC_FACE_LIST 1621
#define IDC_STYLE_EDIT 1622
#define IDC_STYLE_LIST 1623
#define IDC_SIZE_EDIT 1624
#define IDC_SIZE_LIST 1625
#define IDC_EFFECTS_GROUP 1626
#define IDC_STRIKEOUT 1627
#define IDC_UNDERLINE 1628
#define IDC_COLOR_LABEL 1629
#define IDC_COLOR_COMBO 1630
#define IDC_SAMPLE_GROUP 1631
#define IDC_SAMPLE 1632

// open-file dialog
#define IDC_FILE_NAME 1640
#define IDC_FILE_LIST 1641
#define IDC_FOLDER_PATH 1642
#define IDC_FOLDER_LIST 1643
#define IDC_FILE_TYPES 1644
#define IDC_READ_ONLY 1645
#define IDC_HOME 1646
#define IDC_ROOT 1647

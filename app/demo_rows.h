// The demonstration set: the properties of a push button that the main
// dialog shows, with their editors and starting values.
#pragma once

#include "inspector/inspector_entry.h"

struct DemoRow {
    const char* name;
    int kind;  // EditorKind
    const char* value;
    const char* choices;  // choice-list text, for EK_CHOICE rows
};

// The properties of a push button, in row order.
inline constexpr DemoRow kDemoRows[17] = {
    {"ToolTip Text", EK_TEXT, "", ""},
    {"Enabled", EK_CHOICE, "true", "true|false|"},
    {"Visible", EK_CHOICE, "true", "true|false|"},
    {"Fore. Color", EK_COLOR, "", ""},
    {"Back. Color", EK_COLOR, "", ""},
    {"Opaque", EK_CHOICE, "false", "true|false|"},
    {"Auto. Scroll", EK_CHOICE, "true", "true|false|"},
    {"Double Buffered", EK_CHOICE, "true", "true|false|"},
    {"Font", EK_FONT, "", ""},
    {"Text", EK_TEXT, "", ""},
    {"Horiz. Align", EK_CHOICE, "CENTER", "CENTER|LEFT|RIGHT|"},
    {"Vert. Align", EK_CHOICE, "CENTER", "CENTER|TOP|BOTTOM|"},
    {"Icon", EK_FILE, "", ""},
    {"Border Painted", EK_CHOICE, "", "true|false|"},
    {"Fill Content Area", EK_CHOICE, "", "true|false|"},
    {"Focus Painted", EK_CHOICE, "", "true|false|"},
    {"Horiz. Text Pos.", EK_CHOICE, "RIGHT", "RIGHT|LEFT|CENTER|LEADING|TRAILING|"},
};

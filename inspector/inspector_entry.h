// The record behind one row of the inspector list: a property's name, its
// value (always held as text), the editor that changes it and, for a choice
// row, the allowed values as choice-list text.
#pragma once

#include "platform/afx/cstring.h"

enum EditorKind {
    EK_CHOICE = 0,  // drop-down list of the choices
    EK_TEXT = 1,    // single-line text field
    EK_COLOR = 2,   // "..." opens the colour dialog; value in colour text
    EK_FONT = 3,    // "..." opens the font dialog; value is a face name
    EK_FILE = 4,    // "..." opens the open-file dialog; value is a full path
};

// Plain data: made with new and deleted by its owner. The list and its
// editors change only m_strValue.
class CInspectorEntry {
public:
    // Copies the four values as given; neither the kind nor the texts are checked.
    CInspectorEntry(const CString& strName, const CString& strValue, int nKind, const CString& strChoices);

    CString m_strName;
    CString m_strValue;
    int m_nKind;
    CString m_strChoices;  // empty unless m_nKind is EK_CHOICE
};

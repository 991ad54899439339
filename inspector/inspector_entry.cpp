/*
 * Builds a row's record by copying the four given values into its fields.
 */
#include "inspector/inspector_entry.h"

CInspectorEntry::CInspectorEntry(const CString& strName, const CString& strValue, int nKind, const CString& strChoices)
        : m_strName(strName), m_strValue(strValue), m_nKind(nKind), m_strChoices(strChoices)
{
}

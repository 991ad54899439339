// Choice-list text: the allowed values of a choice row, each ended by "|",
// as in "true|false|".
#pragma once

#include "platform/afx/cstring.h"

#include <vector>

// The pieces in order. Text after the last "|" is no piece and is dropped;
// "||" gives an empty piece; the empty text gives none.
std::vector<CString> SplitChoiceList(const CString& strChoices);
